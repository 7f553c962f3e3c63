#include "MonkeyPainter.h"

#include <cmath>

#include "Shading.h"

namespace hp::art {

namespace {
const Color kFur = Color::rgb8(150, 92, 48);
const Color kSkin = Color::rgb8(247, 212, 164);
const Color kLine = Color::rgb8(78, 44, 20);
const Color kPink = Color::rgb8(255, 150, 150);

void furShape(Canvas& c, const Sdf& s, Vec2 center, float radius, Color base) {
    Shading::fur(c, s, center, radius, base, {kLine, 0.25f, 0.18f});
}
Paint skin(Vec2 center, float radius) { return radial(center, radius, lighten(kSkin, 0.25f), darken(kSkin, 0.08f)); }
}  // namespace

Canvas MonkeyPainter::body() {
    Canvas c(120, 132);
    const Vec2 m{60, 74};
    const Sdf torso = blend(ellipse(m + Vec2(0, 10), 50, 50), ellipse(m + Vec2(0, -34), 32, 26), 16);
    furShape(c, torso, m, 64, kFur);
    c.fillInside(ellipse(m + Vec2(0, 18), 32, 36), skin(m + Vec2(-6, 8), 44), 1.5f);
    c.fillInside(ellipse(m + Vec2(0, 22), 4, 3), solid(darken(kSkin, 0.3f)), 1.2f);  // belly button
    c.fillInside(ellipse(m + Vec2(-14, -6), 9, 5, -30), solid(Color(1, 1, 1, 0.35f)), 3.0f);
    return c;
}

Canvas MonkeyPainter::head() {
    Canvas c(176, 156);
    const Vec2 h{88, 80};
    const Sdf skull = blend(circle(h + Vec2(0, -4), 68), ellipse(h + Vec2(0, 30), 60, 40), 12);
    furShape(c, skull, h + Vec2(0, -14), 82, kFur);
    // The face: two rounds about the eyes melting into a wide muzzle.
    const Sdf face = blend(blend(circle(h + Vec2(-24, -10), 30), circle(h + Vec2(24, -10), 30), 10),
                           ellipse(h + Vec2(0, 34), 50, 34), 14);
    c.fillInside(grow(face, 2.0f), solid(darken(kFur, 0.35f)), 1.5f);
    c.fillInside(face, skin(h + Vec2(-10, 6), 70), 1.5f);
    // Cheeks, nostrils, a wide smile with a tongue.
    c.fillInside(ellipse(h + Vec2(-44, 30), 12, 8), solid(kPink.withAlpha(0.55f)), 4.0f);
    c.fillInside(ellipse(h + Vec2(44, 30), 12, 8), solid(kPink.withAlpha(0.55f)), 4.0f);
    c.fillInside(ellipse(h + Vec2(-7, 16), 3.5f, 2.5f), solid(kLine), 1.2f);
    c.fillInside(ellipse(h + Vec2(7, 16), 3.5f, 2.5f), solid(kLine), 1.2f);
    const Sdf mouth = intersect(ellipse(h + Vec2(0, 36), 24, 16), box(h + Vec2(0, 46), {26, 12}));
    c.fillInside(mouth, solid(Color::rgb8(120, 30, 30)), 1.2f);
    c.fillInside(intersect(mouth, ellipse(h + Vec2(0, 50), 12, 8)), solid(Color::rgb8(240, 110, 120)), 1.2f);
    c.fillInside(intersect(outline(ellipse(h + Vec2(0, 36), 24, 16), 1.6f), box(h + Vec2(0, 46), {27, 12})),
                 solid(kLine), 1.2f);
    // A tuft on top and the shine of the fur.
    c.fill(grow(polygon({h + Vec2(-10, -66), h + Vec2(0, -86), h + Vec2(4, -68)}), 3.0f), kLine, 1.2f);
    c.fill(polygon({h + Vec2(-10, -66), h + Vec2(0, -86), h + Vec2(4, -68)}), kFur, 1.2f);
    c.fillInside(ellipse(h + Vec2(-34, -46), 16, 8, -30), solid(Color(1, 1, 1, 0.25f)), 4.0f);
    return c;
}

Canvas MonkeyPainter::ear() {
    Canvas c(60, 60);
    const Vec2 e{30, 30};
    furShape(c, circle(e, 25), e, 26, kFur);
    c.fillInside(circle(e + Vec2(1, 1), 15), skin(e, 16), 1.5f);
    c.fillInside(circle(e + Vec2(2, 2), 8), solid(kPink.withAlpha(0.5f)), 3.0f);
    return c;
}

Canvas MonkeyPainter::arm() {
    Canvas c(36, 84);
    const Sdf limb = segment({18, 12}, {18, 64}, 11);
    furShape(c, limb, {18, 30}, 40, kFur);
    c.fillInside(circle({18, 68}, 12), skin({15, 64}, 14), 1.5f);
    for (int k = -1; k <= 1; ++k) c.fillInside(segment({18.0f + k * 6, 74}, {18.0f + k * 6, 78}, 0.9f), solid(kLine), 1.0f);
    return c;
}

Canvas MonkeyPainter::foot() {
    Canvas c(64, 36);
    const Sdf f = blend(ellipse({34, 20}, 24, 12), ellipse({12, 16}, 8, 7), 6);
    c.fill(grow(f, 3.0f), kLine, 1.2f);
    c.fill(f, linear({32, 8}, {32, 34}, lighten(kSkin, 0.15f), darken(kSkin, 0.15f)), 1.2f);
    for (int k = 0; k < 3; ++k) c.fill(circle({38.0f + k * 8, 12}, 2.4f), darken(kSkin, 0.25f), 1.2f);
    return c;
}

Canvas MonkeyPainter::tail() {
    Canvas c(96, 120);
    // From the root at the bottom left up and over into a curl at the top right.
    Sdf s = segment({10, 110}, {26, 78}, 7);
    s = unite(s, segment({26, 78}, {34, 46}, 7));
    s = unite(s, segment({34, 46}, {52, 22}, 7));
    s = unite(s, intersect(outline(circle({68, 36}, 20), 7), subtract(box({68, 36}, {30, 30}), box({46, 50}, {8, 14}))));
    furShape(c, s, {40, 50}, 70, kFur);
    return c;
}

Canvas MonkeyPainter::glow() {
    Canvas c(128, 128);
    c.fill(circle({64, 64}, 63), [](Vec2 p) {
        const float t = clampf((p - Vec2(64, 64)).length() / 63.0f, 0, 1);
        return Color(1, 1, 1, std::pow(1.0f - t * t, 1.4f));
    }, 1.0f);
    return c;
}

}  // namespace hp::art
