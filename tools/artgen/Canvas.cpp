/*
 * Rasterises distance functions into a float image and composites images over one another. Stored
 * pixels are premultiplied by alpha, while paints deliver straight colours, so the fill methods
 * multiply as they blend and toRgba8 divides the alpha out again at the end. Drawing, blurring and
 * shadows work on the premultiplied values directly, which keeps clear pixels from bleeding dark
 * colour into soft edges. The paint and colour helpers at the end return functions or plain values
 * and touch no canvas.
 */
#include "Canvas.h"

#include <cmath>

namespace hp::art {

// The width is widened to size_t before multiplying, so the product is not computed in int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, Color::clear()) {}

// Source-over blending of a straight colour onto a premultiplied pixel. The coordinates are not
// checked here; fill stays within the canvas.
void Canvas::blendPixel(int x, int y, Color s, float coverage) {
    const float a = clampf(s.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
    d.r = s.r * a + d.r * (1 - a);
    d.g = s.g * a + d.g * (1 - a);
    d.b = s.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

void Canvas::fill(const Sdf& shape, const Paint& paint, float feather, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = shape(p);
            // The distance is negative inside the shape, and the soft edge is centred on the
            // outline. With a feather of 2, the coverage is 1 at d = -1, 0.5 at d = 0 and 0 at d =
            // 1. The feather must not be zero.
            const float cov = clampf(0.5f - d / feather, 0.0f, 1.0f);
            if (cov > 0.0f) blendPixel(x, y, paint(p), cov * opacity);
        }
    }
}

void Canvas::fill(const Sdf& shape, Color color, float feather) { fill(shape, solid(color), feather); }

void Canvas::fillInside(const Sdf& shape, const Paint& paint, float feather, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color& dst = pixels_[static_cast<size_t>(y) * width_ + x];
            if (dst.a <= 0.0f) continue;
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float cov = clampf(0.5f - shape(p) / feather, 0.0f, 1.0f);
            if (cov <= 0.0f) continue;
            // The pixel's alpha is left as it was. The new colour is scaled by it to stay
            // premultiplied, so a half covered edge pixel remains half covered.
            const float keep = dst.a;
            Color s = paint(p);
            const float a = clampf(s.a * cov * opacity, 0.0f, 1.0f);
            // Paint on top but keep the coverage of what is there.
            dst.r = s.r * a * keep + dst.r * (1 - a);
            dst.g = s.g * a * keep + dst.g * (1 - a);
            dst.b = s.b * a * keep + dst.b * (1 - a);
        }
    }
}

Color Canvas::at(int x, int y) const {
    // Outside the picture counts as transparent, which lets sampling and blurring run over the
    // borders without checks of their own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

Color Canvas::sampleBilinear(float x, float y) const {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const Color a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return mix(mix(a, b, fx), mix(c, d, fx), fy);
}

void Canvas::draw(const Canvas& other, Vec2 at, float scale, float opacity) {
    const int x0 = std::max(0, static_cast<int>(std::floor(at.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(at.y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(at.x + other.width() * scale)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(at.y + other.height() * scale)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Maps the centre of the target pixel back into the source. With scale 1 and a
            // whole-number position this hits source pixels exactly, so the copy is not softened.
            // The scale must be above zero.
            const Color s = other.sampleBilinear((x + 0.5f - at.x) / scale - 0.5f, (y + 0.5f - at.y) / scale - 0.5f);
            if (s.a <= 0.0f) continue;
            Color& d = pixels_[static_cast<size_t>(y) * width_ + x];
            const float a = s.a * opacity;
            // The source is already premultiplied, so its colour is scaled by the opacity and not
            // by its alpha a second time.
            d.r = s.r * opacity + d.r * (1 - a);
            d.g = s.g * opacity + d.g * (1 - a);
            d.b = s.b * opacity + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
    }
}

void Canvas::drawShadow(const Canvas& other, Vec2 at, float blurRadius, Color tint) {
    Canvas shadow(other.width(), other.height());
    for (size_t i = 0; i < shadow.pixels_.size(); ++i) {
        const float a = other.pixels_[i].a * tint.a;
        shadow.pixels_[i] = {tint.r * a, tint.g * a, tint.b * a, a};
    }
    // Give the blur room at the borders.
    const int pad = static_cast<int>(std::ceil(blurRadius * 2));
    // The larger canvas lets the blur spread past the old borders instead of being cut there; the
    // final draw moves it back by the padding. For a radius of 4 the padding is 8, and the blur
    // reaches 6.
    Canvas padded(other.width() + pad * 2, other.height() + pad * 2);
    padded.draw(shadow, {static_cast<float>(pad), static_cast<float>(pad)});
    padded.blur(blurRadius);
    draw(padded, {at.x - pad, at.y - pad});
}

void Canvas::blur(float radius) {
    // Three box passes come close to a Gaussian blur. A radius of 4 gives r = 2, a window of 5
    // pixels; the minimum of 1 means that even a radius of 0 softens a little.
    const int r = std::max(1, static_cast<int>(std::round(radius / 1.7f)));
    std::vector<Color> tmp(pixels_.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Color sum = Color::clear();
                for (int k = -r; k <= r; ++k) {
                    const Color c = at(x + k, y);
                    sum.r += c.r; sum.g += c.g; sum.b += c.b; sum.a += c.a;
                }
                const float n = 2.0f * r + 1;
                tmp[static_cast<size_t>(y) * width_ + x] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
            }
        }
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                Color sum = Color::clear();
                for (int k = -r; k <= r; ++k) {
                    const int yy = y + k;
                    if (yy < 0 || yy >= height_) continue;
                    const Color c = tmp[static_cast<size_t>(yy) * width_ + x];
                    sum.r += c.r; sum.g += c.g; sum.b += c.b; sum.a += c.a;
                }
                // The divisor stays the full window size at the borders, so missing neighbours
                // count as clear and the picture fades out there.
                const float n = 2.0f * r + 1;
                pixels_[static_cast<size_t>(y) * width_ + x] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
            }
        }
    }
}

void Canvas::multiply(Color c) {
    // The tint is straight, so the colour is also multiplied by its alpha to keep the pixels
    // premultiplied.
    for (Color& p : pixels_) { p.r *= c.r * c.a; p.g *= c.g * c.a; p.b *= c.b * c.a; p.a *= c.a; }
}

std::vector<std::uint8_t> Canvas::toRgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(clampf(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Color& p = pixels_[i];
        const float a = p.a;
        // Avoids dividing by zero or by a tiny alpha. At 1/512 the alpha would round to 0 in 8
        // bits anyway, so nothing visible is lost.
        if (a <= 1.0f / 512.0f) { out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0; continue; }
        out[i * 4 + 0] = to8(p.r / a);
        out[i * 4 + 1] = to8(p.g / a);
        out[i * 4 + 2] = to8(p.b / a);
        out[i * 4 + 3] = to8(a);
    }
    return out;
}

Paint solid(Color c) { return [=](Vec2) { return c; }; }
Paint linear(Vec2 from, Vec2 to, Color a, Color b) {
    const Vec2 d = to - from;
    // The lower bound covers equal end points: the projection is then 0 and the whole area gets
    // colour a.
    const float len2 = std::max(Vec2::dot(d, d), 1e-6f);
    return [=](Vec2 p) { return mix(a, b, clampf(Vec2::dot(p - from, d) / len2, 0.0f, 1.0f)); };
}
Paint radial(Vec2 center, float radius, Color inner, Color outer) {
    return [=](Vec2 p) { return mix(inner, outer, clampf((p - center).length() / radius, 0.0f, 1.0f)); };
}
Color mix(Color a, Color b, float t) { return Color::lerp(a, b, t); }
Color lighten(Color c, float t) { return {lerpf(c.r, 1, t), lerpf(c.g, 1, t), lerpf(c.b, 1, t), c.a}; }
Color darken(Color c, float t) { return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a}; }
Color hsv(float h, float s, float v, float a) {
    // The double fmod brings negative hues into range before the split into six sectors: -90
    // becomes 270 and then 4.5, halfway through the sector from blue to magenta.
    h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 1) { r = c; g = x; } else if (h < 2) { r = x; g = c; } else if (h < 3) { g = c; b = x; }
    else if (h < 4) { g = x; b = c; } else if (h < 5) { r = x; b = c; } else { r = c; b = x; }
    return {r + m, g + m, b + m, a};
}

}  // namespace hp::art
