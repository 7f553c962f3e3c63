/*
 * Paints the four ground pieces of the map, the node buttons and the stars. The piece painter
 * takes its sizes, road curve and node places from MapLayout, and works out colours from the
 * height within the whole cycle, so neighbouring pieces agree where they meet. It lays down
 * ground, patches, sea, road, decorations and node pads in that order, each over the last.
 * Scattered details come from a small generator with a fixed seed per piece, which makes a piece
 * repeatable. Nodes and stars are separate pictures on canvases of their own.
 */
#include "MapPainter.h"

#include <cmath>

#include "Shading.h"
#include "ui/MapLayout.h"

namespace hp::art {

namespace {
using L = MapLayout;

// A linear congruential generator that relies on unsigned wrap-around. It drops the low 8 bits,
// which are the least random, and divides 24 bits by 2^24, so the result is at least 0 and below
// 1. Each call moves the state on: adding or removing a single next() changes whatever is drawn
// after it with the same generator.
struct Lcg {
    unsigned s;
    float next() { s = s * 1664525u + 1013904223u; return static_cast<float>((s >> 8) & 0xFFFFFF) / 16777216.0f; }
};

// Ground colours around the cycle (fraction of the cycle's height): spring
// meadow, sandy coast, autumn wood, snowy hills, and back to the meadow.
Color groundAt(float t) {
    // The first and last colours are equal, so the end of the cycle meets its beginning without a
    // step.
    static const Color keys[] = {Color::rgb8(142, 212, 120), Color::rgb8(236, 214, 150), Color::rgb8(214, 160, 96),
                                 Color::rgb8(206, 226, 240), Color::rgb8(142, 212, 120)};
    // Wraps to the range from 0 up to 1, for negative heights too. With t = 0.3, f is 1.2 and the
    // result is key 1 mixed with about 10 percent of key 2. The limit of 3 on i keeps i + 1 inside
    // the table.
    t = t - std::floor(t);
    const float f = t * 4.0f;
    const int i = std::min(3, int(f));
    return mix(keys[i], keys[i + 1], smoothstep(0.0f, 1.0f, f - float(i)));
}

// The theme of a spot on the map: 0 meadow, 1 coast, 2 autumn, 3 snow.
int themeAt(float t) { return std::min(3, int((t - std::floor(t)) * 4.0f + 0.5f) % 4); }

// Serves as the slope of L::roadX when roadDistance corrects for the road's slant, so it has to
// change along with that curve.
float roadSlope(float y) {
    return L::roadAmplitude * 2.0f * kPi / L::roadPeriod * std::cos(2.0f * kPi * y / L::roadPeriod);
}

void tree(Canvas& c, Vec2 p, float s, int theme, Lcg& rng) {
    c.fill(ellipse(p + Vec2(0, s * 0.9f), s * 0.7f, s * 0.18f), Color(0, 0, 0, 0.16f), 4.0f);
    if (theme == 3 || theme == 2) {
        // A fir: three stacked triangles on a trunk (snow caps in winter).
        c.fill(box(p + Vec2(0, s * 0.7f), {s * 0.1f, s * 0.25f}), Color::rgb8(110, 70, 40), 1.2f);
        const Color green = theme == 3 ? Color::rgb8(60, 120, 100) : Color::rgb8(70, 130, 70);
        for (int k = 0; k < 3; ++k) {
            // The lowest tier comes first and the higher ones overlap it. For s = 40 the bases lie
            // 22 and 5.2 below p and 11.6 above it, with half widths 28, 22 and 16.
            const float y = p.y + s * 0.55f - float(k) * s * 0.42f;
            const float w = s * (0.7f - 0.15f * float(k));
            c.fill(polygon({{p.x, y - s * 0.6f}, {p.x + w, y}, {p.x - w, y}}),
                   linear({p.x - w, y}, {p.x + w, y}, lighten(green, 0.2f), darken(green, 0.25f)), 1.5f);
            // The cap takes the top 0.24 s of a tier 0.6 s high, which is 0.4 of it, so a half
            // width of 0.4 w puts its corners exactly on the tier's sides.
            if (theme == 3)
                c.fill(polygon({{p.x, y - s * 0.6f}, {p.x + w * 0.4f, y - s * 0.36f}, {p.x - w * 0.4f, y - s * 0.36f}}),
                       Color(1, 1, 1, 0.9f), 1.5f);
        }
        return;
    }
    // A round bush or tree crown.
    const Color leaf = theme == 1 ? Color::rgb8(96, 176, 96) : hsv(100.0f + rng.next() * 30.0f, 0.55f, 0.72f);
    c.fill(box(p + Vec2(0, s * 0.55f), {s * 0.1f, s * 0.35f}), Color::rgb8(120, 80, 48), 1.2f);
    for (int k = 0; k < 3; ++k) {
        const Vec2 q = p + Vec2((float(k) - 1.0f) * s * 0.32f, -s * 0.1f + (k == 1 ? -s * 0.25f : 0.0f));
        c.fill(circle(q, s * 0.42f), radial(q - Vec2(s * 0.12f, s * 0.15f), s * 0.5f, lighten(leaf, 0.25f), darken(leaf, 0.2f)), 1.5f);
    }
}

void flower(Canvas& c, Vec2 p, Lcg& rng) {
    const Color col = hsv(rng.next() * 360.0f, 0.45f, 1.0f);
    for (int k = 0; k < 5; ++k) c.fill(circle(p + rotate({0, -6}, float(k) * 72.0f), 4.5f), col, 1.2f);
    c.fill(circle(p, 3.2f), Color::rgb8(255, 220, 90), 1.2f);
}

void shell(Canvas& c, Vec2 p, Lcg& rng) {
    const Color col = hsv(10.0f + rng.next() * 30.0f, 0.3f, 1.0f);
    c.fill(ellipse(p, 9, 7), col, 1.2f);
    for (int k = -1; k <= 1; ++k) c.fill(segment(p + Vec2(0, 6), p + Vec2(float(k) * 6.0f, -5), 0.8f), darken(col, 0.25f), 1.0f);
}
}  // namespace

Canvas MapPainter::halfSize(const Canvas& full) {
    Canvas half(full.width() / 2, full.height() / 2);
    half.draw(full, {0, 0}, 0.5f);
    return half;
}

// pieceMod4 is used directly as an index into the layout tables; the catalogue passes 0 to 3.
Canvas MapPainter::piece(int pieceMod4) {
    const float h = L::heightBGArray[size_t(pieceMod4)];
    const float base = L::cycleStart(pieceMod4);
    const int W = int(L::pieceWidth), H = int(h);
    Canvas c(W, H);
    // Picture rows run downwards; map heights upwards.
    auto cycleY = [&](float py) { return base + (h - py); };
    auto mapX = [&](float px) { return px - L::pieceWidth * 0.5f; };
    auto toPicture = [&](float x, float y) { return Vec2{x + L::pieceWidth * 0.5f, h - (y - base)}; };

    // Ground with soft light bands.
    c.fill([](Vec2) { return -1000.0f; }, [&](Vec2 p) {
        const float y = cycleY(p.y);
        const Color g = groundAt(y / L::cycleHeight);
        // A slow wave of y, bent sideways by x, between 0 and 1. It mixes in at most 45 percent of
        // the lighter colour. It uses the cycle height, not the picture row, so a band can run on
        // into the next piece.
        const float band = 0.5f + 0.5f * std::sin(y / 260.0f + std::sin(mapX(p.x) / 170.0f));
        return mix(g, lighten(g, 0.18f), band * 0.45f);
    });
    // Patches of a deeper shade, and water on the coast.
    Lcg rng{101u + unsigned(pieceMod4) * 7919u};
    for (int i = 0; i < 9; ++i) {
        // Whole patches only: one cut by the piece's edge would show a seam.
        const float r = 90.0f + rng.next() * 120.0f;
        // r * 0.55 is the patch's half height and 32 leaves room for its soft edge of 30. The
        // margin runs from 81.5 for the smallest patch to just under 147.5 for the largest.
        const float margin = r * 0.55f + 32.0f;
        // Values inside braces are evaluated from left to right, so x takes the first number and y
        // the second with any compiler.
        const Vec2 p{rng.next() * float(W), margin + rng.next() * (float(H) - 2 * margin)};
        const Color g = groundAt(cycleY(p.y) / L::cycleHeight);
        c.fill(ellipse(p, r, r * 0.55f), darken(g, 0.06f).withAlpha(0.5f), 30.0f);
    }
    if (pieceMod4 == 1) {
        // A strip of sea along the right edge of the coast, with a foam line.
        auto shore = [&](Vec2 p) {
            const float y = cycleY(p.y);
            // The shore comes in from beyond the right edge and goes out again before the piece ends.
            const float away = 1.0f - std::sin((y - base) / h * kPi);
            // away is 1 at both ends of the piece and 0 in the middle. The edge therefore lies
            // between 804 and 876 at the ends and comes in to between 544 and 616 halfway. The
            // returned distance is negative to the right of it, which makes that side the sea.
            const float edge = 580.0f + 36.0f * std::sin(y / 140.0f) + 260.0f * away * away;
            return edge - p.x;
        };
        c.fill(shore, linear({560, 0}, {720, 0}, Color::rgb8(120, 200, 230), Color::rgb8(60, 150, 210)), 3.0f);
        c.fill(outline(shore, 4.0f), Color(1, 1, 1, 0.7f), 2.0f);
    }

    // The road, with a darker verge and a dashed middle line.
    auto roadDistance = [&](Vec2 p) {
        const float y = cycleY(p.y);
        // This is the gap measured sideways. Dividing it by the root below turns it into roughly
        // the distance at right angles to the road: with slope 1, 50 pixels become about 35.
        // Without that the road would look thinner where it runs at a slant.
        const float d = std::fabs(mapX(p.x) - L::roadX(y));
        return d / std::sqrt(1.0f + roadSlope(y) * roadSlope(y));
    };
    c.fill([&](Vec2 p) { return roadDistance(p) - (L::roadHalfWidth + 8); }, Color(0.35f, 0.25f, 0.15f, 0.35f), 3.0f);
    c.fill([&](Vec2 p) { return roadDistance(p) - L::roadHalfWidth; }, [&](Vec2 p) {
        const float d = roadDistance(p) / L::roadHalfWidth;
        return mix(Color::rgb8(250, 232, 196), Color::rgb8(226, 196, 150), smoothstep(0.3f, 1.0f, d));
    }, 2.0f);
    c.fill([&](Vec2 p) {
        const float y = cycleY(p.y);
        // The pattern repeats after 64 units: 34 of dash and 30 of gap. In a gap, 100 is added to
        // the distance, which puts the point well outside the line. The 10000 keeps the remainder
        // from going negative when y is slightly below zero.
        const float along = std::fmod(y + 10000.0f, 64.0f);
        const float dash = along < 34.0f ? 0.0f : 100.0f;
        return roadDistance(p) - 5.0f + dash;
    }, Color(1, 1, 1, 0.75f), 1.5f);

    // Decorations away from the road and from the nodes.
    Lcg deco{7u + unsigned(pieceMod4) * 104729u};
    for (int i = 0; i < 46; ++i) {
        // The 90 pixels kept free above and below are enough for the largest tree, whose shadow
        // ends about 63 pixels under p, so none is cut at a seam.
        const Vec2 p{30.0f + deco.next() * float(W - 60), 90.0f + deco.next() * float(H - 180)};
        // A rejected spot is not tried again, so a piece ends up with at most 46 decorations, or
        // groups of flowers.
        if (roadDistance(p) < L::roadHalfWidth + 80) continue;
        const float y = cycleY(p.y);
        const int theme = themeAt(y / L::cycleHeight);
        if (pieceMod4 == 1 && p.x > 560) continue;  // the sea
        const float pick = deco.next();
        // Just under half of the accepted spots get a tree; the others get what suits the theme: a
        // shell, a heap of snow or three flowers.
        if (pick < 0.45f) tree(c, p, 34.0f + deco.next() * 24.0f, theme, deco);
        else if (theme == 1) shell(c, p, deco);
        else if (theme == 3) c.fill(circle(p, 5.0f + deco.next() * 5.0f), Color(1, 1, 1, 0.85f), 2.0f);
        else for (int k = 0; k < 3; ++k) flower(c, p + Vec2(deco.next() * 40.0f - 20.0f, deco.next() * 30.0f - 15.0f), deco);
    }
    // A soft pad under every node so that the nodes sit on the road.
    for (int i = 0; i < L::numNodeInEachPieceMap[size_t(pieceMod4)]; ++i) {
        const Vec2 n = L::nodePlace(pieceMod4, i);
        // nodePlace counts y from the start of the piece, while toPicture expects cycle height,
        // hence the added base.
        const Vec2 at = toPicture(n.x, base + n.y);
        c.fill(circle(at + Vec2(0, 10), 66), radial(at + Vec2(0, 10), 66, Color(0.2f, 0.15f, 0.1f, 0.3f), Color(0.2f, 0.15f, 0.1f, 0.0f)), 1.0f);
    }
    return c;
}

// The sphere of radius 48 over a disc of radius 58 leaves a ring 10 pixels wide. The three states
// differ in these two colours alone, so they can replace each other in place.
Canvas MapPainter::node(Color base, Color ring) {
    Canvas c(128, 128);
    const Vec2 m{64, 62};
    c.fill(circle(m + Vec2(0, 6), 58), Color(0, 0, 0, 0.28f), 6.0f);
    c.fill(circle(m, 58), ring, 1.5f);
    Shading::sphere(c, m, 48, base, 0.7f);
    return c;
}

Canvas MapPainter::nodeWon() { return node(Color::rgb8(70, 150, 240), Color::rgb8(255, 255, 255)); }
Canvas MapPainter::nodeCurrent() { return node(Color::rgb8(255, 140, 40), Color::rgb8(255, 236, 120)); }
Canvas MapPainter::nodeLocked() { return node(Color::rgb8(150, 156, 170), Color::rgb8(226, 228, 236)); }

Canvas MapPainter::star() {
    Canvas c(64, 64);
    const Vec2 s{32, 34};
    // Three stars lie on top of each other: a soft shadow 2 pixels lower, a dark one grown by 2
    // pixels, and a smaller bright one that leaves the dark one visible as a border.
    c.fill(grow(polygon(starPoints(s + Vec2(0, 2), 28, 13, 5)), 2.0f), Color(0.45f, 0.25f, 0.0f, 0.5f), 3.0f);
    c.fill(grow(polygon(starPoints(s, 28, 13, 5)), 2.0f), Color::rgb8(200, 110, 10), 1.5f);
    c.fill(polygon(starPoints(s, 25, 11.5f, 5)), linear({32, 8}, {32, 58}, Color::rgb8(255, 236, 110), Color::rgb8(255, 170, 20)), 1.5f);
    c.fillInside(ellipse(s + Vec2(-6, -10), 9, 5, -30), solid(Color(1, 1, 1, 0.6f)), 3.0f);
    return c;
}

Canvas MapPainter::starEmpty() {
    Canvas c(64, 64);
    const Vec2 s{32, 34};
    // Centre and radii equal those of star(), so a won star covers the empty one exactly; change
    // both together.
    c.fill(grow(polygon(starPoints(s, 28, 13, 5)), 2.0f), Color::rgb8(120, 110, 100, 220), 1.5f);
    c.fill(polygon(starPoints(s, 25, 11.5f, 5)), Color::rgb8(226, 220, 210, 230), 1.5f);
    return c;
}

}  // namespace hp::art
