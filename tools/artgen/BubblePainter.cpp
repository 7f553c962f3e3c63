/*
 * Paints ball pictures in layers, from the back to the front, on a fresh transparent canvas that
 * is returned by value. The body goes down first, because the fillInside calls that add detail
 * paint nothing where the canvas is still clear; rims, gloss and cracks come later. Shape helpers
 * take a centre and a size in pixels and return a distance function, which the picture methods
 * then fill, grow or outline. Some pictures are built from others: the warp bubble draws the warp
 * overlay and the target bubble draws the bird. No state is kept between calls; the methods share
 * the centre, the radius and the palette.
 */
#include "BubblePainter.h"

#include "Shading.h"

namespace hp::art {

namespace {
// Half of kSize, written out as numbers, so it must be changed together with kSize. Pixels are
// sampled at x + 0.5, which puts 64 exactly between the two middle columns.
const Vec2 C{64, 64};
// A radius of 60 in a half width of 64 leaves 4 pixels on every side for soft edges and for the
// frost, which reaches R + 1.
constexpr float R = BubblePainter::kRadius;
const Color kWhite{1, 1, 1, 0.93f};
}  // namespace

// The index order is shared with colorName and colorSymbol, so a change here has to be made in all
// three. An index outside 1..7 gives light grey instead of failing.
Color BubblePainter::colorOf(int i) {
    switch (i) {
        case 1: return Color::rgb8(236, 44, 58);
        case 2: return Color::rgb8(36, 104, 232);
        case 3: return Color::rgb8(255, 204, 24);
        case 4: return Color::rgb8(64, 192, 52);
        case 5: return Color::rgb8(28, 206, 226);
        case 6: return Color::rgb8(255, 128, 16);
        case 7: return Color::rgb8(156, 64, 220);
        default: return Color::rgb8(220, 220, 220);
    }
}

// Slot 0 holds "none", so that names start at index 1 like the colours. The range check guards the
// array access, and the returned pointer refers to a string literal that the caller must not free.
const char* BubblePainter::colorName(int i) {
    static const char* names[] = {"none", "red", "blue", "yellow", "green", "cyan", "orange", "purple"};
    return (i >= 0 && i <= 7) ? names[i] : "none";
}

// Offsets are fractions of s around c, and y grows downwards, so a negative y moves a point up. An
// unknown index returns a circle of radius zero: still a callable shape, but one without area.
Sdf BubblePainter::colorSymbol(int i, Vec2 c, float s) {
    switch (i) {
        case 1: return heart(c + Vec2(0, s * 0.05f), s * 0.95f);
        case 2:  // drop
            // The circle spans from 0.32 s above the centre to 0.92 s below it. The triangle's
            // base lies at 0.1 s, inside the circle, so the pointed top and the round bottom join
            // without a gap.
            return blend(circle(c + Vec2(0, s * 0.3f), s * 0.62f),
                         polygon({c + Vec2(0, -s * 1.0f), c + Vec2(s * 0.5f, s * 0.1f), c + Vec2(-s * 0.5f, s * 0.1f)}),
                         s * 0.2f);
        case 3: return grow(polygon(starPoints(c + Vec2(0, s * 0.08f), s * 1.0f, s * 0.45f, 5)), -1.0f);
        case 4: {  // leaf
            const Vec2 n = rotate({1, 0}, 45);
            // The leaf is the lens where two circles overlap. With centres 0.55 s to either side
            // and radius 1.05 s it is 0.5 s thick on each side of its axis and about 0.89 s long
            // each way. The stem runs along that axis to 0.95 s, so it just sticks out of the tip.
            // At s = 19 that is 9.5, 17 and 18 pixels.
            const float k = s * 0.55f, rr = s * 1.05f;
            return unite(intersect(circle(c + n * k, rr), circle(c - n * k, rr)),
                         segment(c + rotate({0, 1}, 45) * s * 0.5f, c + rotate({0, 1}, 45) * s * 0.95f, s * 0.1f));
        }
        case 5: return grow(polygon({c + Vec2(0, -s), c + Vec2(s * 0.75f, 0), c + Vec2(0, s), c + Vec2(-s * 0.75f, 0)}), -0.5f);
        case 6: return grow(polygon(regularPoints(c + Vec2(0, s * 0.15f), s * 0.78f, 3)), s * 0.12f);
        // A crescent: the second disc is shifted by about 0.54 s, and 0.54 + 0.78 is more than
        // 0.9, so the bite breaks through the upper right edge. With a smaller shift it could
        // become a hole inside the disc.
        case 7: return subtract(circle(c, s * 0.9f), circle(c + Vec2(s * 0.45f, -s * 0.3f), s * 0.78f));
        default: return circle(c, 0);
    }
}

Canvas BubblePainter::colorBubble(int i) {
    Canvas c(kSize, kSize);
    Color base = colorOf(i);
    Shading::sphere(c, C, R, base);
    // Yellow and cyan are light: their symbols need a stronger halo.
    const float halo = (i == 3 || i == 5) ? 0.45f : 0.3f;
    Shading::symbol(c, colorSymbol(i, C + Vec2(2, 4), 19.0f), kWhite, halo);
    return c;
}

Canvas BubblePainter::blank() {
    Canvas c(kSize, kSize);
    // A soap bubble: nearly clear inside, iridescent rim.
    c.fill(circle(C, R), [](Vec2 p) {
        // Scaled by the radius, so that e is 0 in the centre and 1 at the edge of the ball.
        const Vec2 q = (p - C) / R;
        const float e = q.length();
        const float ang = std::atan2(q.y, q.x) * kRad2Deg;
        // The hue follows the angle round the rim. At the left side atan2 jumps from 180 to -180,
        // which gives hues 380 and 20; hsv wraps both to 20, so no seam shows. Any whole factor
        // for ang keeps this, a fraction would not.
        Color rim = hsv(ang * 1.0f + 200.0f, 0.45f, 1.0f);
        // The fifth power keeps the middle clear and lets the alpha climb late: 0.18 in the
        // centre, about 0.20 halfway out and 0.88 at the rim.
        const float a = 0.18f + 0.7f * std::pow(e, 5.0f);
        return mix(Color(0.85f, 0.95f, 1.0f), rim, smoothstep(0.6f, 1.0f, e)).withAlpha(a);
    }, 1.2f);
    c.fill(outline(circle(C, R - 1.5f), 1.5f), Color(1, 1, 1, 0.75f));
    Shading::gloss(c, C, R, 1.0f);
    // A second, small reflection at the lower right.
    c.fillInside(ellipse(C + Vec2(R * 0.45f, R * 0.5f), R * 0.16f, R * 0.08f, -40), solid(Color(1, 1, 1, 0.6f)), 2.0f);
    return c;
}

// Called last by the ice and brick pictures, so the cracks lie over the gloss. It uses fillInside,
// so a line that runs past the edge is cut off and the ball keeps its outline. The body must
// already be painted.
void BubblePainter::cracks(Canvas& c, int stage, Color color, float width) {
    if (stage <= 0) return;
    // Crack lines from a point of impact at the upper right; the second stage adds more.
    const Vec2 o = C + Vec2(12, -10);
    const std::vector<std::vector<Vec2>> lines = {
        {o, o + Vec2(-14, 8), o + Vec2(-22, 26), o + Vec2(-34, 34)},
        {o, o + Vec2(16, -10), o + Vec2(26, -26)},
        {o, o + Vec2(10, 16), o + Vec2(24, 28)},
        {o + Vec2(-14, 8), o + Vec2(-30, 2), o + Vec2(-46, 6)},
        {o, o + Vec2(-6, -18), o + Vec2(-16, -36)},
        {o + Vec2(-22, 26), o + Vec2(-14, 40), o + Vec2(-16, 52)},
        {o + Vec2(10, 16), o + Vec2(2, 34)},
    };
    // Stage 1 takes the first three lines, any higher stage takes all of them. The order of the
    // list therefore matters: the first three start at the point of impact, and later branches
    // start at corners of those three, so they must not be moved in front of them.
    const size_t count = stage == 1 ? 3 : lines.size();
    for (size_t l = 0; l < count; ++l) {
        const auto& pts = lines[l];
        // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an
        // empty line.
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            // Each segment is thinner than the one before: a width of 2.2 becomes 2.2, 1.65 and
            // 1.1 along a line of four points. A fifth segment would have width zero, so lines
            // need to stay short.
            const float w = width * (1.0f - 0.25f * static_cast<float>(k));
            // The dark copy, shifted down and to the right, goes under the bright line and makes
            // the crack look cut into the surface.
            c.fillInside(segment(pts[k] + Vec2(1, 1.5f), pts[k + 1] + Vec2(1, 1.5f), w), solid(Color(0, 0, 0, 0.25f)), 1.5f);
            c.fillInside(segment(pts[k], pts[k + 1], w), solid(color), 1.2f);
        }
    }
}

Canvas BubblePainter::iceBlock(int stage) {
    Canvas c(kSize, kSize);
    const Color ice = Color::rgb8(150, 220, 250);
    c.fill(circle(C, R), [=](Vec2 p) {
        const float l = Shading::light(p, C, R);
        const float e = (p - C).length() / R;
        Color col = mix(Color::rgb8(70, 150, 215), ice, smoothstep(0.0f, 0.8f, l));
        // The frosty edge takes the outer 18 percent of the radius and reaches 80 percent
        // near-white at the rim, whatever the light there.
        col = mix(col, Color::rgb8(235, 250, 255), smoothstep(0.82f, 1.0f, e) * 0.8f);
        return col.withAlpha(0.93f);
    }, 1.2f);
    // Facets: a few flat panes of lighter and darker ice.
    const std::vector<std::pair<std::vector<Vec2>, float>> facets = {
        {{C + Vec2(-40, -30), C + Vec2(-5, -45), C + Vec2(8, -12), C + Vec2(-22, 2)}, 0.35f},
        {{C + Vec2(8, -12), C + Vec2(40, -22), C + Vec2(46, 16), C + Vec2(14, 22)}, 0.15f},
        {{C + Vec2(-22, 2), C + Vec2(14, 22), C + Vec2(0, 50), C + Vec2(-40, 30)}, -0.2f},
    };
    // The sign of t chooses the tint and its size is the alpha: 0.35 gives a white pane, -0.2 a
    // dark blue one with alpha 0.2. Neighbouring panes share corner points, so a corner has to be
    // moved in each pane that uses it.
    for (const auto& [pts, t] : facets) {
        c.fillInside(polygon(pts), solid(t > 0 ? Color(1, 1, 1, t) : Color(0.1f, 0.3f, 0.6f, -t)), 1.5f);
        c.fillInside(outline(polygon(pts), 0.8f), solid(Color(1, 1, 1, 0.5f)), 1.2f);
    }
    c.fill(outline(circle(C, R - 2), 2.0f), Color(1, 1, 1, 0.8f));
    Shading::gloss(c, C, R, 0.8f);
    cracks(c, stage, Color(1, 1, 1, 0.95f), 2.2f);
    return c;
}

Canvas BubblePainter::iceCover(int stage) {
    Canvas c(kSize, kSize);
    // Frost over the ball: clear in the middle, thick and white at the rim.
    c.fill(circle(C, R + 1), [](Vec2 p) {
        // Measured against R + 1, because the frost disc is one pixel larger than the ball and so
        // covers its soft edge. The alpha rises from 0.28 in the middle to 0.83 at the rim, which
        // leaves the colour below readable.
        const float e = (p - C).length() / (R + 1);
        return Color(0.86f, 0.96f, 1.0f, 0.28f + 0.55f * smoothstep(0.55f, 1.0f, e));
    }, 1.2f);
    const std::vector<std::vector<Vec2>> panes = {
        {C + Vec2(-44, -22), C + Vec2(-12, -48), C + Vec2(2, -20), C + Vec2(-26, -4)},
        {C + Vec2(18, 30), C + Vec2(46, 10), C + Vec2(38, 38)},
    };
    for (const auto& pts : panes) c.fillInside(polygon(pts), solid(Color(1, 1, 1, 0.35f)), 1.5f);
    c.fill(outline(circle(C, R - 1), 2.5f), Color(1, 1, 1, 0.9f));
    // Small frost crystals on the rim.
    for (int k = 0; k < 6; ++k) {
        // Crystals sit 60 degrees apart, starting at 30, with their centres 8 pixels inside the
        // edge of the ball.
        const Vec2 p = C + rotate({0, -(R - 8)}, 30.0f + k * 60.0f);
        // A stroke runs through the centre to both sides, so three strokes at 0, 60 and 120
        // degrees make a star with six points.
        for (int a = 0; a < 3; ++a)
            c.fill(segment(p + rotate({0, -5}, a * 60.0f), p - rotate({0, -5}, a * 60.0f), 1.1f), Color(1, 1, 1, 0.9f));
    }
    Shading::gloss(c, C, R, 0.7f);
    cracks(c, stage, Color(1, 1, 1, 1.0f), 2.4f);
    return c;
}

Canvas BubblePainter::brick(int stage) {
    Canvas c(kSize, kSize);
    const Color mortar = Color::rgb8(226, 196, 160);
    // The whole disc is mortar first; the bricks painted over it leave the gaps open, and these
    // remaining strips are the joints.
    c.fill(circle(C, R), mortar, 1.2f);
    // Three courses of bricks, offset by half a brick per row.
    const float h = 26.0f, w = 44.0f, gap = 3.5f;
    // The grid is larger than the ball: seven rows of 26 pixels cover 182 pixels against a
    // diameter of 120. fillInside cuts off what lies outside the disc.
    for (int row = -3; row <= 3; ++row) {
        const float y = C.y + row * h;
        // The bit test also works for negative rows: -3 & 1 is 1, so rows above and below the
        // middle alternate in the same pattern.
        const float off = (row & 1) ? w * 0.5f : 0.0f;
        for (int col = -3; col <= 3; ++col) {
            const float x = C.x + col * w + off;
            // A sine of the grid position stands in for random variation, so the picture is the
            // same on every run. The value lies between 0.7 and 1.0, which darkens the lower edge
            // of a brick by 14 to 20 percent.
            const float shade = 0.85f + 0.15f * std::sin(row * 3.1f + col * 1.7f);
            const Color brick = Color::rgb8(200, 82, 50);
            c.fillInside(box({x, y}, {w * 0.5f - gap, h * 0.5f - gap}, 4.0f),
                         linear({x, y - h * 0.5f}, {x, y + h * 0.5f}, lighten(brick, 0.15f) , darken(brick, 0.2f * shade)),
                         1.2f);
            c.fillInside(box({x, y - h * 0.5f + gap + 2.5f}, {w * 0.5f - gap - 3, 1.2f}, 1.0f), solid(Color(1, 0.85f, 0.7f, 0.45f)), 1.2f);
        }
    }
    // Round it: shade as a sphere, then a dark rim.
    c.fillInside(circle(C, R), [](Vec2 p) {
        const float l = Shading::light(p, C, R);
        // A dark veil over bricks and mortar alike, so it has to follow the loop. Its alpha is
        // 0.55 where the light is 0.1 or less and fades to zero at 0.9.
        return Color(0.15f, 0.02f, 0.0f, 0.55f * (1.0f - smoothstep(0.1f, 0.9f, l)));
    });
    c.fill(outline(circle(C, R - 2), 2.5f), Color::rgb8(110, 40, 22));
    Shading::gloss(c, C, R, 0.55f);
    cracks(c, stage, Color::rgb8(60, 20, 10), 2.6f);
    return c;
}

Canvas BubblePainter::iron() {
    Canvas c(kSize, kSize);
    c.fill(circle(C, R), [](Vec2 p) {
        const Vec2 q = (p - C) / R;
        const float l = Shading::light(p, C, R);
        // Brushed steel: bands of light across the ball.
        const float band = 0.5f + 0.5f * std::sin((q.x - q.y) * 5.0f);
        Color col = mix(Color::rgb8(70, 78, 92), Color::rgb8(200, 208, 220), smoothstep(0.0f, 0.9f, l));
        // Multiplying by the light makes the bands fade out on the shaded side, and they take at
        // most a quarter of the mix at full light.
        col = mix(col, Color::rgb8(235, 240, 248), band * 0.25f * l);
        return col;
    }, 1.2f);
    // A raised plate with four rivets.
    const Sdf plate = box(C, {30, 30}, 8.0f, 45.0f);
    // The shadow is the same plate grown by 2 pixels and must be painted before it, so that just a
    // soft border stays visible.
    c.fillInside(grow(plate, 2.0f), solid(Color(0, 0, 0, 0.3f)), 3.0f);
    c.fillInside(plate, linear(C + Vec2(-30, -30), C + Vec2(30, 30), Color::rgb8(190, 198, 210), Color::rgb8(96, 104, 118)), 1.2f);
    for (int k = 0; k < 4; ++k) {
        // The plate is turned by 45 degrees, so its corners point along the axes, about 42 pixels
        // out before rounding. Rivets at 29 pixels, a quarter turn apart, sit just inside them.
        const Vec2 p = C + rotate({0, -29}, k * 90.0f);
        c.fillInside(circle(p + Vec2(1, 1.5f), 5.5f), solid(Color(0, 0, 0, 0.4f)), 1.5f);
        c.fillInside(circle(p, 5.0f), radial(p + Vec2(-1.5f, -1.5f), 6.0f, Color::rgb8(250, 250, 255), Color::rgb8(110, 118, 130)), 1.2f);
    }
    c.fill(outline(circle(C, R - 2), 2.5f), Color::rgb8(50, 56, 66));
    Shading::gloss(c, C, R, 0.9f);
    return c;
}

Canvas BubblePainter::magicBrick() {
    Canvas c(kSize, kSize);
    Shading::sphere(c, C, R, Color::rgb8(84, 52, 150), 0.0f);
    // Stone blocks with glowing joints.
    const std::vector<std::pair<Vec2, Vec2>> joints = {
        {C + Vec2(-60, -18), C + Vec2(60, -18)}, {C + Vec2(-60, 22), C + Vec2(60, 22)},
        {C + Vec2(-8, -60), C + Vec2(-8, -18)}, {C + Vec2(20, -18), C + Vec2(20, 22)},
        {C + Vec2(-30, -18), C + Vec2(-30, 22)}, {C + Vec2(4, 22), C + Vec2(4, 60)}};
    // Every joint is painted twice, first a wide faint glow and then a thin bright core. The outer
    // ends lie on or beyond the edge of the ball and are trimmed by fillInside, while the inner
    // ends meet the two horizontal joints at -18 and 22.
    for (auto [a, b] : joints) {
        c.fillInside(segment(a, b, 5.0f), solid(Color(0.5f, 0.9f, 1.0f, 0.25f)), 4.0f);
        c.fillInside(segment(a, b, 1.6f), solid(Color(0.75f, 0.95f, 1.0f, 0.9f)), 1.2f);
    }
    // A glowing four-point sparkle in the middle hides the colour.
    const Sdf spark = polygon(starPoints(C, 26, 7, 4));
    // The glow reaches alpha zero at radius 30, the radius of the circle itself, so its border
    // cannot be seen.
    c.fillInside(circle(C, 30), radial(C, 30, Color(0.9f, 0.7f, 1.0f, 0.7f), Color(0.6f, 0.4f, 1.0f, 0.0f)), 1.0f);
    Shading::symbol(c, spark, Color(1, 1, 1, 0.97f), 0.25f);
    c.fill(outline(circle(C, R - 2), 2.5f), Color::rgb8(46, 24, 92));
    Shading::gloss(c, C, R, 0.7f);
    return c;
}

Canvas BubblePainter::warpOverlay() {
    Canvas c(kSize, kSize);
    // Three spiral arms of light turning into the middle.
    c.fill(circle(C, R - 3), [](Vec2 p) {
        const Vec2 q = (p - C) / R;
        const float r = q.length();
        // The angle in turns, from -0.5 to 0.5. Three arms multiply the jump between these ends to
        // three whole turns, which the next step removes; a fractional number of arms would leave
        // a visible seam on the left.
        const float a = std::atan2(q.y, q.x) / (2 * kPi);
        float f = a * 3.0f + r * 2.2f;
        // Subtracting the floor keeps the fraction in 0..1 for negative values too: -0.3 becomes
        // 0.7.
        f = f - std::floor(f);
        // The edges are passed in falling order, so an arm is brightest round f = 0.5 and has
        // faded out before f wraps from 1 to 0.
        const float arm = smoothstep(0.5f, 0.0f, std::fabs(f - 0.5f) * 2.0f - 0.35f);
        // The two radius terms fade the arms out near the middle, where they would crowd together,
        // and towards the rim.
        return Color(1, 1, 1, arm * 0.55f * smoothstep(0.05f, 0.35f, r) * (1.0f - smoothstep(0.85f, 1.0f, r)));
    }, 1.0f);
    c.fill(circle(C, 9), radial(C, 9, Color(1, 1, 1, 0.95f), Color(1, 1, 1, 0.3f)));
    return c;
}

Canvas BubblePainter::warpBubble() {
    Canvas c(kSize, kSize);
    c.fill(circle(C, R), [](Vec2 p) {
        const Vec2 q = (p - C) / R;
        // The hue turns once round the ball, and the length term twists it by 140 degrees between
        // centre and rim. hsv wraps the angle, so the jump of atan2 does not show.
        const float ang = std::atan2(q.y, q.x) * kRad2Deg + q.length() * 140.0f;
        return hsv(ang, 0.7f, 0.95f);
    }, 1.2f);
    c.fillInside(circle(C, R), [](Vec2 p) {
        const float l = Shading::light(p, C, R);
        return Color(0, 0, 0.1f, 0.45f * (1 - smoothstep(0.1f, 0.9f, l)));
    });
    // Both canvases have the same size, so the overlay lines up at the origin. It comes after the
    // shading, which would otherwise darken the arms.
    c.draw(warpOverlay(), {0, 0});
    c.fill(outline(circle(C, R - 1.5f), 1.8f), Color(0.2f, 0.1f, 0.3f, 0.8f));
    Shading::gloss(c, C, R, 0.9f);
    return c;
}

// Body and neck, without the fuse. bombBubble attaches the fuse by the same 40 degree angle and
// the same proportions, so both places must change together.
Sdf BubblePainter::bombIcon(Vec2 c, float s) {
    return unite(circle(c + Vec2(0, s * 0.12f), s * 0.78f),
                 box(c + rotate({0, -s * 0.72f}, 40) , {s * 0.22f, s * 0.18f}, 2.0f, 40));
}

Canvas BubblePainter::bombBubble(bool big) {
    Canvas c(kSize, kSize);
    const Color base = big ? Color::rgb8(200, 30, 120) : Color::rgb8(228, 52, 36);
    Shading::sphere(c, C, R, base, 0.0f);
    if (big) {  // the wider blast: two rings of warning dots
        for (int k = 0; k < 12; ++k)
            c.fillInside(circle(C + rotate({0, -(R - 10)}, k * 30.0f), 3.2f), solid(Color(1, 0.9f, 0.4f, 0.95f)), 1.2f);
    }
    const Vec2 b = C + Vec2(-2, 6);
    const float s = big ? 30.0f : 28.0f;
    // A white border, grown by 4 pixels, separates the dark bomb from the ball and has to be
    // painted first.
    c.fillInside(grow(bombIcon(b, s), 4.0f), solid(Color(1, 1, 1, 0.95f)), 1.2f);
    c.fillInside(bombIcon(b, s), [=](Vec2 p) {
        // The light is computed for the bomb's own centre and size, not for the ball, so it looks
        // like a small sphere of its own.
        const float l = Shading::light(p, b, s);
        return mix(Color::rgb8(20, 20, 28), Color::rgb8(90, 94, 110), l);
    }, 1.2f);
    // Fuse and spark.
    const Vec2 f0 = b + rotate({0, -s * 0.9f}, 40), f1 = f0 + Vec2(8, -10);
    c.fillInside(segment(f0, f1, 2.6f), solid(Color::rgb8(250, 230, 190)), 1.2f);
    c.fillInside(circle(f1, 7.0f), radial(f1, 7.0f, Color(1, 1, 0.8f, 1), Color(1, 0.6f, 0.1f, 0.2f)), 1.0f);
    c.fillInside(polygon(starPoints(f1, 9, 3, 4, 20)), solid(Color(1, 1, 0.85f, 1)), 1.0f);
    c.fillInside(ellipse(b + Vec2(-s * 0.3f, -s * 0.15f), s * 0.2f, s * 0.12f, -40), solid(Color(1, 1, 1, 0.6f)), 1.5f);
    c.fill(outline(circle(C, R - 2), 2.0f), darken(base, 0.55f));
    Shading::gloss(c, C, R, 0.8f);
    return c;
}

Sdf BubblePainter::flameShape(Vec2 c, float s) {
    return blend(circle(c + Vec2(0, s * 0.35f), s * 0.62f),
                 polygon({c + Vec2(s * 0.1f, -s * 1.15f), c + Vec2(s * 0.6f, s * 0.1f), c + Vec2(-s * 0.6f, s * 0.1f)}),
                 s * 0.35f);
}

Canvas BubblePainter::fireBubble() {
    Canvas c(kSize, kSize);
    Shading::sphere(c, C, R, Color::rgb8(250, 96, 20), 0.0f);
    const Vec2 f = C + Vec2(0, 4);
    c.fillInside(grow(flameShape(f, 30), 3), solid(Color(0.5f, 0.05f, 0, 0.35f)), 4.0f);
    c.fillInside(flameShape(f, 30), linear(f + Vec2(0, -34), f + Vec2(0, 30), Color::rgb8(255, 245, 140), Color::rgb8(255, 170, 30)), 1.2f);
    // The inner flame sits 10 pixels lower and is about half as large, so it stays inside the
    // outer one; its gradient starts close to its own tip, about 8 pixels above f.
    c.fillInside(flameShape(f + Vec2(0, 10), 16), linear(f + Vec2(0, -8), f + Vec2(0, 30), Color(1, 1, 1, 1), Color::rgb8(255, 240, 160)), 1.2f);
    c.fill(outline(circle(C, R - 2), 2.0f), Color::rgb8(140, 36, 6));
    Shading::gloss(c, C, R, 0.85f);
    return c;
}

// Corners are given for a size of 1 and scaled by s, in order round the outline; reordering them
// would make the edges cross. The bolt is 2 s tall, so 36 gives 72 pixels.
Sdf BubblePainter::boltShape(Vec2 c, float s) {
    return polygon({c + Vec2(0.25f, -1.0f) * s, c + Vec2(-0.45f, 0.12f) * s, c + Vec2(-0.02f, 0.12f) * s,
                    c + Vec2(-0.25f, 1.0f) * s, c + Vec2(0.48f, -0.18f) * s, c + Vec2(0.04f, -0.18f) * s});
}

Canvas BubblePainter::lightningBubble() {
    Canvas c(kSize, kSize);
    Shading::sphere(c, C, R, Color::rgb8(90, 70, 230), 0.0f);
    c.fillInside(circle(C, 34), radial(C, 34, Color(0.7f, 0.8f, 1.0f, 0.55f), Color(0.5f, 0.5f, 1, 0)), 1.0f);
    const Sdf bolt = boltShape(C, 36);
    c.fillInside(grow(bolt, 3.5f), solid(Color::rgb8(60, 30, 120)), 1.5f);
    c.fillInside(bolt, linear(C + Vec2(0, -36), C + Vec2(0, 36), Color::rgb8(255, 250, 170), Color::rgb8(255, 196, 20)), 1.2f);
    c.fill(outline(circle(C, R - 2), 2.0f), Color::rgb8(40, 26, 120));
    Shading::gloss(c, C, R, 0.85f);
    return c;
}

// The digit is made of two rings of radius 0.34 s, stacked so that they touch at its centre and
// form the middle bar. The boxes cut away the lower left quarter of the upper ring and the upper
// left quarter of the lower one, which opens the 3 to the left.
Sdf BubblePainter::plusThree(Vec2 c, float s) {
    const Vec2 pc = c + Vec2(-s * 0.62f, 0);
    const Sdf plus = unite(box(pc, {s * 0.36f, s * 0.11f}, s * 0.05f), box(pc, {s * 0.11f, s * 0.36f}, s * 0.05f));
    const Vec2 tc = c + Vec2(s * 0.45f, 0);
    const float rr = s * 0.34f, t = s * 0.105f;
    const Vec2 up = tc + Vec2(0, -rr), lo = tc + Vec2(0, rr);
    Sdf upper = subtract(outline(circle(up, rr), t), box(up + Vec2(-rr, rr * 0.55f), {rr, rr * 0.6f}));
    Sdf lower = subtract(outline(circle(lo, rr), t), box(lo + Vec2(-rr, -rr * 0.55f), {rr, rr * 0.6f}));
    return unite(plus, unite(upper, lower));
}

Canvas BubblePainter::plus3Bubble() {
    Canvas c(kSize, kSize);
    Shading::sphere(c, C, R, Color::rgb8(30, 176, 120), 0.0f);
    Shading::symbol(c, plusThree(C + Vec2(0, 3), 44), Color(1, 1, 1, 0.97f), 0.4f);
    c.fill(outline(circle(C, R - 2), 2.0f), Color::rgb8(10, 80, 50));
    Shading::gloss(c, C, R, 0.85f);
    return c;
}

Canvas BubblePainter::rainbowFlower() {
    Canvas c(kSize, kSize);
    // Seven petals in the seven ball colours around a golden heart.
    Canvas petals(kSize, kSize);
    for (int k = 0; k < 7; ++k) {
        const float a = -90.0f + k * 360.0f / 7.0f;
        const Vec2 pc = C + rotate({34, 0}, a);
        const Color col = colorOf(k + 1);
        petals.fill(ellipse(pc, 26, 17, a), [=](Vec2 p) {
            // 60 pixels is where a petal ends (34 to its centre plus a half length of 26), so the
            // colour runs from light at the heart to dark at the tip.
            const float t = clampf((p - C).length() / 60.0f, 0, 1);
            return mix(lighten(col, 0.35f), darken(col, 0.15f), t);
        }, 1.2f);
        petals.fill(outline(ellipse(pc, 26, 17, a), 0.9f), darken(col, 0.4f).withAlpha(0.8f), 1.2f);
        petals.fill(ellipse(pc + rotate({4, -5}, a), 10, 4, a), Color(1, 1, 1, 0.45f), 1.5f);
    }
    c.drawShadow(petals, {2, 4}, 4.0f, Color(0.1f, 0.05f, 0.1f, 0.35f));
    c.draw(petals, {0, 0});
    // Painted over the finished petals, so the ball of radius 20 hides their inner ends, which
    // begin 8 pixels from the centre.
    Shading::sphere(c, C, 20, Color::rgb8(255, 200, 40));
    // Little seeds on the heart.
    for (int k = 0; k < 6; ++k) c.fillInside(circle(C + rotate({0, -9}, k * 60.0f + 20), 1.8f), solid(Color::rgb8(200, 110, 10)), 1.0f);
    return c;
}

Canvas BubblePainter::bird() {
    Canvas c(96, 96);
    const Vec2 b{48, 52};
    const Color body = Color::rgb8(255, 210, 40);
    Canvas shape(96, 96);
    // Tail, body, belly, wing, tuft, beak, eye, cheek.
    shape.fill(polygon({b + Vec2(28, 0), b + Vec2(44, -12), b + Vec2(42, 8)}), Color::rgb8(240, 150, 20));
    shape.fill(circle(b, 32), [=](Vec2 p) { return mix(body, darken(body, 0.3f), 1 - Shading::light(p, b, 32)); });
    // The belly uses fillInside so that it cannot reach past the outline of the bird.
    shape.fillInside(ellipse(b + Vec2(-6, 14), 20, 14), solid(Color::rgb8(255, 246, 200)), 2);
    shape.fill(ellipse(b + Vec2(12, 6), 14, 9, -25), Color::rgb8(245, 170, 20));
    shape.fill(outline(ellipse(b + Vec2(12, 6), 14, 9, -25), 0.8f), Color::rgb8(200, 120, 10));
    shape.fill(ellipse(b + Vec2(-2, -34), 4, 9, -15), Color::rgb8(245, 170, 20));
    shape.fill(ellipse(b + Vec2(5, -33), 3, 7, 20), Color::rgb8(245, 170, 20));
    shape.fill(polygon({b + Vec2(-30, -4), b + Vec2(-44, 2), b + Vec2(-30, 8)}), Color::rgb8(255, 120, 40));
    shape.fill(circle(b + Vec2(-16, -8), 6.5f), Color::rgb8(40, 30, 30));
    shape.fill(circle(b + Vec2(-18, -10), 2.4f), Color(1, 1, 1, 1));
    shape.fill(ellipse(b + Vec2(-10, 6), 6, 4), Color(1, 0.45f, 0.4f, 0.55f), 2.0f);
    shape.fill(outline(circle(b, 32), 1.4f), Color::rgb8(200, 130, 10));
    Shading::gloss(shape, b, 32, 0.5f);
    c.drawShadow(shape, {1, 3}, 3.0f, Color(0, 0, 0, 0.3f));
    c.draw(shape, {0, 0});
    return c;
}

Canvas BubblePainter::targetBubble() {
    Canvas c(kSize, kSize);
    // A clear glass ball with the bird sitting inside.
    c.fill(circle(C, R), [](Vec2 p) {
        const float e = (p - C).length() / R;
        return mix(Color(0.7f, 0.9f, 1.0f, 0.35f), Color(0.55f, 0.8f, 1.0f, 0.8f), smoothstep(0.7f, 1.0f, e));
    }, 1.2f);
    // At 0.75 the bird is 72 pixels wide and its body centre (48, 52) lands at (36, 39). The
    // offset of (36, 38) therefore puts the body one pixel below the middle of the ball.
    c.draw(bird(), C - Vec2(36, 38), 0.75f);
    c.fill(outline(circle(C, R - 2), 2.5f), Color(1, 1, 1, 0.9f));
    c.fill(outline(circle(C, R - 5.5f), 1.0f), Color(0.3f, 0.6f, 0.9f, 0.6f));
    Shading::gloss(c, C, R, 1.0f);
    return c;
}

}  // namespace hp::art
