#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphCache.h"
#include "platform/ui/RectTransform.h"

namespace hp {

Text::Text() { raycastTarget = false; }

void Text::setText(std::string t) { text_ = std::move(t); }

bool Text::laidOutFor(float pixelScale, const Rect& r) const {
    return pixelScale == laidScale_ && fontSize == laidSize_ && text_ == laidText_ && bold == laidBold_ &&
           wrap == laidWrap_ && r.w == laidWidth_ && r.h == laidHeight_ && lineSpacing == laidSpacing_ &&
           hAlign == laidH_ && vAlign == laidV_ && r.x == laidRect_.x && r.y == laidRect_.y;
}

namespace {
// What a layout measures depends on the text, the size on screen, the face, the wrap width (when wrapping) and
// the line spacing; not on the alignment or the rectangle's place.
struct MeasureKey {
    std::string text;
    float size, scale, wrapWidth, spacing;
    bool bold, wrap;
    bool operator==(const MeasureKey&) const = default;
};
struct MeasureKeyHash {
    size_t operator()(const MeasureKey& k) const {
        size_t h = std::hash<std::string>{}(k.text);
        for (float f : {k.size, k.scale, k.wrapWidth, k.spacing}) h = h * 1000003u ^ std::hash<float>{}(f);
        return h * 31u + (k.bold ? 2u : 0u) + (k.wrap ? 1u : 0u);
    }
};
struct Measured {
    float width, height;
    int lines;
};
// Kept for the run (the glyph caches are); a table that grows past the bound starts afresh.
constexpr size_t kMaxMeasured = 4096;
struct MeasuredTable {
    std::unordered_map<MeasureKey, Measured, MeasureKeyHash> sizes;
    uint64_t glyphGeneration = 0;
};
MeasuredTable& measured() {
    static MeasuredTable t;
    return t;
}
}  // namespace

void Text::measure(float pixelScale) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (laidOutFor(pixelScale, r)) return;
    MeasuredTable& table = measured();
    if (table.glyphGeneration != GlyphCache::generation()) {
        table.sizes.clear();
        table.glyphGeneration = GlyphCache::generation();
    }
    MeasureKey key{text_, fontSize, pixelScale, wrap ? r.w : 0.0f, lineSpacing, bold, wrap};
    if (auto it = table.sizes.find(key); it != table.sizes.end()) {
        // The glyphs this text needs were made when it was measured first: nothing is skipped but the sums.
        // The lines and quads no longer belong to the sizes kept here: the next layout (a draw) makes them again.
        width_ = it->second.width;
        height_ = it->second.height;
        lines_ = it->second.lines;
        scale_ = pixelScale;
        laidScale_ = -1;
        return;
    }
    layout(pixelScale);
    if (table.sizes.size() >= kMaxMeasured) table.sizes.clear();
    table.sizes.emplace(std::move(key), Measured{width_, height_, lines_});
}

void Text::layout(float pixelScale) {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (laidOutFor(pixelScale, r)) return;
    laidScale_ = pixelScale; laidSize_ = fontSize; laidText_ = text_; laidBold_ = bold; laidWrap_ = wrap;
    laidWidth_ = r.w; laidHeight_ = r.h; laidSpacing_ = lineSpacing; laidH_ = hAlign; laidV_ = vAlign; laidRect_ = r;
    quads_.clear();
    laidLines_.clear();
    quadsBuilt_ = true;  // none until a layout below leaves lines to place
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
        for (char32_t c : cps) { w += static_cast<float>(cache->kerning(prev, c) + cache->advance(c)); prev = c; }
        return w;
    };
    std::vector<char32_t> word;
    // The width of the current line with the next word is its width so far continued over the word: the
    // same sum, in the same order, as measuring the joined line afresh (`curWidth` is known once measured).
    float curWidth = 0;
    bool curMeasured = false;
    auto flushWord = [&]() {
        if (word.empty()) return;
        Line& cur = lines.back();
        if (wrap && !cur.cps.empty()) {
            if (!curMeasured) curWidth = widthOf(cur.cps);
            float w = curWidth;
            char32_t prev = cur.cps.back();
            for (char32_t c : word) { w += static_cast<float>(cache->kerning(prev, c) + cache->advance(c)); prev = c; }
            if (w > maxWidth) {
                while (!cur.cps.empty() && cur.cps.back() == ' ') cur.cps.pop_back();
                lines.push_back({});
                // A word starting a line drops its leading spaces.
                size_t s = 0;
                while (s < word.size() && word[s] == ' ') ++s;
                lines.back().cps.assign(word.begin() + static_cast<long>(s), word.end());
                curMeasured = false;
            } else {
                cur.cps.insert(cur.cps.end(), word.begin(), word.end());
                curWidth = w;
                curMeasured = true;
            }
        } else {
            cur.cps.insert(cur.cps.end(), word.begin(), word.end());
            curMeasured = false;
        }
        word.clear();
    };
    for (size_t i = 0; i < text_.size();) {
        const char32_t cp = GlyphCache::decodeUtf8(text_, i);
        if (cp == '\r') continue;
        if (cp == '\n') { flushWord(); lines.push_back({}); curMeasured = false; continue; }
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
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& l = lines[li];
        float x = r.x;
        if (hAlign == HAlign::Center) x = r.x + (r.w - l.width * k) * 0.5f;
        else if (hAlign == HAlign::Right) x = r.x + r.w - l.width * k;
        laidLines_.push_back({std::move(l.cps), x, top - step * static_cast<float>(li)});
    }
    laidPixels_ = px;
    quadsBuilt_ = false;
}

void Text::buildQuads() {
    // The glyphs' places in the atlas: only a text that is drawn has its glyphs rendered.
    if (quadsBuilt_) return;
    quadsBuilt_ = true;
    GlyphCache* cache = GlyphCache::get(laidBold_, laidPixels_);
    if (!cache) return;
    const float k = laidSize_ / static_cast<float>(cache->pixelSize());
    const float inv = 1.0f / static_cast<float>(cache->pageSize());
    for (const LaidLine& l : laidLines_) {
        const float x = l.x;
        const float lineTop = l.top;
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
    measure(scale_ > 0 ? scale_ : canvasScaleOf(gameObject()));
    return width_;
}

float Text::preferredHeight() {
    measure(scale_ > 0 ? scale_ : canvasScaleOf(gameObject()));
    return height_;
}

int Text::lineCount() {
    measure(scale_ > 0 ? scale_ : canvasScaleOf(gameObject()));
    return lines_;
}

void Text::drawGraphic(const UiDrawContext& ctx) {
    if (!ctx.renderer || text_.empty()) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // Glyphs are rendered for the size on screen; the canvas scale is what
    // counts (scale tweens stretch the quads instead of rendering new sizes).
    layout(ctx.pixelScale);
    buildQuads();
    if (quads_.empty()) return;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * ctx.pixelScale)));
    GlyphCache* cache = GlyphCache::get(bold, px);
    if (!cache) return;
    const Affine2 m = rt->localToScreen();

    if (drawBaked(ctx, cache, m)) return;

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
    Pass list[10];
    const int n = passes(list, ctx.alpha);
    for (int i = 0; i < n; ++i) pass(list[i].offset, list[i].color);
}

int Text::passes(Pass out[10], float alphaFactor) const {
    int n = 0;
    if (shadowOffset.x != 0 || shadowOffset.y != 0) out[n++] = {shadowOffset, shade(shadowColor, alphaFactor * color.a)};
    if (outlineWidth > 0) {
        const Color oc = shade(outlineColor, alphaFactor * color.a);
        const float w = outlineWidth;
        const float d = w * 0.7071f;
        const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (Vec2 o : offsets) out[n++] = {o, oc};
    }
    out[n++] = {{0, 0}, shade(color, alphaFactor)};
    return n;
}

namespace {

int gPicturesMade = 0;

uint64_t mixKey(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
uint8_t colourByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

int Text::picturesMade() { return gPicturesMade; }

bool Text::drawBaked(const UiDrawContext& ctx, GlyphCache* cache, const Affine2& m) {
    Renderer& r = *ctx.renderer;
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0 || ctx.pixelScale <= 0) return false;
    const Affine2& view = r.view();
    if (view.b != 0 || view.c != 0 || view.a <= 0 || view.d <= 0) return false;
    Pass list[10];
    const int n = passes(list, 1.0f);  // the fade is applied to the copy
    // At the canvas's own scale the glyphs land on whole window pixels as the
    // passes would put them (each corner rounded); under a scale tween the
    // picture made at the canvas scale is stretched.
    const float k0 = ctx.pixelScale * r.designScale();  // window pixels per local unit, unscaled
    const float tolerance = 1e-4f * ctx.pixelScale;
    const bool steady = std::fabs(m.a - ctx.pixelScale) <= tolerance && std::fabs(m.d - ctx.pixelScale) <= tolerance &&
                        view.a == 1 && view.d == 1;
    float left = 1e30f, top = -1e30f;
    for (const Quad& q : quads_) {
        left = std::min(left, q.local.x);
        top = std::max(top, q.local.y + q.local.h);
    }
    left -= outlineWidth + std::fabs(shadowOffset.x) + 2;
    top += outlineWidth + std::fabs(shadowOffset.y) + 2;
    const float tw = static_cast<float>(cache->pageSize());
    rects_.clear();
    for (int p = 0; p < n; ++p) {
        if (list[p].color.a <= 0.002f) continue;
        const Vec2 off = list[p].offset;
        for (int page = 0; page < cache->pageCount(); ++page)
            for (const Quad& q : quads_) {
                if (q.page != page) continue;
                // The glyph's part of the atlas, as the renderer reads it for a copy.
                GlyphRect g;
                g.gx = static_cast<int>(q.u0 * tw);
                g.gy = static_cast<int>(q.v0 * tw);
                g.w = static_cast<int>(q.u1 * tw - static_cast<float>(g.gx));
                g.h = static_cast<int>(q.v1 * tw - static_cast<float>(g.gy));
                g.page = page;
                g.pass = p;
                if (steady) {
                    const Vec2 bl = r.designToWindow(view.apply(m.apply({q.local.x + off.x, q.local.y + off.y})));
                    const Vec2 tr = r.designToWindow(
                        view.apply(m.apply({q.local.x + q.local.w + off.x, q.local.y + q.local.h + off.y})));
                    const int x0 = static_cast<int>(std::round(bl.x)), x1 = static_cast<int>(std::round(tr.x));
                    const int y0 = static_cast<int>(std::round(tr.y)), y1 = static_cast<int>(std::round(bl.y));
                    // A glyph the passes would stretch by a pixel: not what the picture holds.
                    if (x1 - x0 != g.w || y1 - y0 != g.h) return false;
                    g.x0 = x0;
                    g.y0 = y0;
                } else {
                    g.x0 = static_cast<int>(std::round((q.local.x + off.x - left) * k0));
                    g.y0 = static_cast<int>(std::round((top - (q.local.y + q.local.h + off.y)) * k0));
                }
                rects_.push_back(g);
            }
    }
    if (rects_.empty()) return true;  // nothing visible
    int minX = rects_[0].x0, minY = rects_[0].y0, maxX = minX, maxY = minY;
    for (const GlyphRect& g : rects_) {
        minX = std::min(minX, g.x0);
        minY = std::min(minY, g.y0);
        maxX = std::max(maxX, g.x0 + g.w);
        maxY = std::max(maxY, g.y0 + g.h);
    }
    const int w = maxX - minX, h = maxY - minY;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;

    uint64_t key = mixKey(mixKey(reinterpret_cast<uintptr_t>(cache), static_cast<uint64_t>(w)), static_cast<uint64_t>(h));
    for (int p = 0; p < n; ++p) {
        const Color c = list[p].color;
        key = mixKey(key, (uint64_t(colourByte(c.r)) << 24) | (uint64_t(colourByte(c.g)) << 16) |
                              (uint64_t(colourByte(c.b)) << 8) | colourByte(c.a));
    }
    for (const GlyphRect& g : rects_) {
        key = mixKey(key, (uint64_t(uint32_t(g.x0 - minX)) << 32) | uint32_t(g.y0 - minY));
        key = mixKey(key, (uint64_t(uint32_t(g.gx)) << 40) | (uint64_t(uint32_t(g.gy)) << 20) |
                              (uint64_t(uint32_t(g.page)) << 8) | uint32_t(g.pass));
    }
    if (!baked_ || key != bakedKey_) {
        // The picture keeps its size while the text fits (a counter changing
        // every frame makes no new texture); a much smaller text gets a smaller one.
        const auto roomFor = [](int need, int have) {
            return need <= have && need * 2 >= have ? have : (need + 31) / 32 * 32;
        };
        const int pw = roomFor(w, baked_ ? baked_->width() : 0), ph = roomFor(h, baked_ ? baked_->height() : 0);
        // Composited as the passes blend one over the other, premultiplied, then stored unpremultiplied.
        // The working buffers are shared by every text (drawing is single-threaded).
        static std::vector<float> accum;
        static std::vector<uint8_t> bakedPixels;
        accum.assign(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4, 0.0f);
        for (const GlyphRect& g : rects_) {
            const uint8_t* page = cache->pageAlpha(g.page);
            if (!page) continue;
            const Color c = list[g.pass].color;
            const float cr = colourByte(c.r) / 255.0f, cg = colourByte(c.g) / 255.0f, cb = colourByte(c.b) / 255.0f;
            const int ca = colourByte(c.a);
            for (int y = 0; y < g.h; ++y) {
                const uint8_t* src = page + static_cast<size_t>(g.gy + y) * static_cast<size_t>(cache->pageSize()) + static_cast<size_t>(g.gx);
                float* dst = accum.data() + (static_cast<size_t>(g.y0 - minY + y) * static_cast<size_t>(pw) +
                                              static_cast<size_t>(g.x0 - minX)) * 4;
                for (int x = 0; x < g.w; ++x, ++src, dst += 4) {
                    if (!*src) continue;
                    const float a = static_cast<float>(*src * ca / 255) / 255.0f;
                    const float keep = 1.0f - a;
                    dst[0] = cr * a + dst[0] * keep;
                    dst[1] = cg * a + dst[1] * keep;
                    dst[2] = cb * a + dst[2] * keep;
                    dst[3] = a + dst[3] * keep;
                }
            }
        }
        bakedPixels.resize(accum.size());
        for (size_t i = 0; i < accum.size(); i += 4) {
            const float a = accum[i + 3];
            if (a <= 0) {
                bakedPixels[i] = bakedPixels[i + 1] = bakedPixels[i + 2] = 255;
                bakedPixels[i + 3] = 0;
                continue;
            }
            for (int k = 0; k < 3; ++k) bakedPixels[i + static_cast<size_t>(k)] = colourByte(accum[i + static_cast<size_t>(k)] / a);
            bakedPixels[i + 3] = colourByte(a);
        }
        if (baked_ && baked_->width() == pw && baked_->height() == ph) {
            baked_->update(bakedPixels.data());
        } else {
            baked_ = Texture::fromPixels(pw, ph, bakedPixels.data());
            if (!baked_) return false;
            ++gPicturesMade;
        }
        bakedKey_ = key;
    }
    const Color tint(1, 1, 1, ctx.alpha);
    if (steady) {
        r.drawAtPixel(baked_.get(), minX, minY, w, h, tint);
        return true;
    }
    // The picture's corners in local units.
    const float x0 = left + static_cast<float>(minX) / k0, x1 = x0 + static_cast<float>(w) / k0;
    const float y1 = top - static_cast<float>(minY) / k0, y0 = y1 - static_cast<float>(h) / k0;
    const Vec2 corners[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
    r.drawQuad(baked_.get(), corners, tint, {0, 0},
               {static_cast<float>(w) / static_cast<float>(baked_->width()),
                static_cast<float>(h) / static_cast<float>(baked_->height())});
    return true;
}

}  // namespace hp
