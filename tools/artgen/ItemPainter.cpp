/*
 * Paints the bullets, cannon parts, guide dots and particle sprites as layers of filled shapes,
 * back to front. Most solid objects are first painted on a bare canvas and then passed through
 * withShadow, which puts a shadow under the finished picture; glowing things and particles are
 * returned as they are. Colours come either from a ready gradient or from a lambda that works out
 * the shade at a point. The drawing uses no random numbers, so the same call paints the same
 * picture again.
 */
#include "ItemPainter.h"

#include "BubblePainter.h"
#include "Shading.h"

namespace hp::art {

namespace {
// Centre of the 128 x 128 canvases; pictures of other sizes set their own centre.
const Vec2 C{64, 64};
constexpr float R = BubblePainter::kRadius;

// Paints the shadow first and the art over it on a new canvas of the same size. The art must be
// complete by then, since the shadow is taken from it as a whole, and a shadow that reaches past
// the edge is cut, so objects near the border need a small offset.
Canvas withShadow(const Canvas& art, float blur = 3.0f, Vec2 off = {2, 4}) {
    Canvas c(art.width(), art.height());
    c.drawShadow(art, off, blur, Color(0.05f, 0.0f, 0.1f, 0.4f));
    c.draw(art, {0, 0});
    return c;
}
}  // namespace

// Every length is a multiple of s, so one routine serves radius 44 as well as 24. It paints
// straight onto the caller's canvas and adds no shadow; the caller does that once all its bombs
// are in place.
void ItemPainter::drawBomb(Canvas& c, Vec2 b, float s) {
    // Cap, body, fuse, spark.
    const Vec2 capAt = b + rotate({0, -s * 0.92f}, 35);
    // The cap reaches from 0.72 s to 1.12 s from the centre. It is painted before the body so that
    // the circle of radius s hides its inner part and the cap seems to grow out of the ball.
    c.fill(box(capAt, {s * 0.26f, s * 0.2f}, s * 0.05f, 35),
           linear(capAt + Vec2(-s * 0.3f, 0), capAt + Vec2(s * 0.3f, 0), Color::rgb8(170, 170, 180), Color::rgb8(70, 70, 84)), 1.2f);
    c.fill(circle(b, s), [=](Vec2 p) {
        const float l = Shading::light(p, b, s);
        Color col = mix(Color::rgb8(16, 16, 26), Color::rgb8(84, 88, 110), smoothstep(0.2f, 1.0f, l));
        return col;
    }, 1.2f);
    c.fillInside(ellipse(b + Vec2(-s * 0.35f, -s * 0.38f), s * 0.3f, s * 0.16f, -35), solid(Color(1, 1, 1, 0.55f)), 2.0f);
    c.fillInside(circle(b + Vec2(-s * 0.58f, -s * 0.05f), s * 0.07f), solid(Color(1, 1, 1, 0.7f)), 1.2f);
    // The fuse starts 1.10 s from the centre, just inside the end of the cap, so no gap shows. Its
    // two pieces share f1, where their round ends close the bend.
    const Vec2 f0 = capAt + rotate({0, -s * 0.18f}, 35);
    const Vec2 f1 = f0 + Vec2(s * 0.2f, -s * 0.2f), f2 = f1 + Vec2(s * 0.22f, -s * 0.05f);
    c.fill(segment(f0, f1, s * 0.07f), Color::rgb8(240, 220, 180));
    c.fill(segment(f1, f2, s * 0.07f), Color::rgb8(240, 220, 180));
    // The glow fades to zero alpha at its own radius, so the disc leaves no visible edge; the star
    // goes on top as the bright core.
    c.fill(circle(f2, s * 0.28f), radial(f2, s * 0.28f, Color(1, 0.95f, 0.6f, 0.9f), Color(1, 0.5f, 0.0f, 0.0f)), 1.0f);
    c.fill(polygon(starPoints(f2, s * 0.3f, s * 0.09f, 4, 10)), Color(1, 1, 0.85f, 1.0f), 1.0f);
}

Canvas ItemPainter::bomb() {
    Canvas art(128, 128);
    // The centre becomes (60, 72), so the body covers y 28 to 116 and the space above it is left
    // for cap, fuse and spark.
    drawBomb(art, C + Vec2(-4, 8), 44);
    return withShadow(art);
}

Canvas ItemPainter::tripleBomb() {
    Canvas art(128, 128);
    drawBomb(art, C + Vec2(-26, 22), 24);
    drawBomb(art, C + Vec2(26, 24), 24);
    // The upper bomb comes last and overlaps the two below. All three share one canvas, so they
    // cast a single shadow and none on each other.
    drawBomb(art, C + Vec2(-2, -12), 27);
    return withShadow(art);
}

Canvas ItemPainter::hammer() {
    Canvas art(128, 128);
    const float ang = -35.0f;
    // Offsets describe an upright hammer and are then turned by ang about the centre. The boxes
    // take the same angle, so a new part needs both the rotated position and ang or it will sit
    // askew.
    const Vec2 handleA = C + rotate({0, 54}, ang), handleB = C + rotate({0, -14}, ang);
    art.fill(segment(handleA, handleB, 7.5f), linear(handleA + Vec2(-8, 0), handleA + Vec2(8, 0), Color::rgb8(222, 150, 80), Color::rgb8(150, 84, 36)), 1.2f);
    // The grip covers the last 18 units of the handle, from 54 up to 36, and is 1.5 pixels thicker
    // on each side. The three ridges at 40, 45 and 50 lie within it.
    art.fill(segment(handleA, C + rotate({0, 36}, ang), 9.0f), Color::rgb8(200, 40, 40), 1.2f);  // grip
    for (int k = 0; k < 3; ++k)
        art.fill(segment(C + rotate({-9, 40 + k * 5.0f}, ang), C + rotate({9, 40 + k * 5.0f}, ang), 0.9f), Color::rgb8(120, 20, 20));
    const Vec2 head = C + rotate({0, -26}, ang);
    const Sdf headShape = box(head, {40, 19}, 5, ang);
    art.fill(headShape, [=](Vec2 p) {
        // Turning the point back by ang gives coordinates in the head's own frame, where q.y runs
        // from -19 to 19. The shade then goes from 0 at the upper face through 0.5 in the middle
        // to 1 at the lower face, whatever the tilt.
        const Vec2 q = rotate(p - head, -ang);
        return mix(Color::rgb8(220, 226, 236), Color::rgb8(96, 104, 120), clampf((q.y + 19) / 38, 0, 1));
    }, 1.2f);
    art.fill(box(head + rotate({-40, 0}, ang), {5, 21}, 3, ang), Color::rgb8(150, 158, 172), 1.2f);
    art.fill(box(head + rotate({40, 0}, ang), {5, 21}, 3, ang), Color::rgb8(150, 158, 172), 1.2f);
    art.fillInside(box(head + rotate({0, -12}, ang), {34, 3}, 2, ang), solid(Color(1, 1, 1, 0.7f)), 1.5f);
    art.fill(outline(headShape, 1.0f), Color::rgb8(60, 66, 80), 1.2f);
    return withShadow(art);
}

Canvas ItemPainter::dynamite() {
    Canvas art(128, 128);
    // Three red sticks tied with a band, a fuse from the middle one.
    const float xs[] = {-26, 0, 26};
    for (int k = 0; k < 3; ++k) {
        // The middle stick stands 6 pixels higher: the centres are at y 74, 68 and 74. Its top is
        // at y 28 and the fuse below starts at y 30, so moving the stick means moving f0 as well.
        const Vec2 s = C + Vec2(xs[k], 10 + (k == 1 ? -6 : 0));
        const Sdf stick = box(s, {12.5f, 40}, 6);
        art.fill(stick, linear(s + Vec2(-13, 0), s + Vec2(13, 0), Color::rgb8(255, 90, 70), Color::rgb8(170, 20, 20)), 1.2f);
        art.fillInside(box(s + Vec2(-5, 0), {2.5f, 36}, 2), solid(Color(1, 1, 1, 0.35f)), 1.5f);
        art.fill(ellipse(s + Vec2(0, -38), 11, 4), Color::rgb8(240, 200, 150), 1.2f);
        art.fill(outline(stick, 0.9f), Color::rgb8(110, 10, 10), 1.2f);
    }
    // The band follows the sticks so that it crosses in front of them. It reaches 42 pixels to
    // each side, past the outer sticks' edge at 38.5.
    art.fill(box(C + Vec2(0, 18), {42, 6}, 2), linear(C + Vec2(0, 12), C + Vec2(0, 24), Color::rgb8(250, 220, 120), Color::rgb8(190, 140, 40)), 1.2f);
    const Vec2 f0 = C + Vec2(0, -34), f1 = C + Vec2(10, -48), f2 = C + Vec2(24, -52);
    art.fill(segment(f0, f1, 2.6f), Color::rgb8(90, 70, 50));
    art.fill(segment(f1, f2, 2.6f), Color::rgb8(90, 70, 50));
    art.fill(circle(f2, 11), radial(f2, 11, Color(1, 0.95f, 0.6f, 1), Color(1, 0.5f, 0, 0)), 1.0f);
    art.fill(polygon(starPoints(f2, 12, 3.5f, 4, 10)), Color(1, 1, 0.85f, 1), 1.0f);
    return withShadow(art);
}

Canvas ItemPainter::rainbow() {
    Canvas c(128, 128);
    // A ball striped with the seven colours, as one glossy sphere.
    c.fill(circle(C, R), [](Vec2 p) {
        const Vec2 q = rotate(p - C, 30) / R;
        // Inside the ball q.y lies between -1 and 1, which the formula maps to 0 to 7. For example
        // q.y = 0 gives 3.5, band 3, colour 4. The clamp matters at the rim, where q.y = 1 gives 7
        // and soft edge points may lie slightly outside; both would index past the table.
        const int band = std::clamp(static_cast<int>((q.y + 1.0f) * 3.5f), 0, 6);
        // Stripe order from one side to the other. Each colour value from 1 to 7 appears once.
        static const int order[] = {1, 6, 3, 4, 5, 2, 7};
        Color col = BubblePainter::colorOf(order[band]);
        const float l = Shading::light(p, C, R);
        col = mix(darken(col, 0.4f), col, smoothstep(0.05f, 0.6f, l));
        return mix(col, lighten(col, 0.3f), smoothstep(0.75f, 1.0f, l));
    }, 1.2f);
    c.fill(outline(circle(C, R - 1.5f), 1.8f), Color(0.15f, 0.1f, 0.2f, 0.8f));
    Shading::gloss(c, C, R, 1.0f);
    Shading::symbol(c, polygon(starPoints(C + Vec2(0, 3), 20, 9, 5)), Color(1, 1, 1, 0.95f), 0.35f);
    return c;
}

Canvas ItemPainter::shuriken() {
    Canvas art(128, 128);
    std::vector<Vec2> pts;
    // Each blade adds three points: the tip at radius 56, then two notch points at radius 14 and
    // 16, 25 and 45 degrees further on. The next tip follows at 90 degrees. The uneven notch gives
    // the blades their slant.
    for (int k = 0; k < 4; ++k) {
        const float a = k * 90.0f - 90.0f;
        pts.push_back(C + rotate({56, 0}, a));
        pts.push_back(C + rotate({14, 0}, a + 45.0f - 20.0f));
        pts.push_back(C + rotate({16, 0}, a + 45.0f));
    }
    const Sdf star = polygon(pts);
    art.fill(star, [](Vec2 p) {
        const Vec2 q = p - C;
        // Each blade: light on one side of its ridge, dark on the other.
        const float a = std::atan2(q.y, q.x) * kRad2Deg + 90.0f;
        // fmod keeps the sign of its input, so the first result can be negative; adding 90 and
        // reducing again brings it into 0 to 90. An angle of -30 becomes 60. The value is the
        // angle past the last tip: the first 30 degrees are light, the other 60 dark.
        const float side = std::fmod(std::fmod(a, 90.0f) + 90.0f, 90.0f);
        return side < 30.0f ? Color::rgb8(225, 232, 242) : Color::rgb8(120, 130, 148);
    }, 1.2f);
    art.fill(outline(star, 1.2f), Color::rgb8(50, 56, 70), 1.2f);
    art.fill(circle(C, 11), Color::rgb8(60, 66, 80), 1.2f);
    art.fill(circle(C, 5), Color::rgb8(200, 206, 216), 1.2f);
    return withShadow(art);
}

Canvas ItemPainter::lightBullet() {
    Canvas c(128, 128);
    // A glowing orb with soft rays.
    c.fill(circle(C, 62), [](Vec2 p) {
        const Vec2 q = p - C;
        const float r = q.length() / 62.0f;
        const float a = std::atan2(q.y, q.x);
        const float rays = 0.5f + 0.5f * std::cos(a * 8.0f);
        // Eight rays come from cos(a * 8). At the centre the alpha is 0.75 along a ray and 0.35
        // between two, and it falls to 0 at radius 62. The sphere of radius 44 is painted over
        // this, so the rays show mainly in the ring outside it.
        const float glow = (1.0f - smoothstep(0.0f, 1.0f, r)) * (0.35f + 0.4f * rays);
        return Color(1.0f, 0.95f, 0.6f, glow);
    }, 1.0f);
    Shading::sphere(c, C, 44, Color::rgb8(255, 226, 90), 0.8f);
    c.fill(circle(C, 26), radial(C, 26, Color(1, 1, 1, 0.95f), Color(1, 1, 0.9f, 0.0f)), 1.0f);
    c.fill(polygon(starPoints(C, 22, 6, 4, -90)), Color(1, 1, 1, 0.9f), 1.2f);
    return c;
}

Canvas ItemPainter::blade() {
    Canvas art(128, 128);
    std::vector<Vec2> pts;
    const int teeth = 12;
    // Twelve teeth take 30 degrees each. The last point of a tooth, at radius 46, has the same
    // angle as the next tip at radius 60, which makes that edge run straight outwards like a
    // saw's. With another number of teeth, the 22 and 30 below must change too.
    for (int k = 0; k < teeth; ++k) {
        const float a = k * 360.0f / teeth;
        pts.push_back(C + rotate({60, 0}, a));
        pts.push_back(C + rotate({44, 0}, a + 22.0f));
        pts.push_back(C + rotate({46, 0}, a + 30.0f));
    }
    const Sdf saw = polygon(pts);
    art.fill(saw, [](Vec2 p) {
        const float l = Shading::light(p, C, 60);
        return mix(Color::rgb8(110, 120, 136), Color::rgb8(236, 240, 248), l);
    }, 1.2f);
    art.fill(outline(saw, 1.0f), Color::rgb8(60, 64, 76), 1.2f);
    // Hot orange ring and hub: it is the fire bubble's blade.
    art.fill(outline(circle(C, 30), 5), Color::rgb8(255, 120, 30), 1.2f);
    art.fill(circle(C, 16), radial(C + Vec2(-4, -4), 18, Color::rgb8(255, 220, 120), Color::rgb8(220, 80, 10)), 1.2f);
    for (int k = 0; k < 3; ++k)
        art.fill(segment(C + rotate({18, 0}, k * 120.0f), C + rotate({40, 0}, k * 120.0f + 30), 2.0f), Color(1, 1, 1, 0.5f));
    art.fill(circle(C, 5), Color::rgb8(80, 30, 10), 1.2f);
    // The tips reach radius 60 of 64, leaving 4 pixels to the border, so the shadow here is
    // shifted and blurred less than the default.
    return withShadow(art, 2.0f, {1, 2});
}

Canvas ItemPainter::lightningBolt() {
    Canvas art(512, 96);
    // A jagged bolt from edge to edge, fixed zigzag (the same every run), in a soft glow.
    const float ys[] = {48, 30, 62, 26, 58, 40, 70, 32, 52, 24, 60, 44, 48};
    const int n = int(sizeof(ys) / sizeof(ys[0]));
    // The first segment is made outside the loop because unite needs a shape to start from.
    // Thirteen heights give twelve segments of about 42.7 pixels, and the loop adds the other
    // eleven. The first and last heights are both 48, so copies set side by side join.
    Sdf bolt = segment({0, ys[0]}, {512.0f / (n - 1), ys[1]}, 4.5f);
    Sdf core = segment({0, ys[0]}, {512.0f / (n - 1), ys[1]}, 1.8f);
    for (int k = 1; k + 1 < n; ++k) {
        const Vec2 a{512.0f * k / (n - 1), ys[k]}, b{512.0f * (k + 1) / (n - 1), ys[k + 1]};
        bolt = unite(bolt, segment(a, b, 4.5f));
        core = unite(core, segment(a, b, 1.8f));
    }
    // Two thin branches.
    bolt = unite(bolt, segment({512.0f * 3 / (n - 1), ys[3]}, {512.0f * 3 / (n - 1) + 28, 8}, 2.0f));
    // The branches start at corners 3 and 8 of the zigzag, so they stay attached if the heights
    // change. They join bolt but not core and therefore have no white centre.
    bolt = unite(bolt, segment({512.0f * 8 / (n - 1), ys[8]}, {512.0f * 8 / (n - 1) + 24, 88}, 2.0f));
    // The widest and faintest glow goes first and the narrow layers follow; reversed, the haze
    // would veil the bright bolt.
    art.fill(grow(bolt, 14), Color(0.55f, 0.75f, 1.0f, 0.28f), 14.0f);
    art.fill(grow(bolt, 5), Color(0.7f, 0.85f, 1.0f, 0.6f), 5.0f);
    art.fill(bolt, Color::rgb8(200, 230, 255), 1.2f);
    art.fill(core, Color(1, 1, 1, 1), 1.0f);
    return art;
}

Canvas ItemPainter::cannonBase() {
    Canvas art(256, 192);
    const Vec2 c{128, 120};
    // A rounded dome on a wooden-gold plinth.
    art.fill(box({128, 166}, {118, 22}, 14), linear({128, 144}, {128, 188}, Color::rgb8(120, 80, 200), Color::rgb8(64, 36, 130)), 1.2f);
    art.fill(box({128, 150}, {110, 4}, 2), Color(1, 1, 1, 0.25f), 1.5f);
    // The box cuts the ellipse off at y 156. The plinth's top is at y 144 and the gold band covers
    // y 139 to 157, so the cut edge stays hidden behind the band.
    art.fill(intersect(ellipse(c, 96, 84), box({128, 96}, {120, 60})), [=](Vec2 p) {
        const float l = Shading::light(p, c, 96);
        return mix(Color::rgb8(70, 90, 200), Color::rgb8(150, 190, 255), smoothstep(0.1f, 0.95f, l));
    }, 1.2f);
    // Repeats the shape of the dome fill above; the two must change together or the outline will
    // leave the dome.
    art.fill(outline(intersect(ellipse(c, 96, 84), box({128, 96}, {120, 60})), 1.5f), Color::rgb8(30, 40, 110), 1.2f);
    // Gold band with studs.
    art.fill(box({128, 148}, {100, 9}, 4), linear({128, 139}, {128, 157}, Color::rgb8(255, 230, 120), Color::rgb8(200, 140, 30)), 1.2f);
    // Nine studs from x 40 to x 216, inside the band's span of 28 to 228.
    for (int k = -4; k <= 4; ++k) art.fill(circle({128.0f + k * 22.0f, 148}, 3.5f), Color::rgb8(255, 250, 210), 1.2f);
    // Hole for the barrel.
    art.fill(ellipse({128, 58}, 34, 12), Color::rgb8(30, 30, 60), 1.2f);
    art.fill(ellipse({96, 80}, 30, 14, -25), Color(1, 1, 1, 0.35f), 3.0f);
    return withShadow(art, 4.0f, {0, 5});
}

Canvas ItemPainter::cannonBarrel() {
    Canvas art(112, 176);
    // A tapered tube, muzzle at the top, lit from the left.
    const Sdf tube = polygon({{30, 20}, {82, 20}, {90, 170}, {22, 170}});
    art.fill(grow(tube, -2), [](Vec2 p) {
        const float t = clampf((p.x - 20) / 72.0f, 0, 1);
        // The light is strongest at t = 0.35, near x 45, and falls off to both sides: about 0.44
        // at x 20 and slightly below zero at x 92, where the clamp holds it at the darkest colour.
        const float l = 1.0f - std::fabs(t - 0.35f) * 1.6f;
        return mix(Color::rgb8(60, 40, 150), Color::rgb8(170, 150, 255), clampf(l, 0, 1));
    }, 1.2f);
    art.fill(outline(grow(tube, -2), 1.4f), Color::rgb8(30, 20, 90), 1.2f);
    // Gold rings and the muzzle rim.
    for (float y : {70.0f, 120.0f}) {
        // The tube's half width grows by 8 over its 150 pixels of height, and the rings follow the
        // same slope: about 32.7 at y 70 and 35.3 at y 120, plus 4 so that they stand out from the
        // tube.
        const float hw = 30 + (y - 20) / 150.0f * 8;
        art.fill(box({56, y}, {hw + 4, 6}, 3), linear({56, y - 6}, {56, y + 6}, Color::rgb8(255, 232, 130), Color::rgb8(196, 136, 30)), 1.2f);
    }
    art.fill(box({56, 22}, {36, 10}, 5), linear({56, 12}, {56, 32}, Color::rgb8(255, 236, 140), Color::rgb8(200, 140, 30)), 1.2f);
    art.fill(ellipse({56, 19}, 26, 6), Color::rgb8(36, 20, 70), 1.2f);
    art.fill(box({40, 95}, {4, 60}, 4), Color(1, 1, 1, 0.3f), 3.0f);
    return withShadow(art, 3.0f, {2, 3});
}

// The dot with its rim is about 28 pixels wide in a 64 pixel tile, so the empty rest of the tile
// forms the gap when the picture repeats. The white rim separates the dot from a ground of similar
// colour.
Canvas ItemPainter::guideDot(Color color) {
    Canvas c(64, 64);
    const Vec2 d{32, 32};
    c.fill(circle(d, 17), Color(0, 0, 0, 0.18f), 6.0f);
    c.fill(circle(d, 13), radial(d + Vec2(-3, -3), 15, lighten(color, 0.55f), color), 1.2f);
    c.fill(outline(circle(d, 13), 1.3f), Color(1, 1, 1, 0.95f), 1.2f);
    return c;
}

Canvas ItemPainter::hexHighlight() {
    Canvas c(128, 128);
    // The hexagon is drawn in by 3 pixels so that the line, and part of the glow, have room inside
    // the cell.
    const Sdf hex = grow(polygon(regularPoints(C, 54, 6, -90)), -3);
    c.fill(hex, Color(1, 1, 1, 0.22f), 1.2f);
    c.fill(outline(hex, 6), Color(1, 0.95f, 0.6f, 0.35f), 8.0f);
    c.fill(outline(hex, 2.2f), Color(1, 1, 0.85f, 1.0f), 1.2f);
    return c;
}

Canvas ItemPainter::particleDot() {
    Canvas c(64, 64);
    c.fill(circle({32, 32}, 31), [](Vec2 p) {
        const float t = (p - Vec2(32, 32)).length() / 31.0f;
        // Alpha is 1 at the centre, about 0.29 at half the radius and 0 at the rim. The clamp is
        // needed because a point just outside the circle would give a negative base, and pow with
        // a fractional exponent returns NaN for that.
        return Color(1, 1, 1, std::pow(1.0f - clampf(t, 0, 1), 1.8f));
    }, 1.0f);
    return c;
}

Canvas ItemPainter::particleStar() {
    Canvas c(64, 64);
    const Vec2 s{32, 33};
    c.fill(circle(s, 30), radial(s, 30, Color(1, 1, 1, 0.45f), Color(1, 1, 1, 0)), 1.0f);
    c.fill(grow(polygon(starPoints(s, 26, 11, 5)), 1.5f), Color(1, 1, 1, 1), 2.0f);
    return c;
}

Canvas ItemPainter::particleConfetti() {
    Canvas c(32, 20);
    // The shading is neutral grey, so a tint colours the piece and its darker side remains
    // visible.
    c.fill(box({16, 10}, {14, 8}, 2), linear({2, 2}, {30, 18}, Color(1, 1, 1, 1), Color(0.78f, 0.78f, 0.78f, 1)), 1.2f);
    c.fill(box({16, 6}, {12, 1.5f}, 1), Color(1, 1, 1, 0.9f), 1.2f);
    return c;
}

Canvas ItemPainter::particleSpark() {
    Canvas c(64, 16);
    c.fill(ellipse({32, 8}, 30, 6.5f), [](Vec2 p) {
        const float t = std::fabs(p.x - 32) / 30.0f, v = std::fabs(p.y - 8) / 6.5f;
        // The alpha is a product of two curves, so it fades along and across the streak: 1 in the
        // middle, 0.75 halfway to a tip, 0 at the tip.
        return Color(1, 1, 1, (1.0f - t * t) * (1.0f - v * v));
    }, 1.0f);
    return c;
}

Canvas ItemPainter::particleRing() {
    Canvas c(64, 64);
    c.fill(outline(circle({32, 32}, 26), 3.5f), Color(1, 1, 1, 1), 3.0f);
    return c;
}

Canvas ItemPainter::particlePetal() {
    Canvas c(48, 32);
    c.fill(ellipse({24, 16}, 21, 12), radial({18, 12}, 24, Color(1, 1, 1, 1), Color(0.8f, 0.8f, 0.8f, 1)), 1.2f);
    c.fill(segment({8, 16}, {36, 16}, 0.8f), Color(0.7f, 0.7f, 0.7f, 0.8f));
    return c;
}

Canvas ItemPainter::particleShard() {
    Canvas c(40, 40);
    const Sdf shard = polygon({{6, 10}, {26, 4}, {36, 22}, {20, 36}, {8, 26}});
    c.fill(shard, linear({6, 4}, {34, 36}, Color(1, 1, 1, 1), Color(0.7f, 0.7f, 0.7f, 1)), 1.2f);
    // This triangle shares two corners with the shard and reads as a facet that catches the light.
    c.fill(polygon({{6, 10}, {26, 4}, {18, 18}}), Color(1, 1, 1, 0.6f), 1.2f);
    c.fill(outline(shard, 0.8f), Color(0.5f, 0.5f, 0.5f, 0.8f), 1.2f);
    return c;
}

Canvas ItemPainter::particleSmoke() {
    Canvas c(64, 64);
    // The circles are united before filling. Filled one by one, the translucent white would add up
    // where they overlap and show their outlines.
    const Sdf puff = unite(unite(circle({26, 36}, 17), circle({40, 34}, 15)), circle({32, 22}, 15));
    c.fill(puff, Color(1, 1, 1, 0.85f), 8.0f);
    c.blur(3.0f);
    return c;
}

}  // namespace hp::art
