/*
 * Turns a shape, its colours and an optional sprite into triangles for the renderer. Unless
 * nothing would be visible, drawGraphic first runs buildMesh, which combines outline and
 * fillRegions; the later steps read mesh_ and borderMesh_, so it has to come before them. A shape
 * without a sprite is tried as a cached picture in drawBaked, and when that returns false it is
 * drawn directly, border before inside. A sprite is drawn directly, with greyCopy supplying its
 * desaturated version. vertices_ is a scratch buffer refilled for each batch.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/ui/PanelCache.h"
#include "platform/ui/RectTransform.h"

namespace hp {

std::shared_ptr<Texture> Image::greyCopy(const std::shared_ptr<Texture>& t) {
    // Keyed by the texture's address; the weak pointer tells whether that texture still lives,
    // since a later one may get the same address. The second pointer keeps the grey copy alive.
    static std::map<const Texture*, std::pair<std::weak_ptr<Texture>, std::shared_ptr<Texture>>> cache;
    if (!t) return nullptr;
    auto it = cache.find(t.get());
    if (it != cache.end() && !it->second.first.expired()) return it->second.second;
    std::vector<uint8_t> px = t->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        // The weights add up to 256, so the shift by 8 keeps the result within 0 to 255: pure red
        // gives 255 * 77 >> 8 = 76, white stays 255. Alpha is left as it is.
        const int lum = (px[i] * 77 + px[i + 1] * 151 + px[i + 2] * 28) >> 8;
        px[i] = px[i + 1] = px[i + 2] = static_cast<uint8_t>(lum);
    }
    auto grey = Texture::fromPixels(t->width(), t->height(), std::move(px));
    // Without this, the copies of textures that are gone would stay in memory.
    std::erase_if(cache, [](const auto& e) { return e.second.first.expired(); });
    cache[t.get()] = {t, grey};
    return grey;
}

// The size follows the part of the texture in use: a 200 pixel wide sprite with uvRect.w 0.5 gives
// 100.
void Image::setNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = rectTransform())
        rt->setSize({sprite->width() * uvRect.w, sprite->height() * uvRect.h});
}

std::vector<Vec2> Image::outline(const Rect& r) const {
    switch (shape) {
        case Shape::Rect: return UiMesh::rectOutline(r);
        case Shape::RoundedRect: return UiMesh::roundedRectOutline(r, cornerRadius);
        case Shape::Ellipse: return UiMesh::ellipseOutline(r);
        case Shape::Star: return UiMesh::starOutline(r);
    }
    return UiMesh::rectOutline(r);
}

// Horizontal treats every origin but Right as Left, and Vertical every origin but Top as Bottom,
// so the default Left fills a vertical bar upwards. Radial starts are degrees, counter-clockwise
// from the right.
std::vector<UiMesh::Region> Image::fillRegions(const Rect& r) const {
    switch (fillMethod) {
        case FillMethod::None: return {};
        case FillMethod::Horizontal:
            return UiMesh::linearFill(r, true, fillOrigin != FillOrigin::Right, fillAmount);
        case FillMethod::Vertical:
            return UiMesh::linearFill(r, false, fillOrigin != FillOrigin::Top, fillAmount);
        case FillMethod::Radial360: {
            float start = 90;
            switch (fillOrigin) {
                case FillOrigin::Right: start = 0; break;
                case FillOrigin::Top: start = 90; break;
                case FillOrigin::Left: start = 180; break;
                case FillOrigin::Bottom: start = 270; break;
            }
            return UiMesh::radialFill(r.center(), start, fillClockwise, fillAmount);
        }
    }
    return {};
}

// Both meshes are cleared before the early returns, so a missing RectTransform or an empty
// rectangle leaves nothing to draw from an earlier call.
const UiMesh& Image::buildMesh() {
    mesh_.clear();
    borderMesh_.clear();
    const RectTransform* rt = rectTransform();
    if (!rt) return mesh_;
    const Rect r = rt->rect();
    if (r.w <= 0 || r.h <= 0) return mesh_;
    const auto regions = fillRegions(r);
    const auto out = outline(r);
    if (borderWidth > 0) {
        // The border is the full outline, not a ring; the shrunken inside is laid over it. Both
        // use the same centre and regions, so a partial fill cuts them along the same lines.
        borderMesh_.addFan(r.center(), out, regions);
        mesh_.addFan(r.center(), UiMesh::shrink(out, r.center(), r, borderWidth), regions);
    } else {
        mesh_.addFan(r.center(), out, regions);
    }
    return mesh_;
}

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t mixFloat(uint64_t h, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return mix(h, bits);
}
uint64_t mixColor(uint64_t h, Color c) { return mixFloat(mixFloat(mixFloat(mixFloat(h, c.r), c.g), c.b), c.a); }

}  // namespace

std::shared_ptr<Texture> Image::overBorder(const Texture& inside, const Texture& border) {
    // Straight-alpha "over": what blending the inside onto the border drawn on screen gives, as one picture.
    const std::vector<uint8_t>& top = inside.pixels();
    std::vector<uint8_t> px = border.pixels();
    if (top.size() != px.size()) return nullptr;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const float a = static_cast<float>(top[i + 3]) / 255.0f;
        // A clear inside leaves the border pixel as it is, and skipping it keeps out above zero
        // for the division below.
        if (a <= 0) continue;
        const float b = static_cast<float>(px[i + 3]) / 255.0f * (1 - a);
        const float out = a + b;
        // White at alpha 51 (a = 0.2) over opaque black: b = 0.8, out = 1, so the channel becomes
        // 255 * 0.2 = 51. Adding 0.5 rounds instead of cutting off.
        for (size_t k = 0; k < 3; ++k)
            px[i + k] = static_cast<uint8_t>(std::clamp((top[i + k] * a + px[i + k] * b) / out, 0.0f, 255.0f) + 0.5f);
        px[i + 3] = static_cast<uint8_t>(std::clamp(out * 255.0f, 0.0f, 255.0f) + 0.5f);
    }
    return Texture::fromPixels(border.width(), border.height(), std::move(px));
}

bool Image::drawBaked(const UiDrawContext& ctx, const Affine2& m, const Rect& r) {
    // Only whole, upright shapes: a part-way fill changes every frame, a turned one is no copy.
    if (fillMethod != FillMethod::None && fillAmount < 1) return false;
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;  // the grey look is in the colours (shade)
    // Shaded at opacity 1: ctx.alpha goes in only at the final quad, so a fade keeps the same key
    // and picture.
    const Color bc = shade(borderColor, 1);
    const Color bottom = shade(color, 1);
    const Color top = shade({color.r * gradientTop.r, color.g * gradientTop.g, color.b * gradientTop.b,
                             color.a * gradientTop.a}, 1);
    // Without blending in the picture, the inside replaces the border under it:
    // right when it is opaque; a see-through inside is baked apart and blended over the border.
    const bool seeThrough = !borderMesh_.points().empty() && (bottom.a < 1 || (useGradient && top.a < 1));
    const float k = ctx.pixelScale * ctx.renderer->designScale();  // picture pixels per local unit
    if (k <= 0) return false;
    // One spare pixel on each side: 100 units at k = 1.5 give 150 + 2 = 152. The scale in m is not
    // part of k, so it does not change the picture's size.
    const int w = static_cast<int>(std::ceil(r.w * k)) + 2, h = static_cast<int>(std::ceil(r.h * k)) + 2;
    if (w > 2048 || h > 2048) return false;

    uint64_t key = mix(mix(0x51ed270b27a2c3e1ull, uint64_t(w)), uint64_t(h));
    key = mixFloat(mixFloat(key, k), useGradient ? 1.0f : 0.0f);
    key = mixColor(mixColor(mixColor(key, bc), bottom), top);
    // Points go in relative to the rectangle's corner, so equal shapes share a picture wherever
    // they stand. The counts mark where the border's points end and the inside's begin.
    for (const UiMesh* mesh : {&borderMesh_, &mesh_}) {
        key = mix(key, mesh->points().size());
        for (Vec2 p : mesh->points()) key = mixFloat(mixFloat(key, p.x - r.x), p.y - r.y);
    }
    PanelCache& cache = PanelCache::instance();
    std::shared_ptr<Texture> picture = cache.find(key);
    if (!picture) {
        vertices_.clear();
        auto add = [&](const UiMesh& mesh, bool gradient, Color lo, Color hi) {
            for (Vec2 p : mesh.points()) {
                Vertex vx;
                // Picture rows run downwards while local y runs up: the top edge lands at 1, just
                // after the margin.
                vx.position = {(p.x - r.x) * k + 1, (r.y + r.h - p.y) * k + 1};
                vx.color = gradient ? Color::lerp(lo, hi, (p.y - r.y) / r.h) : lo;
                vertices_.push_back(vx);
            }
        };
        add(borderMesh_, false, bc, bc);
        if (seeThrough) {
            picture = ctx.renderer->bakeTriangles(w, h, vertices_.data(), static_cast<int>(vertices_.size()));
            vertices_.clear();
            add(mesh_, useGradient, bottom, top);
            auto inside = ctx.renderer->bakeTriangles(w, h, vertices_.data(), static_cast<int>(vertices_.size()));
            if (!picture || !inside) return false;
            picture = overBorder(*inside, *picture);
        } else {
            add(mesh_, useGradient, bottom, top);
            picture = ctx.renderer->bakeTriangles(w, h, vertices_.data(), static_cast<int>(vertices_.size()));
        }
        if (!picture) return false;
        cache.add(key, picture);
    }
    // The picture's corners in local units (one pixel of margin on every side).
    const float x0 = r.x - 1 / k, x1 = r.x + (static_cast<float>(w) - 1) / k;
    // Measured from the top edge, where the picture's rows begin, so what ceil added falls below
    // the shape.
    const float y1 = r.y + r.h + 1 / k, y0 = y1 - static_cast<float>(h) / k;
    const Vec2 corners[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
    ctx.renderer->drawQuad(picture.get(), corners, Color(1, 1, 1, ctx.alpha));
    return true;
}

// When this returns false, part is still the whole of r. fillAmount is a public field, so it is
// clamped here too. With x = 0, w = 200 and amount 0.25, a Right origin gives w = 50 at x = 150.
bool Image::filledRect(const Rect& r, Rect& part) const {
    part = r;
    if (fillMethod == FillMethod::None || fillAmount >= 1) return true;
    const float a = clampf(fillAmount, 0, 1);
    if (fillMethod == FillMethod::Horizontal) {
        part.w = r.w * a;
        if (fillOrigin == FillOrigin::Right) part.x = r.x + r.w - part.w;
        return true;
    }
    if (fillMethod == FillMethod::Vertical) {
        part.h = r.h * a;
        if (fillOrigin == FillOrigin::Top) part.y = r.y + r.h - part.h;
        return true;
    }
    return false;  // a sweep is no rectangle
}

void Image::drawGraphic(const UiDrawContext& ctx) {
    if (!ctx.renderer) return;
    const float a = color.a * ctx.alpha;
    if (a <= 0.002f && (borderWidth <= 0 || borderColor.a * ctx.alpha <= 0.002f)) return;
    const RectTransform* rt = rectTransform();
    buildMesh();
    // buildMesh yields no points without a RectTransform or an area, so beyond this check rt is
    // set and r.w and r.h can be divided by.
    if (mesh_.points().empty() && borderMesh_.points().empty()) return;
    const Rect r = rt->rect();
    const Affine2 m = rt->localToScreen();

    auto draw = [&](const UiMesh& mesh, Texture* tex, bool gradient, Color bottom, Color top) {
        vertices_.clear();
        vertices_.reserve(mesh.points().size());
        for (Vec2 p : mesh.points()) {
            const float u = (p.x - r.x) / r.w, v = (p.y - r.y) / r.h;
            Vertex vx;
            vx.position = m.apply(p);
            vx.color = gradient ? Color::lerp(bottom, top, v) : bottom;
            // v is 0 at the bottom edge but the texture's rows start at the top, hence 1 - v.
            vx.uv = {uvRect.x + u * uvRect.w, uvRect.y + (1 - v) * uvRect.h};
            vertices_.push_back(vx);
        }
        ctx.renderer->drawTriangles(tex, vertices_.data(), static_cast<int>(vertices_.size()));
    };

    if (!sprite && drawBaked(ctx, m, r)) return;
    if (!borderMesh_.points().empty()) {
        const Color bc = shade(borderColor, ctx.alpha);
        draw(borderMesh_, nullptr, false, bc, bc);
    }
    const Color bottom = shade(color, ctx.alpha);
    const Color top = shade({color.r * gradientTop.r, color.g * gradientTop.g, color.b * gradientTop.b,
                             color.a * gradientTop.a}, ctx.alpha);
    Texture* tex = sprite.get();
    std::shared_ptr<Texture> grey;
    if (sprite && greyAmount > 0) {
        grey = greyCopy(sprite);
        // From 0.999 the grey copy takes the sprite's place and the second pass at the end is
        // skipped; below that the sprite itself is drawn first.
        if (greyAmount >= 0.999f) tex = grey.get();
    }
    // A plain rectangle (whole, or cut by a bar fill) is one quad: upright, the
    // software renderer copies it as a rectangle instead of rasterising the fan.
    Rect part = r;
    const bool quad = shape == Shape::Rect && borderMesh_.points().empty() && filledRect(r, part);
    auto drawPart = [&](Texture* t, Color lo, Color hi) {
        if (!quad) {
            draw(mesh_, t, useGradient, lo, hi);
            return;
        }
        if (part.w <= 0 || part.h <= 0) return;
        // Texture and gradient are cut, not squeezed, to the visible part: a quarter filled from
        // the right takes u 0.75 to 1, and a vertical bar half filled from the bottom ends in the
        // gradient's middle colour.
        const float u0 = (part.x - r.x) / r.w, u1 = (part.x + part.w - r.x) / r.w;
        const float v0 = (part.y - r.y) / r.h, v1 = (part.y + part.h - r.y) / r.h;
        const Vec2 c[4] = {m.apply({part.x, part.y}), m.apply({part.x + part.w, part.y}),
                           m.apply({part.x + part.w, part.y + part.h}), m.apply({part.x, part.y + part.h})};
        const Color cb = useGradient ? Color::lerp(lo, hi, v0) : lo, ct = useGradient ? Color::lerp(lo, hi, v1) : lo;
        const Vertex v[4] = {{c[0], cb, {uvRect.x + u0 * uvRect.w, uvRect.y + (1 - v0) * uvRect.h}},
                             {c[1], cb, {uvRect.x + u1 * uvRect.w, uvRect.y + (1 - v0) * uvRect.h}},
                             {c[2], ct, {uvRect.x + u1 * uvRect.w, uvRect.y + (1 - v1) * uvRect.h}},
                             {c[3], ct, {uvRect.x + u0 * uvRect.w, uvRect.y + (1 - v1) * uvRect.h}}};
        ctx.renderer->drawTriangles(t, v, 4, Renderer::kQuadIndices, 6);
    };
    drawPart(tex, bottom, top);
    if (grey && tex != grey.get()) {
        // Part-way grey: the grey copy over the picture at the grey amount's opacity.
        drawPart(grey.get(), bottom.withAlpha(bottom.a * greyAmount), top.withAlpha(top.a * greyAmount));
    }
}

}  // namespace hp
