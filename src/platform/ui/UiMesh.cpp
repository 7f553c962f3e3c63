/*
 * Makes outlines as point lists, describes the visible part of a fill as regions, and turns both
 * into triangles. A caller picks an outline, gets regions from linearFill() or radialFill(), and
 * passes them to addFan(), which appends to the triangles already collected until clear() is
 * called. An empty region list means no clipping, so a full fill returns one and an empty radial
 * fill must not. The y axis points up, and angles run counter-clockwise from +x.
 */
#include "platform/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace hp {

std::vector<Vec2> UiMesh::rectOutline(const Rect& r) {
    return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
}

std::vector<Vec2> UiMesh::roundedRectOutline(const Rect& r, float radius) {
    // A radius too large for the box is cut to half the shorter side: 1000 on a 200 x 40 box
    // becomes 20, giving round ends. The sides must not be negative, since the clamp needs an
    // upper bound of at least 0.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) return rectOutline(r);
    // Larger corners get more segments: radius 28 gives 9, so 10 points per corner and 40 in all.
    const int seg = std::clamp(static_cast<int>(radius / 3.0f), 4, 16);
    // The order matches the angles below: bottom right sweeps -90 to 0 degrees, then top right,
    // top left and bottom left, 90 degrees each.
    const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius},
                             {r.x + radius, r.y + radius}};
    std::vector<Vec2> out;
    for (int corner = 0; corner < 4; ++corner) {
        const float a0 = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= seg; ++i) {
            const float a = (a0 + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * kDeg2Rad;
            out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return out;
}

std::vector<Vec2> UiMesh::ellipseOutline(const Rect& r, int segments) {
    std::vector<Vec2> out;
    const Vec2 c = r.center();
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + std::cos(a) * r.w * 0.5f, c.y + std::sin(a) * r.h * 0.5f});
    }
    return out;
}

std::vector<Vec2> UiMesh::starOutline(const Rect& r, int points, float innerRatio) {
    std::vector<Vec2> out;
    const Vec2 c = r.center();
    // A five-pointed star's points reach less far down than up: centre it in the box.
    const float rx = r.w * 0.5f, ry = r.h * 0.5f;
    // How far below the centre the lowest tips of a star with an odd number of points reach, as a
    // share of its radius. For five points it is 0.809, so in a box 100 high the radius is 55.3
    // and the centre sits 44.7 above the bottom; the top tip then lands at 100.
    const float down = std::cos(kPi / static_cast<float>(points));
    const float ryFit = ry * 2.0f / (1.0f + down);
    const float cy = r.y + ryFit * down;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(points);
        // Even steps are the tips, starting at the top; odd steps are the notches between them.
        const float k = (i % 2) ? innerRatio : 1.0f;
        out.push_back({c.x + std::cos(a) * rx * k, cy + std::sin(a) * ryFit * k});
    }
    return out;
}

std::vector<Vec2> UiMesh::shrink(const std::vector<Vec2>& outline, Vec2 centre, const Rect& r, float by) {
    // Scale about the centre so the box shrinks by `by` on every side.
    const float sx = r.w > 0 ? std::max(0.0f, (r.w - 2 * by) / r.w) : 0.0f;
    const float sy = r.h > 0 ? std::max(0.0f, (r.h - 2 * by) / r.h) : 0.0f;
    std::vector<Vec2> out;
    out.reserve(outline.size());
    // Count and order of the points are kept, so point i of the result belongs to point i of the
    // outline.
    for (Vec2 p : outline) out.push_back({centre.x + (p.x - centre.x) * sx, centre.y + (p.y - centre.y) * sy});
    return out;
}

std::vector<UiMesh::Region> UiMesh::linearFill(const Rect& r, bool horizontal, bool fromLow, float amount) {
    amount = clampf(amount, 0, 1);
    if (amount >= 1) return {};
    if (horizontal) {
        const float edge = fromLow ? r.x + r.w * amount : r.x + r.w * (1 - amount);
        // With x = 10, w = 200 and amount 0.25 from the low side, edge is 60 and the half-plane -x
        // >= -60 keeps x <= 60. From the high side edge is 160 and x >= 160 stays.
        return {fromLow ? Region{{{-1, 0}, -edge}} : Region{{{1, 0}, edge}}};
    }
    const float edge = fromLow ? r.y + r.h * amount : r.y + r.h * (1 - amount);
    return {fromLow ? Region{{{0, -1}, -edge}} : Region{{{0, 1}, edge}}};
}

std::vector<UiMesh::Region> UiMesh::radialFill(Vec2 c, float startDegrees, bool clockwise, float amount) {
    amount = clampf(amount, 0, 1);
    if (amount >= 1) return {};
    // As a counter-clockwise range [from, from + sweep].
    const float sweep = amount * 360.0f;
    // A clockwise quarter from 90 degrees becomes the range 0 to 90.
    const float from = clockwise ? startDegrees - sweep : startDegrees;
    std::vector<Region> regions;
    // Pieces of at most 90 degrees are convex: two half-planes through the centre each.
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / 90.0f)));
    for (int i = 0; i < pieces && sweep > 0; ++i) {
        const float a = (from + sweep * static_cast<float>(i) / static_cast<float>(pieces)) * kDeg2Rad;
        const float b = (from + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces)) * kDeg2Rad;
        const Vec2 da{std::cos(a), std::sin(a)}, db{std::cos(b), std::sin(b)};
        const Vec2 na{-da.y, da.x};   // left of a: counter-clockwise side
        const Vec2 nb{db.y, -db.x};   // right of b: clockwise side
        regions.push_back({{na, Vec2::dot(na, c)}, {nb, Vec2::dot(nb, c)}});
    }
    // This half-plane lies far beyond any real point. Returning an empty list instead would make
    // addFan() draw the whole shape.
    if (regions.empty()) regions.push_back({{{1, 0}, 1e30f}});  // nothing visible
    return regions;
}

void UiMesh::addFan(Vec2 centre, const std::vector<Vec2>& outline, const std::vector<Region>& regions) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        if (regions.empty()) {
            points_.insert(points_.end(), {centre, a, b});
        } else {
            // Each triangle is clipped against every region separately, so regions that overlapped
            // would draw their common area twice.
            for (const Region& r : regions) addClipped(centre, a, b, r);
        }
    }
}

// Cuts the triangle by one half-plane after another, each pass working on the polygon the last one
// left.
void UiMesh::addClipped(Vec2 a, Vec2 b, Vec2 c, const Region& region) {
    std::vector<Vec2> poly{a, b, c}, next;
    for (const HalfPlane& h : region) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            const float dp = Vec2::dot(h.normal, p) - h.offset, dq = Vec2::dot(h.normal, q) - h.offset;
            if (dp >= 0) next.push_back(p);
            // An edge that changes sides adds its crossing point: distances 3 and -1 put it at
            // 0.75 of the way from p to q. The signs differ here, so the divisor is never 0.
            if ((dp >= 0) != (dq >= 0)) next.push_back(Vec2::lerp(p, q, dp / (dp - dq)));
        }
        poly.swap(next);
        if (poly.size() < 3) return;
    }
    // The clipped polygon is still convex, so a fan from its first corner covers it; 5 corners
    // give 3 triangles.
    for (size_t i = 1; i + 1 < poly.size(); ++i) points_.insert(points_.end(), {poly[0], poly[i], poly[i + 1]});
}

}  // namespace hp
