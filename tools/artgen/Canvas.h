#pragma once
// A picture being drawn: premultiplied floating-point RGBA pixels with
// anti-aliased shape filling, gradients given as colour functions, blur for
// soft shadows and glows, and conversion to 8-bit straight-alpha rows.
#include <cstdint>
#include <functional>
#include <vector>

#include "Sdf.h"
#include "platform/Math.h"

namespace hp::art {

using Paint = std::function<Color(Vec2)>;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 center() const { return {width_ * 0.5f, height_ * 0.5f}; }

    // Paints `paint` (straight alpha) over the pixels inside `shape`, with an
    // edge `feather` pixels wide. `opacity` scales the paint's alpha.
    void fill(const Sdf& shape, const Paint& paint, float feather = 1.0f, float opacity = 1.0f);
    void fill(const Sdf& shape, Color color, float feather = 1.0f);
    // Like fill, but only where this canvas is already painted (keeps the
    // silhouette): highlights and shading on top of a body.
    void fillInside(const Sdf& shape, const Paint& paint, float feather = 1.0f, float opacity = 1.0f);
    // Draws `other` with its top-left corner at (x, y), scaled by `scale`.
    void draw(const Canvas& other, Vec2 at, float scale = 1.0f, float opacity = 1.0f);
    // Draws a soft, darkened copy of `other` (a drop shadow or glow of colour `tint`).
    void drawShadow(const Canvas& other, Vec2 at, float blurRadius, Color tint);
    void blur(float radius);
    // Multiplies every pixel by `c` (alpha included).
    void multiply(Color c);

    Color at(int x, int y) const;  // premultiplied
    std::vector<std::uint8_t> toRgba8() const;

private:
    void blendPixel(int x, int y, Color straight, float coverage);
    Color sampleBilinear(float x, float y) const;

    int width_, height_;
    std::vector<Color> pixels_;
};

// Gradients and small colour helpers.
Paint solid(Color c);
Paint linear(Vec2 from, Vec2 to, Color a, Color b);
Paint radial(Vec2 center, float radius, Color inner, Color outer);
Color mix(Color a, Color b, float t);
Color lighten(Color c, float t);  // toward white
Color darken(Color c, float t);   // toward black
Color hsv(float hueDegrees, float s, float v, float a = 1.0f);

}  // namespace hp::art
