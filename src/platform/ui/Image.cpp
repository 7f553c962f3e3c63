#include "platform/ui/Image.h"

#include <map>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/ui/RectTransform.h"

namespace hp {

std::shared_ptr<Texture> Image::greyCopy(const std::shared_ptr<Texture>& t) {
    static std::map<const Texture*, std::pair<std::weak_ptr<Texture>, std::shared_ptr<Texture>>> cache;
    if (!t) return nullptr;
    auto it = cache.find(t.get());
    if (it != cache.end() && !it->second.first.expired()) return it->second.second;
    std::vector<uint8_t> px = t->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const int lum = (px[i] * 77 + px[i + 1] * 151 + px[i + 2] * 28) >> 8;
        px[i] = px[i + 1] = px[i + 2] = static_cast<uint8_t>(lum);
    }
    auto grey = Texture::fromPixels(t->width(), t->height(), std::move(px));
    std::erase_if(cache, [](const auto& e) { return e.second.first.expired(); });
    cache[t.get()] = {t, grey};
    return grey;
}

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
        borderMesh_.addFan(r.center(), out, regions);
        mesh_.addFan(r.center(), UiMesh::shrink(out, r.center(), r, borderWidth), regions);
    } else {
        mesh_.addFan(r.center(), out, regions);
    }
    return mesh_;
}

void Image::drawGraphic(const UiDrawContext& ctx) {
    if (!ctx.renderer) return;
    const float a = color.a * ctx.alpha;
    if (a <= 0.002f && (borderWidth <= 0 || borderColor.a * ctx.alpha <= 0.002f)) return;
    const RectTransform* rt = rectTransform();
    buildMesh();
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
            vx.uv = {uvRect.x + u * uvRect.w, uvRect.y + (1 - v) * uvRect.h};
            vertices_.push_back(vx);
        }
        ctx.renderer->drawTriangles(tex, vertices_.data(), static_cast<int>(vertices_.size()));
    };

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
        if (greyAmount >= 0.999f) tex = grey.get();
    }
    draw(mesh_, tex, useGradient, bottom, top);
    if (grey && tex != grey.get()) {
        // Part-way grey: the grey copy over the picture at the grey amount's opacity.
        draw(mesh_, grey.get(), useGradient, bottom.withAlpha(bottom.a * greyAmount), top.withAlpha(top.a * greyAmount));
    }
}

}  // namespace hp
