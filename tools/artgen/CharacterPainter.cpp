/*
 * Paints each hamster part on a canvas of its own, with fixed pixel coordinates whose y grows
 * downwards. The furry parts build one outline from simple shapes, pass it through furShape for a
 * common coat and line, and then get their details on top; the eyes and the foot use flat fills
 * instead. Later fills cover earlier ones, so the order of the calls is the order of the layers.
 */
#include "CharacterPainter.h"

#include "Shading.h"

namespace hp::art {

namespace {
const Color kFur = Color::rgb8(236, 152, 72);
const Color kFurDark = Color::rgb8(196, 108, 44);
const Color kCream = Color::rgb8(255, 238, 210);
const Color kPink = Color::rgb8(255, 156, 168);
const Color kLine = Color::rgb8(120, 62, 28);

// Fixes the line colour and the two shading amounts in one place, so that body, head, ear and arm
// still match when they are put together.
void furShape(Canvas& c, const Sdf& s, Vec2 center, float radius, Color base) {
    Shading::fur(c, s, center, radius, base, {kLine, 0.22f, 0.12f});
}
}  // namespace

Canvas CharacterPainter::body() {
    Canvas c(128, 144);
    const Vec2 m{64, 80};
    // The lower ellipse ends at y = 80 + 8 + 56 = 144, exactly the canvas height, so the hips
    // touch the bottom edge. Moving m or enlarging that ellipse would cut the body off.
    const Sdf torso = blend(ellipse(m + Vec2(0, 8), 54, 56), ellipse(m + Vec2(0, -36), 38, 30), 18);
    furShape(c, torso, m, 70, kFur);
    c.fillInside(ellipse(m + Vec2(0, 16), 36, 42), radial(m + Vec2(-6, 6), 46, kCream, darken(kCream, 0.08f)), 1.5f);
    c.fillInside(ellipse(m + Vec2(-12, -4), 10, 6, -30), solid(Color(1, 1, 1, 0.4f)), 3.0f);
    return c;
}

Canvas CharacterPainter::head() {
    Canvas c(168, 144);
    const Vec2 h{84, 74};
    const Sdf skull = blend(ellipse(h, 72, 60), ellipse(h + Vec2(0, 26), 62, 38), 14);
    furShape(c, skull, h + Vec2(0, -10), 80, kFur);
    // Cream face, muzzle, cheeks, nose and a small smile with teeth.
    c.fillInside(blend(ellipse(h + Vec2(0, 26), 50, 32), ellipse(h + Vec2(0, -6), 22, 30), 16),
                 radial(h + Vec2(-8, 10), 60, kCream, darken(kCream, 0.06f)), 2.0f);
    c.fillInside(ellipse(h + Vec2(-46, 24), 15, 10), solid(kPink.withAlpha(0.7f)), 4.0f);
    c.fillInside(ellipse(h + Vec2(46, 24), 15, 10), solid(kPink.withAlpha(0.7f)), 4.0f);
    c.fillInside(ellipse(h + Vec2(0, 14), 9, 6.5f), solid(Color::rgb8(230, 90, 110)), 1.2f);
    c.fillInside(ellipse(h + Vec2(-2, 12), 3, 2), solid(Color(1, 1, 1, 0.7f)), 1.2f);
    // The box spans y 96 to 108 and keeps only the lower arc of a ring centred at y 90 with radius
    // 14, which leaves a smile ending at about y 104.
    const Sdf smile = intersect(outline(circle(h + Vec2(0, 16), 14), 1.6f), box(h + Vec2(0, 28), {12, 6}));
    c.fillInside(smile, solid(kLine), 1.2f);
    c.fillInside(box(h + Vec2(0, 33), {5, 3.5f}, 1.2f), solid(Color(1, 1, 1, 1)), 1.2f);
    // A thin grey line down the middle splits the white box into two teeth.
    c.fillInside(segment(h + Vec2(0, 30), h + Vec2(0, 36), 0.5f), solid(Color(0.7f, 0.7f, 0.7f, 1)), 1.0f);
    // Brow tuft.
    c.fillInside(ellipse(h + Vec2(0, -52), 14, 8), solid(kFurDark.withAlpha(0.6f)), 3.0f);
    c.fillInside(ellipse(h + Vec2(-28, -34), 18, 9, -20), solid(Color(1, 1, 1, 0.25f)), 4.0f);
    return c;
}

Canvas CharacterPainter::ear() {
    Canvas c(56, 56);
    const Vec2 e{28, 28};
    furShape(c, circle(e, 23), e, 24, kFur);
    c.fillInside(circle(e + Vec2(1, 2), 14), radial(e, 15, lighten(kPink, 0.3f), kPink), 1.5f);
    return c;
}

Canvas CharacterPainter::eye() {
    Canvas c(32, 36);
    const Vec2 e{16, 18};
    c.fill(ellipse(e, 12, 15), Color::rgb8(36, 24, 24), 1.2f);
    c.fill(circle(e + Vec2(-4, -6), 4.2f), Color(1, 1, 1, 1), 1.2f);
    c.fill(circle(e + Vec2(4, 6), 2.0f), Color(1, 1, 1, 0.8f), 1.2f);
    return c;
}

Canvas CharacterPainter::eyeClosed() {
    Canvas c(32, 36);
    // The same trick as the smile: the box starts at y 14, below the ring's centre at y 12, so
    // only the lower arc remains. The canvas has the size of eye(), so the two can be swapped in
    // place.
    const Sdf lid = intersect(outline(circle({16, 12}, 11), 2.2f), box({16, 22}, {14, 8}));
    c.fill(lid, Color::rgb8(36, 24, 24), 1.2f);
    return c;
}

Canvas CharacterPainter::arm() {
    Canvas c(40, 72);
    // With radius 13 the round ends reach from y 1 to y 67, just inside the 72 pixels of height.
    const Sdf limb = segment({20, 14}, {20, 54}, 13);
    furShape(c, limb, {20, 30}, 36, kFur);
    c.fillInside(circle({20, 56}, 12), radial({17, 53}, 14, kCream, darken(kCream, 0.1f)), 1.5f);
    for (int k = -1; k <= 1; ++k) c.fillInside(segment({20.0f + k * 6, 62}, {20.0f + k * 6, 66}, 0.9f), solid(kLine), 1.0f);
    return c;
}

Canvas CharacterPainter::foot() {
    Canvas c(60, 36);
    const Sdf f = ellipse({30, 20}, 25, 13);
    // The outline is a copy grown by 3 pixels and painted first; the foot then covers all but its
    // rim. In the other order the line colour would hide the foot.
    c.fill(grow(f, 3.0f), kLine, 1.2f);
    c.fill(f, linear({30, 8}, {30, 34}, kCream, darken(kCream, 0.15f)), 1.2f);
    c.fill(ellipse({30, 24}, 8, 5), kPink, 1.2f);
    for (int k = -1; k <= 1; ++k) c.fill(circle({30.0f + k * 9, 14}, 2.6f), kPink, 1.2f);
    return c;
}

}  // namespace hp::art
