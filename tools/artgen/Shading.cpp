#include "Shading.h"

namespace hp::art {

float Shading::light(Vec2 p, Vec2 center, float radius) {
    const Vec2 q = (p - center) / radius;
    const float z = std::sqrt(std::max(0.0f, 1.0f - q.sqrLength()));
    // Light from the upper left and a little in front (image y grows down).
    const float lx = -0.42f, ly = -0.55f, lz = 0.72f;
    return clampf(q.x * lx + q.y * ly + z * lz, 0.0f, 1.0f);
}

void Shading::fur(Canvas& c, const Sdf& s, Vec2 center, float radius, Color base, const Fur& look) {
    c.fill(grow(s, 3.0f), look.line, 1.2f);
    c.fill(s, [=](Vec2 p) {
        const float l = light(p, center, radius);
        return mix(darken(base, look.shade), lighten(base, look.lit), smoothstep(0.1f, 0.9f, l));
    }, 1.2f);
}

void Shading::sphere(Canvas& c, Vec2 center, float r, Color base, float glossStrength) {
    const Color deep = darken(base, 0.45f);
    const Color lit = lighten(base, 0.35f);
    c.fill(circle(center, r), [=](Vec2 p) {
        const float l = light(p, center, r);
        Color col = mix(deep, base, smoothstep(0.05f, 0.6f, l));
        col = mix(col, lit, smoothstep(0.7f, 1.0f, l));
        // Darker rim gives the ball a crisp outline on any background.
        const float e = (p - center).length() / r;
        col = mix(col, darken(base, 0.6f), smoothstep(0.86f, 1.0f, e) * 0.8f);
        return col;
    }, 1.2f);
    // Bounce light from below: a soft crescent of lighter colour.
    const Vec2 b = center + Vec2(r * 0.1f, r * 0.5f);
    c.fillInside(ellipse(b, r * 0.62f, r * 0.36f), [=](Vec2 p) {
        const float t = (p - b).length() / (r * 0.62f);
        return lighten(base, 0.5f).withAlpha(0.45f * (1.0f - smoothstep(0.2f, 1.0f, t)));
    }, 6.0f);
    if (glossStrength > 0) gloss(c, center, r, glossStrength);
}

void Shading::gloss(Canvas& c, Vec2 center, float r, float s) {
    // Window highlight: a wide ellipse at the top left, bright at its top.
    const Vec2 h = center + Vec2(-r * 0.28f, -r * 0.46f);
    c.fillInside(ellipse(h, r * 0.5f, r * 0.27f, -28.0f),
                 linear(h + Vec2(0, -r * 0.27f), h + Vec2(0, r * 0.3f), Color(1, 1, 1, 0.85f * s),
                        Color(1, 1, 1, 0.05f * s)),
                 2.0f);
    // Sparkle.
    c.fillInside(circle(center + Vec2(-r * 0.56f, -r * 0.1f), r * 0.085f), solid(Color(1, 1, 1, 0.9f * s)), 1.5f);
    // Thin light rim at the lower right.
    c.fillInside(subtract(circle(center, r * 0.93f), circle(center + Vec2(-r * 0.1f, -r * 0.1f), r * 0.92f)),
                 solid(Color(1, 1, 1, 0.35f * s)), 2.0f);
}

void Shading::symbol(Canvas& c, const Sdf& shape, Color color, float shadow) {
    c.fillInside(grow(shape, 3.0f), solid(Color(0, 0, 0, shadow)), 5.0f);
    c.fillInside(shape, solid(color), 1.2f);
}

}  // namespace hp::art
