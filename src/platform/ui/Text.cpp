#include "platform/ui/Text.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphCache.h"
#include "platform/ui/RectTransform.h"

namespace hp {

Text::Text() { raycastTarget = false; }

void Text::setText(std::string t) { text_ = std::move(t); }

void Text::layout(float pixelScale) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (pixelScale == laidScale_ && fontSize == laidSize_ && text_ == laidText_ && bold == laidBold_ &&
        wrap == laidWrap_ && r.w == laidWidth_ && r.h == laidHeight_ && lineSpacing == laidSpacing_ &&
        hAlign == laidH_ && vAlign == laidV_ && r.x == laidRect_.x && r.y == laidRect_.y)
        return;
    laidScale_ = pixelScale; laidSize_ = fontSize; laidText_ = text_; laidBold_ = bold; laidWrap_ = wrap;
    laidWidth_ = r.w; laidHeight_ = r.h; laidSpacing_ = lineSpacing; laidH_ = hAlign; laidV_ = vAlign; laidRect_ = r;
    quads_.clear();
    lines_ = 0;
    width_ = height_ = 0;
    scale_ = pixelScale;

    const int px = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    GlyphCache* cache = GlyphCache::get(bold, px);
    if (!cache || fontSize <= 0) return;
    const float k = fontSize / static_cast<float>(cache->pixelSize());  // canvas units per glyph pixel
    const float maxWidth = wrap ? r.w / k : 1e30f;

    // Break into lines of code points.
    struct Line { std::vector<char32_t> cps; float width = 0; };
    std::vector<Line> lines(1);
    auto widthOf = [&](const std::vector<char32_t>& cps) {
        float w = 0;
        char32_t prev = 0;
        for (char32_t c : cps) { w += static_cast<float>(cache->kerning(prev, c) + cache->glyph(c).advance); prev = c; }
        return w;
    };
    std::vector<char32_t> word;
    auto flushWord = [&]() {
        if (word.empty()) return;
        Line& cur = lines.back();
        std::vector<char32_t> tryLine = cur.cps;
        tryLine.insert(tryLine.end(), word.begin(), word.end());
        if (wrap && !cur.cps.empty() && widthOf(tryLine) > maxWidth) {
            while (!cur.cps.empty() && cur.cps.back() == ' ') cur.cps.pop_back();
            lines.push_back({});
            // A word starting a line drops its leading spaces.
            size_t s = 0;
            while (s < word.size() && word[s] == ' ') ++s;
            lines.back().cps.assign(word.begin() + static_cast<long>(s), word.end());
        } else {
            cur.cps = std::move(tryLine);
        }
        word.clear();
    };
    for (size_t i = 0; i < text_.size();) {
        const char32_t cp = GlyphCache::decodeUtf8(text_, i);
        if (cp == '\r') continue;
        if (cp == '\n') { flushWord(); lines.push_back({}); continue; }
        if (cp == ' ' && !word.empty() && word.back() != ' ') flushWord();
        word.push_back(cp);
    }
    flushWord();
    for (Line& l : lines) l.width = widthOf(l.cps);

    const float lineH = static_cast<float>(cache->lineHeight()) * k;
    const float step = lineH * lineSpacing;
    lines_ = static_cast<int>(lines.size());
    height_ = step * static_cast<float>(lines_ - 1) + lineH;
    for (const Line& l : lines) width_ = std::max(width_, l.width * k);

    float top = r.y + r.h;  // VAlign::Top
    if (vAlign == VAlign::Middle) top = r.y + (r.h + height_) * 0.5f;
    else if (vAlign == VAlign::Bottom) top = r.y + height_;
    const float inv = 1.0f / GlyphCache::kPageSize;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = r.x;
        if (hAlign == HAlign::Center) x = r.x + (r.w - l.width * k) * 0.5f;
        else if (hAlign == HAlign::Right) x = r.x + r.w - l.width * k;
        const float lineTop = top - step * static_cast<float>(li);
        float pen = 0;
        char32_t prev = 0;
        for (char32_t c : l.cps) {
            pen += static_cast<float>(cache->kerning(prev, c));
            const GlyphCache::Glyph& g = cache->glyph(c);
            if (g.visible) {
                Quad q;
                q.local = {x + (pen + static_cast<float>(g.offsetX)) * k,
                           lineTop - static_cast<float>(g.offsetTop + g.h) * k, static_cast<float>(g.w) * k,
                           static_cast<float>(g.h) * k};
                q.u0 = static_cast<float>(g.x) * inv;
                q.v0 = static_cast<float>(g.y) * inv;
                q.u1 = static_cast<float>(g.x + g.w) * inv;
                q.v1 = static_cast<float>(g.y + g.h) * inv;
                q.page = g.page;
                quads_.push_back(q);
            }
            pen += static_cast<float>(g.advance);
            prev = c;
        }
    }
}

static float canvasScaleOf(const GameObject* o) {
    const Canvas* c = Canvas::rootCanvasOf(o);
    return c ? c->scale() : 1.0f;
}

float Text::preferredWidth() {
    layout(scale_ > 0 ? scale_ : canvasScaleOf(gameObject()));
    return width_;
}

float Text::preferredHeight() {
    layout(scale_ > 0 ? scale_ : canvasScaleOf(gameObject()));
    return height_;
}

int Text::lineCount() {
    layout(scale_ > 0 ? scale_ : canvasScaleOf(gameObject()));
    return lines_;
}

void Text::drawGraphic(const UiDrawContext& ctx) {
    if (!ctx.renderer || text_.empty()) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // Glyphs are rendered for the size on screen; the canvas scale is what
    // counts (scale tweens stretch the quads instead of rendering new sizes).
    layout(ctx.pixelScale);
    if (quads_.empty()) return;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * ctx.pixelScale)));
    GlyphCache* cache = GlyphCache::get(bold, px);
    if (!cache) return;
    const Affine2 m = rt->localToScreen();

    auto pass = [&](Vec2 offset, Color c) {
        if (c.a <= 0.002f) return;
        for (int page = 0; page < cache->pageCount(); ++page) {
            vertices_.clear();
            for (const Quad& q : quads_) {
                if (q.page != page) continue;
                const Vec2 bl = m.apply({q.local.x + offset.x, q.local.y + offset.y});
                const Vec2 br = m.apply({q.local.x + q.local.w + offset.x, q.local.y + offset.y});
                const Vec2 tr = m.apply({q.local.x + q.local.w + offset.x, q.local.y + q.local.h + offset.y});
                const Vec2 tl = m.apply({q.local.x + offset.x, q.local.y + q.local.h + offset.y});
                // The two triangles share the top-left to bottom-right diagonal: an upright
                // glyph is then one rectangle copy in the software renderer.
                const Vertex v[6] = {{bl, c, {q.u0, q.v1}}, {br, c, {q.u1, q.v1}}, {tl, c, {q.u0, q.v0}},
                                     {br, c, {q.u1, q.v1}}, {tr, c, {q.u1, q.v0}}, {tl, c, {q.u0, q.v0}}};
                vertices_.insert(vertices_.end(), v, v + 6);
            }
            if (!vertices_.empty())
                ctx.renderer->drawTriangles(cache->page(page), vertices_.data(), static_cast<int>(vertices_.size()));
        }
    };

    if (shadowOffset.x != 0 || shadowOffset.y != 0) pass(shadowOffset, shade(shadowColor, ctx.alpha * color.a));
    if (outlineWidth > 0) {
        const Color oc = shade(outlineColor, ctx.alpha * color.a);
        const float w = outlineWidth;
        const float d = w * 0.7071f;
        const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (Vec2 o : offsets) pass(o, oc);
    }
    pass({0, 0}, shade(color, ctx.alpha));
}

}  // namespace hp
