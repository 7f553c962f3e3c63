/*
 * Turns a texture, pivot and transform into a world-space quad, which both drawing and the bounds
 * use, so the two agree.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"

namespace hp {

Vec2 SpriteRenderer::size() const {
    // One non-zero side is enough to use the explicit size whole: {2, 0} has no height.
    if (size_.x != 0 || size_.y != 0) return size_;
    if (!texture_ || pixelsPerUnit <= 0) return {0, 0};
    // A 200-pixel width showing half its u range at 100 pixels per unit gives 1 unit.
    float uw = std::fabs(uvMax.x - uvMin.x), uh = std::fabs(uvMax.y - uvMin.y);
    return {texture_->width() * uw / pixelsPerUnit, texture_->height() * uh / pixelsPerUnit};
}

void SpriteRenderer::corners(Vec2 out[4]) const {
    Vec2 s = size();
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    Affine2 m = transform()->localToWorldMatrix();
    out[0] = m.apply({x0, y0});
    out[1] = m.apply({x0 + s.x, y0});
    out[2] = m.apply({x0 + s.x, y0 + s.y});
    out[3] = m.apply({x0, y0 + s.y});
}

void SpriteRenderer::draw(Renderer& r, const Camera&) {
    if (!texture_ || color.a <= 0) return;
    Vec2 c[4];
    corners(c);
    Vec2 uv0 = uvMin, uv1 = uvMax;
    // Flipping swaps texture coordinates only; the corners and bounds stay put.
    if (flipX) std::swap(uv0.x, uv1.x);
    if (flipY) std::swap(uv0.y, uv1.y);
    r.drawQuad(texture_.get(), c, color, uv0, uv1);
}

Rect SpriteRenderer::worldBounds() const {
    Vec2 c[4];
    corners(c);
    Rect b = Rect::around(c, 4);
    // A degenerate sprite still gets a tiny box, so it is culled like others and not drawn everywhere.
    b.w = std::max(b.w, 1e-6f);
    b.h = std::max(b.h, 1e-6f);
    return b;
}

}  // namespace hp
