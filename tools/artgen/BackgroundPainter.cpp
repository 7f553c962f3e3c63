/*
 * Paints four background pictures, each built up in layers on a canvas of fixed size: a vertical
 * gradient first, then light, blurred discs, clouds and hills. Later layers cover earlier ones, so
 * the order of the calls decides what lies in front. Shapes are distance functions, negative
 * inside, filled with a colour or a gradient and a soft edge. Random places come from a generator
 * with a fixed seed for each use, so adding, removing or reordering a draw shifts what follows it
 * in that loop.
 */
#include "BackgroundPainter.h"

namespace hp::art {

namespace {
constexpr float W = BackgroundPainter::kWidth, H = BackgroundPainter::kHeight;

// A small deterministic generator so that the pictures are the same on every run.
struct Lcg {
    unsigned s;
    // The product wraps around, which is well defined for unsigned numbers. The low 8 bits are
    // dropped and the next 24 divided by 2^24, so the result is at least 0 and always below 1; 24
    // bits fit a float exactly.
    float next() { s = s * 1664525u + 1013904223u; return static_cast<float>((s >> 8) & 0xFFFFFF) / 16777216.0f; }
};

// Needs at least one stop, with positions rising from 0 at the top to 1 at the bottom. The
// constant distance of -1000 counts as inside everywhere, so the whole canvas is filled. Beyond
// the last stop its colour goes on.
void verticalGradient(Canvas& c, std::initializer_list<std::pair<float, Color>> stops) {
    const std::vector<std::pair<float, Color>> v(stops);
    c.fill([](Vec2) { return -1000.0f; }, [v](Vec2 p) {
        const float t = p.y / H;
        for (size_t i = 1; i < v.size(); ++i)
            if (t <= v[i].first) return mix(v[i - 1].second, v[i].second, smoothstep(v[i - 1].first, v[i].first, t));
        return v.back().second;
    });
}
}  // namespace

// Draws one cloud whose measures all grow with s. The parts are joined into one shape on a layer
// of their own, so overlaps do not add up their alpha and the blur leaves the background alone.
void BackgroundPainter::cloud(Canvas& c, Vec2 at, float s, float alpha) {
    Canvas layer(static_cast<int>(s * 3.2f), static_cast<int>(s * 1.7f));
    const Vec2 o{s * 1.6f, s * 1.0f};
    Sdf shape = box(o + Vec2(0, s * 0.22f), {s * 1.15f, s * 0.3f}, s * 0.3f);
    shape = unite(shape, circle(o + Vec2(-s * 0.55f, 0), s * 0.42f));
    shape = unite(shape, circle(o + Vec2(s * 0.05f, -s * 0.22f), s * 0.58f));
    shape = unite(shape, circle(o + Vec2(s * 0.62f, 0.02f * s), s * 0.4f));
    layer.fill(shape, linear(o + Vec2(0, -s * 0.8f), o + Vec2(0, s * 0.55f), Color(1, 1, 1, alpha),
                             Color(0.9f, 0.94f, 1.0f, alpha * 0.85f)), 3.0f);
    layer.blur(2.0f);
    // The point o inside the layer lands on the given position. With s = 80 the layer is 256 by
    // 136 and o is (128, 80), so a cloud at (150, 230) has its corner at (22, 150).
    c.draw(layer, at - o);
}

void BackgroundPainter::hills(Canvas& c, float baseY, float amp, float phase, Color top, Color bottom) {
    c.fill([=](Vec2 p) {
        // The weights 0.6 and 0.4 add up to 1, so the ridge stays within amp of baseY: 1180 and 40
        // give heights from 1140 to 1220. The phase shifts the waves, so that hills in one picture
        // do not run parallel.
        const float y = baseY - amp * (0.6f * std::sin(p.x / W * 2.2f * kPi + phase) + 0.4f * std::sin(p.x / W * 4.1f * kPi + phase * 1.7f));
        return y - p.y;
    }, linear({0, baseY - amp}, {0, H}, top, bottom), 2.0f);
}

void BackgroundPainter::bokeh(Canvas& c, unsigned seed, int count, Color color, float maxAlpha) {
    Lcg rng{seed};
    for (int i = 0; i < count; ++i) {
        // Braces fix the order of the two draws, x before y. Each disc takes four numbers: two for
        // the place, one for a radius from 20 to 90 and one for an alpha from 0.3 to 1 times
        // maxAlpha.
        const Vec2 p{rng.next() * W, rng.next() * H};
        const float r = 20.0f + rng.next() * 70.0f;
        const float a = maxAlpha * (0.3f + 0.7f * rng.next());
        // The rim gets the full alpha and the centre 0.6 of it, so the disc looks like a bubble.
        c.fill(circle(p, r), radial(p, r, color.withAlpha(a * 0.6f), color.withAlpha(a)), 6.0f);
    }
}

Canvas BackgroundPainter::sky() {
    Canvas c(kWidth, kHeight);
    verticalGradient(c, {{0.0f, Color::rgb8(96, 170, 240)}, {0.55f, Color::rgb8(170, 216, 250)}, {1.0f, Color::rgb8(214, 240, 236)}});
    c.fill(circle({560, 170}, 260), radial({560, 170}, 260, Color(1, 1, 0.9f, 0.45f), Color(1, 1, 0.9f, 0.0f)), 1.0f);
    bokeh(c, 7u, 10, Color(1, 1, 1, 1), 0.08f);
    cloud(c, {150, 230}, 80, 0.9f);
    cloud(c, {600, 470}, 60, 0.75f);
    cloud(c, {120, 760}, 70, 0.6f);
    cloud(c, {560, 980}, 90, 0.7f);
    hills(c, 1180, 40, 0.5f, Color::rgb8(150, 214, 170), Color::rgb8(110, 190, 150));
    return c;
}

Canvas BackgroundPainter::sunset() {
    Canvas c(kWidth, kHeight);
    verticalGradient(c, {{0.0f, Color::rgb8(130, 104, 200)}, {0.45f, Color::rgb8(238, 150, 180)}, {0.8f, Color::rgb8(255, 196, 150)}, {1.0f, Color::rgb8(255, 222, 170)}});
    c.fill(circle({360, 900}, 330), radial({360, 900}, 330, Color(1, 0.95f, 0.75f, 0.6f), Color(1, 0.8f, 0.6f, 0.0f)), 1.0f);
    c.fill(circle({360, 900}, 90), Color(1, 0.96f, 0.82f, 0.8f), 4.0f);
    bokeh(c, 11u, 12, Color(1, 0.95f, 1, 1), 0.07f);
    cloud(c, {170, 320}, 60, 0.45f);
    cloud(c, {590, 560}, 50, 0.4f);
    // The hills go from far to near, each lower and darker than the one before. In another order a
    // far hill would cover a nearer one.
    hills(c, 1010, 50, 1.3f, Color::rgb8(196, 120, 170), Color::rgb8(170, 100, 160));
    hills(c, 1110, 45, 3.0f, Color::rgb8(150, 90, 160), Color::rgb8(120, 70, 140));
    hills(c, 1210, 30, 5.0f, Color::rgb8(110, 64, 130), Color::rgb8(90, 50, 116));
    return c;
}

Canvas BackgroundPainter::meadow() {
    Canvas c(kWidth, kHeight);
    verticalGradient(c, {{0.0f, Color::rgb8(140, 214, 236)}, {0.5f, Color::rgb8(206, 240, 220)}, {1.0f, Color::rgb8(236, 248, 200)}});
    bokeh(c, 23u, 12, Color(1, 1, 0.9f, 1), 0.09f);
    cloud(c, {540, 200}, 70, 0.85f);
    cloud(c, {140, 520}, 56, 0.7f);
    hills(c, 960, 60, 0.2f, Color::rgb8(170, 226, 150), Color::rgb8(140, 210, 130));
    hills(c, 1080, 50, 2.4f, Color::rgb8(130, 206, 120), Color::rgb8(100, 186, 100));
    hills(c, 1200, 34, 4.4f, Color::rgb8(96, 180, 96), Color::rgb8(76, 160, 84));
    // Small flowers on the nearest hill.
    Lcg rng{5u};
    for (int i = 0; i < 18; ++i) {
        const Vec2 p{rng.next() * W, 1215 + rng.next() * 55};
        const Color col = hsv(rng.next() * 360.0f, 0.35f, 1.0f);
        // Five petals sit 72 degrees apart, 5 units from the middle. The yellow centre comes after
        // them so that it lies on top.
        for (int k = 0; k < 5; ++k) c.fill(circle(p + rotate({0, -5}, k * 72.0f), 3.6f), col, 1.2f);
        c.fill(circle(p, 2.4f), Color::rgb8(255, 220, 90), 1.2f);
    }
    return c;
}

Canvas BackgroundPainter::night() {
    Canvas c(kWidth, kHeight);
    verticalGradient(c, {{0.0f, Color::rgb8(30, 24, 80)}, {0.6f, Color::rgb8(72, 52, 140)}, {1.0f, Color::rgb8(120, 80, 170)}});
    c.fill(circle({540, 220}, 240), radial({540, 220}, 240, Color(0.8f, 0.8f, 1, 0.35f), Color(0.7f, 0.7f, 1, 0.0f)), 1.0f);
    // The second circle is shifted right and up by (30, -24) and cut out of the first, which
    // leaves a crescent open to the upper right. The glow is painted before it and so stays
    // behind.
    c.fill(subtract(circle({540, 220}, 62), circle({570, 196}, 56)), Color(1, 0.97f, 0.85f, 0.95f), 1.5f);
    Lcg rng{3u};
    for (int i = 0; i < 60; ++i) {
        const Vec2 p{rng.next() * W, rng.next() * H * 0.85f};
        const float r = 1.2f + rng.next() * 2.2f;
        // The halo, four times as wide as the star, comes first so that it does not veil the
        // bright core.
        c.fill(circle(p, r * 4), radial(p, r * 4, Color(1, 1, 1, 0.3f), Color(1, 1, 1, 0)), 1.0f);
        c.fill(circle(p, r), Color(1, 1, 0.95f, 0.9f), 1.2f);
    }
    bokeh(c, 31u, 10, Color(0.8f, 0.7f, 1, 1), 0.06f);
    // Painted after the stars, so the hills hide those that fall behind them.
    hills(c, 1130, 50, 1.0f, Color::rgb8(70, 50, 130), Color::rgb8(50, 36, 100));
    hills(c, 1220, 30, 3.3f, Color::rgb8(46, 32, 96), Color::rgb8(36, 26, 80));
    return c;
}

}  // namespace hp::art
