#pragma once
// Signed distance functions of the shapes the picture generator draws, in
// pixels (negative inside), with y growing downwards as in the image.
#include <functional>
#include <vector>

#include "platform/Math.h"

namespace hp::art {

using Sdf = std::function<float(Vec2)>;

inline Vec2 rotate(Vec2 p, float degrees) {
    const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline float smoothstep(float e0, float e1, float x) {
    const float t = clampf((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

inline Sdf circle(Vec2 c, float r) {
    return [=](Vec2 p) { return (p - c).length() - r; };
}
inline Sdf ellipse(Vec2 c, float rx, float ry, float angle = 0) {
    return [=](Vec2 p) {
        const Vec2 q = rotate(p - c, -angle);
        const float k = Vec2(q.x / rx, q.y / ry).length();
        // First-order distance: exact on the axes, good enough for soft art.
        const float g = Vec2(q.x / (rx * rx), q.y / (ry * ry)).length();
        return g > 1e-6f ? k * (k - 1.0f) / g : -std::min(rx, ry);
    };
}
inline Sdf box(Vec2 c, Vec2 half, float round = 0, float angle = 0) {
    return [=](Vec2 p) {
        Vec2 q = rotate(p - c, -angle);
        q = {std::fabs(q.x) - half.x + round, std::fabs(q.y) - half.y + round};
        const Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return m.length() + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}
inline Sdf segment(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const float h = clampf(Vec2::dot(pa, ba) / std::max(Vec2::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return (pa - ba * h).length() - r;
    };
}
inline Sdf polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        float d = Vec2::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * clampf(Vec2::dot(w, e) / Vec2::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Vec2::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
inline std::vector<Vec2> starPoints(Vec2 c, float rOuter, float rInner, int points, float angle = -90) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (angle + i * 180.0f / points) * kDeg2Rad;
        const float r = (i % 2 == 0) ? rOuter : rInner;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}
inline std::vector<Vec2> regularPoints(Vec2 c, float r, int n, float angle = -90) {
    std::vector<Vec2> v;
    for (int i = 0; i < n; ++i) {
        const float a = (angle + i * 360.0f / n) * kDeg2Rad;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}
// Heart of height about 2 * s centred on c, point at the bottom.
inline Sdf heart(Vec2 c, float s) {
    return [=](Vec2 p) {
        Vec2 q = (p - c) / s;
        q.y = -q.y + 0.55f;  // to a y-up frame whose origin is the bottom point
        q.x = std::fabs(q.x);
        float d;
        if (q.y + q.x > 1.0f) {
            d = std::sqrt(Vec2::dot(q - Vec2(0.25f, 0.75f), q - Vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
        } else {
            const Vec2 a = q - Vec2(0.0f, 1.0f);
            const float t = 0.5f * std::max(q.x + q.y, 0.0f);
            const Vec2 b = q - Vec2(t, t);
            d = std::sqrt(std::min(Vec2::dot(a, a), Vec2::dot(b, b))) * ((q.x - q.y > 0) ? 1.0f : -1.0f);
        }
        return d * s * 0.9f;
    };
}
inline Sdf unite(Sdf a, Sdf b) { return [=](Vec2 p) { return std::min(a(p), b(p)); }; }
inline Sdf intersect(Sdf a, Sdf b) { return [=](Vec2 p) { return std::max(a(p), b(p)); }; }
inline Sdf subtract(Sdf a, Sdf b) { return [=](Vec2 p) { return std::max(a(p), -b(p)); }; }
inline Sdf outline(Sdf a, float halfWidth) { return [=](Vec2 p) { return std::fabs(a(p)) - halfWidth; }; }
inline Sdf grow(Sdf a, float by) { return [=](Vec2 p) { return a(p) - by; }; }
inline Sdf moved(Sdf a, Vec2 by) { return [=](Vec2 p) { return a(p - by); }; }
// Smooth union: blobs melt into each other over a distance k.
inline Sdf blend(Sdf a, Sdf b, float k) {
    return [=](Vec2 p) {
        const float da = a(p), db = b(p);
        const float h = clampf(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return lerpf(db, da, h) - k * h * (1.0f - h);
    };
}

}  // namespace hp::art
