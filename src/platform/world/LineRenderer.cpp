/*
 * Turns a list of points into a textured strip of quads. Drawing, bounds and length all start from
 * the points in world space, converted from local space on each call when needed. The mesh is
 * rebuilt for every draw from the current widths, colours and texture offset, and the per-frame
 * update only moves that offset.
 */
#include "platform/world/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace hp {

LineRenderer::LineRenderer() { points_ = {{0, 0}, {0, 1}}; }

// Shrinking drops points from the end; a negative count empties the line.
void LineRenderer::setPositionCount(int n) { points_.resize(size_t(std::max(0, n))); }
void LineRenderer::setPosition(int i, Vec2 p) {
    if (i >= 0 && i < int(points_.size())) points_[size_t(i)] = p;
}
Vec2 LineRenderer::getPosition(int i) const {
    return (i >= 0 && i < int(points_.size())) ? points_[size_t(i)] : Vec2{};
}

std::vector<Vec2> LineRenderer::worldPoints() const {
    if (useWorldSpace) return points_;
    std::vector<Vec2> out;
    out.reserve(points_.size());
    for (Vec2 p : points_) out.push_back(transform()->localToWorld(p));
    return out;
}

float LineRenderer::length() const {
    const auto pts = worldPoints();
    float len = 0;
    for (size_t i = 1; i < pts.size(); ++i) len += Vec2::distance(pts[i - 1], pts[i]);
    return len;
}

void LineRenderer::update(float dt) {
    textureOffset += scrollSpeed * dt;
    // Keep the offset small so that float precision does not wear the pattern down.
    auto wrap = [](float v) { return std::fabs(v) >= 1000.0f ? std::fmod(v, 1.0f) : v; };
    // Only whole repeats are dropped, so the pattern along the line does not jump: 1000.25 becomes
    // 0.25, and -1000.25 becomes -0.25.
    textureOffset = {wrap(textureOffset.x), wrap(textureOffset.y)};
}

LineRenderer::Mesh LineRenderer::buildMesh() const {
    Mesh m;
    const auto pts = worldPoints();
    const float total = length();
    // The total is a divisor below, so a line whose points all coincide gives an empty mesh.
    if (pts.size() < 2 || total <= 0) return m;
    const float v0 = textureOffset.y, v1 = textureOffset.y + textureScale.y;
    float walked = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const Vec2 a = pts[i - 1], b = pts[i];
        const float segLen = Vec2::distance(a, b);
        // A repeated point has no direction to normalise.
        if (segLen <= 1e-7f) continue;
        const Vec2 dir = (b - a) / segLen;
        const Vec2 n{-dir.y, dir.x};
        // Cut the segment where the texture repeats, so every piece maps into [0, 1].
        const float uA = walked * textureScale.x + textureOffset.x;
        const float uB = (walked + segLen) * textureScale.x + textureOffset.x;
        const float du = uB - uA;
        auto uAt = [&](float s) { return uA + du * (s / segLen); };
        float s0 = 0;
        while (s0 < segLen - 1e-7f) {
            // The next place where u crosses a whole number.
            const float u = uAt(s0);
            // With no change in u the rest of the segment is one piece. Otherwise, for length 1,
            // scale 2 and offset 0.5, u runs from 0.5 to 2.5 and the cuts fall at 0.25 and 0.75.
            float s1 = segLen;
            // (A u just short of a whole number counts as on it: no slivers.)
            if (du > 0) s1 = segLen * (std::floor(u + 1e-4f) + 1.0f - uA) / du;
            else if (du < 0) s1 = segLen * (std::ceil(u - 1e-4f) - 1.0f - uA) / du;
            // The lower bound makes each pass advance, so the loop ends; the upper one stops the
            // last piece at the segment's end.
            s1 = std::clamp(s1, std::min(segLen, s0 + 1e-5f), segLen);
            // The middle of the piece picks the repeat, since its ends may lie on whole numbers: u
            // from 1 to 2 has its middle at 1.5, so k is 1 and the piece maps to 0..1.
            const float k = std::floor(uAt((s0 + s1) * 0.5f));
            const float uStart = std::clamp(u - k, 0.0f, 1.0f), uEnd = std::clamp(uAt(s1) - k, 0.0f, 1.0f);
            // Fractions of the whole line, not of the segment, so width and colour carry on evenly
            // across points.
            const float t0 = (walked + s0) / total, t1 = (walked + s1) / total;
            const float w0 = lerpf(startWidth, endWidth, t0) * 0.5f, w1 = lerpf(startWidth, endWidth, t1) * 0.5f;
            const Color c0 = Color::lerp(startColor, endColor, t0), c1 = Color::lerp(startColor, endColor, t1);
            const Vec2 p0 = a + dir * s0, p1 = a + dir * s1;
            const int base = int(m.positions.size());
            m.positions.insert(m.positions.end(), {p0 - n * w0, p1 - n * w1, p1 + n * w1, p0 + n * w0});
            m.uvs.insert(m.uvs.end(), {{uStart, v1}, {uEnd, v1}, {uEnd, v0}, {uStart, v0}});
            m.colors.insert(m.colors.end(), {c0, c1, c1, c0});
            m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            s0 = s1;
        }
        walked += segLen;
    }
    return m;
}

void LineRenderer::draw(Renderer& r, const Camera&) {
    const Mesh m = buildMesh();
    if (m.indices.empty()) return;
    std::vector<Vertex> v(m.positions.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = {m.positions[i], m.colors[i], m.uvs[i]};
    r.drawTriangles(texture_.get(), v.data(), int(v.size()), m.indices.data(), int(m.indices.size()));
}

Rect LineRenderer::worldBounds() const {
    const auto pts = worldPoints();
    if (pts.empty()) return {0, 0, 1e-6f, 1e-6f};
    const Rect b = Rect::around(pts.data(), pts.size());
    // The margin is the full larger width although the strip reaches only half of it to each side.
    const float w = std::max(startWidth, endWidth);
    return {b.x - w, b.y - w, b.w + 2 * w, b.h + 2 * w};
}

}  // namespace hp
