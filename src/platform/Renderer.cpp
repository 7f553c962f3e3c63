#include "platform/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/LinearStretch.h"
#include "platform/Log.h"
#include "platform/PixelBlend.h"
#include "platform/Screen.h"
#include "platform/Texture.h"

namespace hp {
namespace {
uint64_t gGenerationCounter = 0;
uint64_t gLive = 0;
constexpr float kDW = float(Screen::kDesignWidth), kDH = float(Screen::kDesignHeight);

uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

const int Renderer::kQuadIndices[6] = {0, 1, 3, 1, 2, 3};
const uint32_t Renderer::kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

uint64_t Renderer::liveGeneration() { return gLive; }

Renderer::Renderer() = default;

Renderer::~Renderer() {
    dropScaledCopies();
    if (fill_ && sdl_) SDL_DestroyTexture(fill_);
    if (sdl_) SDL_DestroyRenderer(sdl_);  // frees every texture made for it
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (gLive == generation_) gLive = 0;
}

bool Renderer::init(Backend backend, int width, int height, const std::string& title, bool vsync, std::string* error) {
    backend_ = backend;
    width = std::max(16, width);
    height = std::max(16, height);
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    if (backend == Backend::Window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
        videoInit_ = true;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail("cannot open the window");
        // The software renderer (SDL_RENDER_DRIVER=software, or where nothing faster exists)
        // presents into the window's own framebuffer: left to itself SDL would put a GL
        // texture behind that framebuffer and load the whole GL driver for one copy a frame.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        sdl_ = SDL_CreateRenderer(window_, -1, flags);
        if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!sdl_) return fail("cannot create a renderer for the window");
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl_, &info) == 0) {
            Log::info(std::string("window renderer: ") + info.name);
            softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
    } else {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
        if (!surface_) return fail("cannot create the offscreen surface");
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        if (!sdl_) return fail("cannot create the software renderer");
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    generation_ = ++gGenerationCounter;
    gLive = generation_;
    int ow = width, oh = height;
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    onResize(ow, oh);
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        windowToOutput_ = ww > 0 ? float(ow) / float(ww) : 1.0f;
    }
    return true;
}

void Renderer::onResize(int w, int h) {
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    outW_ = std::max(1, w);
    outH_ = std::max(1, h);
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        windowToOutput_ = ww > 0 ? float(outW_) / float(ww) : 1.0f;
    }
    updateViewport();
    Screen::setWindowSize(outW_, outH_);
}

void Renderer::updateViewport() {
    scale_ = std::min(float(outW_) / kDW, float(outH_) / kDH);
    offX_ = (float(outW_) - kDW * scale_) * 0.5f;
    offY_ = (float(outH_) - kDH * scale_) * 0.5f;
}

Vec2 Renderer::designToWindow(Vec2 d) const { return {offX_ + d.x * scale_, offY_ + (kDH - d.y) * scale_}; }

Vec2 Renderer::windowToDesign(float px, float py) const {
    px *= windowToOutput_;
    py *= windowToOutput_;
    return {(px - offX_) / scale_, kDH - (py - offY_) / scale_};
}

void Renderer::beginFrame(Color clear) {
    if (!sdl_ || !drawing_) return;
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The whole window: what lies beyond the design frame (a taller or wider window) is drawn too.
    SDL_SetRenderDrawColor(sdl_, toByte(clear.r), toByte(clear.g), toByte(clear.b), 255);
    SDL_RenderClear(sdl_);
    applyClip();
}

void Renderer::endFrame() {
    if (!sdl_ || !drawing_) return;
    SDL_RenderPresent(sdl_);
}

SDL_Surface* Renderer::directTarget() {
    if (!cpuBlending_ || !sdl_ || SDL_GetRenderTarget(sdl_)) return nullptr;
    SDL_Surface* s = surface_;
    // The software renderer draws a window into the window's own surface (the one asked for here).
    if (!s && window_ && softwareWindow_) s = SDL_GetWindowSurface(window_);
    if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return nullptr;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888) return nullptr;
    SDL_RenderFlush(sdl_);  // what SDL has queued lands first
    return s;
}

bool Renderer::blendCopy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t* c) {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return false;
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, &format, nullptr, &tw, &th) != 0 || format != kPixelFormat) return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) return false;
    const bool scaled = src.w != dst.w || src.h != dst.h;
    if (scaled && (dst.w > 0xFFFF || dst.h > 0xFFFF || src.w > 0xFFFF || src.h > 0xFFFF)) return false;
    SDL_Surface* target = directTarget();
    if (!target) return false;
    // What the copy may touch: the surface, within the clip. A scaled copy
    // inside the surface that crosses the clip is left to SDL, which cuts the
    // source to the clip (a slightly different stretch); one reaching past
    // the surface SDL stretches whole and cuts after, as here.
    SDL_Rect area{0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(sdl_)) {
        SDL_Rect clip{0, 0, 0, 0};
        SDL_RenderGetClipRect(sdl_, &clip);
        const bool inSurface = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= target->w && dst.y + dst.h <= target->h;
        const bool inClip = dst.x >= clip.x && dst.y >= clip.y && dst.x + dst.w <= clip.x + clip.w &&
                            dst.y + dst.h <= clip.y + clip.h;
        if (scaled && inSurface && !inClip) return false;
        if (!SDL_IntersectRect(&area, &clip, &area)) return true;
    }
    SDL_Rect shown{0, 0, 0, 0};
    if (!SDL_IntersectRect(&area, &dst, &shown)) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;  // not a software renderer's picture
    const uint8_t* from = static_cast<const uint8_t*>(pixels) + size_t(src.y) * size_t(pitch) + size_t(src.x) * 4;
    auto targetRow = [&](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch)) + shown.x;
    };
    if (scaled) {
        // The software renderer's linear stretch, a row at a time, each row blended as it is made.
        LinearStretch stretch(src.w, src.h, dst.w, dst.h, shown.x - dst.x, shown.x + shown.w - dst.x);
        stretchRow_.resize(size_t(shown.w));
        for (int y = shown.y; y < shown.y + shown.h; ++y) {
            stretch.row(from, pitch, y - dst.y, stretchRow_.data());
            PixelBlend::blendRow(targetRow(y), stretchRow_.data(), shown.w, c);
        }
    } else {
        for (int y = shown.y; y < shown.y + shown.h; ++y)
            PixelBlend::blendRow(targetRow(y),
                                 reinterpret_cast<const uint32_t*>(from + size_t(y - dst.y) * size_t(pitch)) + (shown.x - dst.x),
                                 shown.w, c);
    }
    SDL_UnlockTexture(t);
    ++cpuBlends_;
    return true;
}

void Renderer::drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices, int indexCount) {
    if (!sdl_ || !drawing_ || !v || count < 3) return;
    xy_.resize(size_t(count) * 2);
    uv_.resize(size_t(count) * 2);
    colors_.resize(size_t(count) * 4);
    for (int i = 0; i < count; ++i) {
        Vec2 w = designToWindow(view_.apply(v[i].position));
        xy_[size_t(i) * 2] = w.x;
        xy_[size_t(i) * 2 + 1] = w.y;
        uv_[size_t(i) * 2] = v[i].uv.x;
        uv_[size_t(i) * 2 + 1] = v[i].uv.y;
        colors_[size_t(i) * 4] = toByte(v[i].color.r);
        colors_[size_t(i) * 4 + 1] = toByte(v[i].color.g);
        colors_[size_t(i) * 4 + 2] = toByte(v[i].color.b);
        colors_[size_t(i) * 4 + 3] = toByte(v[i].color.a);
    }
    snapUprightQuads(count, indices, indexCount);
    SDL_Texture* t = tex ? tex->sdlTexture(*this) : nullptr;
    if (count == 4 && indexCount == 6 && std::equal(indices, indices + 6, kQuadIndices) &&
        (t ? copyQuad(tex, t) : (!tex && fillLarge())))
        return;
    SDL_RenderGeometryRaw(sdl_, t, xy_.data(), int(sizeof(float) * 2), reinterpret_cast<const SDL_Color*>(colors_.data()),
                          4, t ? uv_.data() : nullptr, int(sizeof(float) * 2), count,
                          indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0, int(sizeof(int)));
}

void Renderer::snapUprightQuads(int count, const int* indices, int indexCount) {
    // The software renderer copies an upright quad to whole pixels (its
    // corners truncated) where the triangle rasteriser fills the pixels whose
    // centres are inside: corners on whole pixels give both the same picture.
    auto snapQuad = [this](int bl, int br, int tr, int tl) {
        float* p = xy_.data();
        const float x0 = p[bl * 2], x1 = p[br * 2], y0 = p[bl * 2 + 1], y1 = p[tl * 2 + 1];
        if (p[tl * 2] != x0 || p[tr * 2] != x1 || p[br * 2 + 1] != y0 || p[tr * 2 + 1] != y1) return;
        const float rx0 = std::round(x0), rx1 = std::round(x1), ry0 = std::round(y0), ry1 = std::round(y1);
        p[bl * 2] = p[tl * 2] = rx0;
        p[br * 2] = p[tr * 2] = rx1;
        p[bl * 2 + 1] = p[br * 2 + 1] = ry0;
        p[tl * 2 + 1] = p[tr * 2 + 1] = ry1;
    };
    if (indexCount == 6 && count == 4 && std::equal(indices, indices + 6, kQuadIndices)) {
        snapQuad(0, 1, 2, 3);
    } else if (indexCount == 0 && count % 6 == 0) {
        // Glyph runs: each quad as (bl, br, tl), (br, tr, tl). The second
        // triangle's copies of br and tl move with the first's, or the pair
        // is no rectangle any more (two triangles with a seam between them).
        float* p = xy_.data();
        for (int q = 0; q < count; q += 6) {
            const bool same = p[(q + 3) * 2] == p[(q + 1) * 2] && p[(q + 3) * 2 + 1] == p[(q + 1) * 2 + 1] &&
                              p[(q + 5) * 2] == p[(q + 2) * 2] && p[(q + 5) * 2 + 1] == p[(q + 2) * 2 + 1];
            if (!same) continue;
            snapQuad(q, q + 1, q + 4, q + 2);
            p[(q + 3) * 2] = p[(q + 1) * 2];
            p[(q + 3) * 2 + 1] = p[(q + 1) * 2 + 1];
            p[(q + 5) * 2] = p[(q + 2) * 2];
            p[(q + 5) * 2 + 1] = p[(q + 2) * 2 + 1];
        }
    }
}

bool Renderer::copyQuad(Texture* tex, SDL_Texture* t) {
    // The corners bottom-left, bottom-right, top-right, top-left, in window pixels (y down).
    const float* p = xy_.data();
    const float x0 = p[0], x1 = p[2], yb = p[1], yt = p[7];
    if (p[6] != x0 || p[4] != x1 || p[3] != yb || p[5] != yt || !(x1 > x0) || !(yb > yt)) return false;
    if (x0 != std::floor(x0) || x1 != std::floor(x1) || yb != std::floor(yb) || yt != std::floor(yt)) return false;
    if (std::abs(x0) > 1e6f || std::abs(x1) > 1e6f || std::abs(yb) > 1e6f || std::abs(yt) > 1e6f) return false;
    for (int i = 4; i < 16; ++i)
        if (colors_[size_t(i)] != colors_[size_t(i % 4)]) return false;
    // Texture coordinates: u from the left edge to the right, v from the top down (not mirrored).
    const float* uv = uv_.data();
    const float u0 = uv[0], u1 = uv[2], vb = uv[1], vt = uv[7];
    if (uv[6] != u0 || uv[4] != u1 || uv[3] != vb || uv[5] != vt || !(u1 > u0) || !(vb > vt)) return false;
    if (u0 < 0 || u1 > 1 || vt < 0 || vb > 1) return false;
    // The source and target rectangles as the software renderer makes them of a quad.
    const float tw = float(tex->width()), th = float(tex->height());
    SDL_Rect src{int(u0 * tw), int(vt * th), 0, 0};
    src.w = int(u1 * tw - float(src.x));
    src.h = int(vb * th - float(src.y));
    const SDL_Rect dst{int(x0), int(yt), int(x1 - x0), int(yb - yt)};
    if (src.w <= 0 || src.h <= 0) return false;
    copyRect(tex, t, src, dst, colors_.data());
    return true;
}

void Renderer::copyRect(Texture* tex, SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t* c) {
    SDL_Texture* from = t;
    SDL_Rect part = src;
    if ((src.w != dst.w || src.h != dst.h) && tex->smooth()) {
        if (SDL_Texture* s = scaledCopy(tex, src.x, src.y, src.w, src.h, dst.w, dst.h)) {
            from = s;
            part = {0, 0, dst.w, dst.h};
        }
    }
    // A see-through copy is blended by our own loops: SDL blends a scaled one
    // into a picture made for the one copy, a faded or tinted one a pixel at a
    // time, and even a plain one slower than they do. A blocky (nearest)
    // scaled copy stays SDL's.
    const bool replaceCopy = c[3] == 255 && tex->opaque();
    const bool scaledPart = part.w != dst.w || part.h != dst.h;
    if (!replaceCopy && (!scaledPart || tex->smooth()) && blendCopy(from, part, dst, c)) return;
    SDL_SetTextureColorMod(from, c[0], c[1], c[2]);
    SDL_SetTextureAlphaMod(from, c[3]);
    // Opaque pixels at full opacity replace what is under them: blending would give the same pixels, slower.
    const bool replace = c[3] == 255 && tex->opaque();
    const Texture::Area& core = tex->opaqueCore();
    if (!replace && c[3] == 255 && from == t && core.w > 0 && part.w == dst.w && part.h == dst.h) {
        // An unscaled copy of a picture with an opaque middle: the middle
        // replaced, the bands around it (corners, border, margin) blended.
        const int cx0 = std::max(part.x, core.x), cx1 = std::min(part.x + part.w, core.x + core.w);
        const int cy0 = std::max(part.y, core.y), cy1 = std::min(part.y + part.h, core.y + core.h);
        if (cx1 - cx0 >= 16 && cy1 - cy0 >= 16) {
            const int dx = dst.x - part.x, dy = dst.y - part.y;
            auto copy = [&](int x0, int y0, int x1, int y1) {
                if (x1 <= x0 || y1 <= y0) return;
                const SDL_Rect s{x0, y0, x1 - x0, y1 - y0}, d{x0 + dx, y0 + dy, x1 - x0, y1 - y0};
                SDL_RenderCopy(sdl_, from, &s, &d);
            };
            const int px0 = part.x, px1 = part.x + part.w, py0 = part.y, py1 = part.y + part.h;
            copy(px0, py0, px1, cy0);    // above
            copy(px0, cy1, px1, py1);    // below
            copy(px0, cy0, cx0, cy1);    // left
            copy(cx1, cy0, px1, cy1);    // right
            SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
            copy(cx0, cy0, cx1, cy1);
            SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(from, 255, 255, 255);
            SDL_SetTextureAlphaMod(from, 255);
            return;
        }
    }
    if (replace) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, from, &part, &dst);
    if (replace) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
}

bool Renderer::fillLarge() {
    // A large see-through plain quad (a popup's cover): the software renderer
    // blends a fill in this surface's pixel order slowly, a copy of a picture
    // of the colour fast (the same blend, rounded within one level).
    const float* p = xy_.data();
    const float x0 = p[0], x1 = p[2], yb = p[1], yt = p[7];
    if (p[6] != x0 || p[4] != x1 || p[3] != yb || p[5] != yt || !(x1 > x0) || !(yb > yt)) return false;
    if (x0 != std::floor(x0) || x1 != std::floor(x1) || yb != std::floor(yb) || yt != std::floor(yt)) return false;
    for (int i = 4; i < 16; ++i)
        if (colors_[size_t(i)] != colors_[size_t(i % 4)]) return false;
    const uint8_t* c = colors_.data();
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(sdl_, &mode);
    if (c[3] == 255 || c[3] == 0 || mode != SDL_BLENDMODE_BLEND) return false;
    SDL_Rect visible{0, 0, outW_, outH_};
    if (SDL_RenderIsClipEnabled(sdl_)) SDL_RenderGetClipRect(sdl_, &visible);
    const auto clampTo = [](float v, int lo, int hi) { return int(std::clamp(v, float(lo), float(hi))); };
    const int vx0 = clampTo(x0, visible.x, visible.x + visible.w), vx1 = clampTo(x1, visible.x, visible.x + visible.w);
    const int vy0 = clampTo(yt, visible.y, visible.y + visible.h), vy1 = clampTo(yb, visible.y, visible.y + visible.h);
    const SDL_Rect dst{vx0, vy0, vx1 - vx0, vy1 - vy0};
    if (dst.w * dst.h < kLargeFillPixels) return false;
    const uint32_t argb = uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    if (SDL_Surface* target = directTarget()) {
        SDL_Rect shown{0, 0, 0, 0};
        const SDL_Rect bounds{0, 0, target->w, target->h};
        if (SDL_IntersectRect(&bounds, &dst, &shown))
            for (int y = shown.y; y < shown.y + shown.h; ++y)
                PixelBlend::fillRow(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                                size_t(y) * size_t(target->pitch)) + shown.x,
                                    shown.w, argb);
        ++cpuBlends_;
        return true;
    }
    // A strip of the colour, copied down the quad: a few rows hold the whole colour.
    if (!fill_ || fillW_ < dst.w) {
        if (fill_) SDL_DestroyTexture(fill_);
        fillW_ = std::max(dst.w, outW_);
        fillH_ = kFillStripRows;
        fill_ = SDL_CreateTexture(sdl_, kPixelFormat, SDL_TEXTUREACCESS_STREAMING, fillW_, fillH_);
        fillColour_ = 0;
        if (!fill_) return false;
        SDL_SetTextureBlendMode(fill_, SDL_BLENDMODE_BLEND);
    }
    const uint32_t colour = argb;
    if (colour != fillColour_) {
        void* px = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(fill_, nullptr, &px, &pitch) != 0) return false;
        for (int y = 0; y < fillH_; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(px) + size_t(y) * size_t(pitch));
            std::fill(row, row + fillW_, colour);
        }
        SDL_UnlockTexture(fill_);
        fillColour_ = colour;
    }
    for (int y = dst.y; y < dst.y + dst.h; y += fillH_) {
        const int rows = std::min(fillH_, dst.y + dst.h - y);
        const SDL_Rect src{0, 0, dst.w, rows}, part{dst.x, y, dst.w, rows};
        SDL_RenderCopy(sdl_, fill_, &src, &part);
    }
    return true;
}

SDL_Texture* Renderer::scaledCopy(Texture* tex, int sx, int sy, int sw, int sh, int w, int h) {
    // Only pictures whose pixels are at hand, at sizes worth keeping.
    if (!tex->pixelsInMemory() || size_t(w) * size_t(h) * 4 > kScaledByteCap / 8) return nullptr;
    uint64_t key = tex->serial();
    for (int v : {sx, sy, sw, sh, w, h}) key = key * 0x100000001b3ull ^ uint64_t(uint32_t(v));
    if (auto it = scaledIndex_.find(key); it != scaledIndex_.end()) {
        scaled_.splice(scaled_.begin(), scaled_, it->second);
        if (it->second->texture) return it->second->texture;
        // Asked for a second time: the size lasts (not a step of a scale animation), worth keeping.
        scaledBytes_ -= it->second->bytes;
        scaledIndex_.erase(it);
        scaled_.pop_front();
    } else {
        // A first sighting is only noted: a picture growing or shrinking asks for every size once.
        keepScaled({key, nullptr, kSightingBytes});
        return nullptr;
    }
    // What the software renderer does for a scaled copy: a linear stretch of
    // the part into a picture of the target's size, then a plain copy of that.
    // A picture whose pixels only the renderer holds is stretched from its copy,
    // as it stands (no read back, no converted copy).
    SDL_Texture* held = tex->pixelsOnlyInRenderer() ? tex->sdlTexture(*this) : nullptr;
    void* heldPixels = nullptr;
    int heldPitch = 0;
    if (held && SDL_LockTexture(held, nullptr, &heldPixels, &heldPitch) != 0) held = nullptr;
    SDL_Surface* whole = nullptr;
    if (held) {
        whole = SDL_CreateRGBSurfaceWithFormatFrom(heldPixels, tex->width(), tex->height(), 32, heldPitch, kPixelFormat);
    } else {
        const std::vector<uint8_t>& px = tex->pixels();
        SDL_Surface* given = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data()), tex->width(),
                                                                tex->height(), 32, tex->width() * 4, SDL_PIXELFORMAT_ABGR8888);
        // In the pixel order of the renderer's copy of the picture, which is what it would stretch.
        whole = given ? SDL_ConvertSurfaceFormat(given, kPixelFormat, 0) : nullptr;
        if (given) SDL_FreeSurface(given);
        // The renderer still holds the picture: pixels read back for the copy need not stay.
        if (whole) tex->releasePixels();
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPixelFormat);
    SDL_Texture* made = nullptr;
    const SDL_Rect part{sx, sy, sw, sh};
    if (whole && out && SDL_SoftStretchLinear(whole, &part, out, nullptr) == 0) {
        // Streaming under the software renderer: its pixels can be blended by our own loops (a fade).
        made = SDL_CreateTexture(sdl_, kPixelFormat, surface_ || softwareWindow_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
        if (made) {
            SDL_UpdateTexture(made, nullptr, out->pixels, out->pitch);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        }
    }
    if (out) SDL_FreeSurface(out);
    if (whole) SDL_FreeSurface(whole);
    if (held) SDL_UnlockTexture(held);
    if (!made) return nullptr;
    keepScaled({key, made, size_t(w) * size_t(h) * 4});
    return made;
}

void Renderer::keepScaled(ScaledCopy entry) {
    scaled_.push_front(entry);
    scaledIndex_[entry.key] = scaled_.begin();
    scaledBytes_ += entry.bytes;
    while (scaledBytes_ > kScaledByteCap && scaled_.size() > 1) {
        scaledBytes_ -= scaled_.back().bytes;
        if (scaled_.back().texture) SDL_DestroyTexture(scaled_.back().texture);
        scaledIndex_.erase(scaled_.back().key);
        scaled_.pop_back();
    }
}

void Renderer::dropScaledCopies() {
    for (ScaledCopy& s : scaled_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    scaled_.clear();
    scaledIndex_.clear();
    scaledBytes_ = 0;
}

void Renderer::drawQuad(Texture* tex, const Vec2 c[4], Color tint) { drawQuad(tex, c, tint, {0, 0}, {1, 1}); }

void Renderer::drawQuad(Texture* tex, const Vec2 c[4], Color tint, Vec2 uv0, Vec2 uv1) {
    Vertex v[4] = {
        {c[0], tint, {uv0.x, uv1.y}},
        {c[1], tint, {uv1.x, uv1.y}},
        {c[2], tint, {uv1.x, uv0.y}},
        {c[3], tint, {uv0.x, uv0.y}},
    };
    // Both triangles share the top-left to bottom-right diagonal (on screen, y
    // down): the software renderer turns such a pair into one rectangle copy
    // when the quad is upright, instead of rasterising two triangles.
    drawTriangles(tex, v, 4, kQuadIndices, 6);
}

void Renderer::drawAtPixel(Texture* tex, int x, int y, int w, int h, Color tint) {
    if (!sdl_ || !drawing_ || !tex || w <= 0 || h <= 0) return;
    SDL_Texture* t = tex->sdlTexture(*this);
    if (!t) return;
    const uint8_t c[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
    copyRect(tex, t, SDL_Rect{0, 0, std::min(w, tex->width()), std::min(h, tex->height())},
             SDL_Rect{x, y, std::min(w, tex->width()), std::min(h, tex->height())}, c);
}

void Renderer::fillRect(const Rect& r, Color c) {
    Vec2 q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    const bool opaque = c.a >= 1.0f;
    if (opaque && sdl_ && drawing_) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    drawQuad(nullptr, q, c);
    if (opaque && sdl_ && drawing_) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::drawLine(Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = (b - a).normalized();
    Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
    Vec2 q[4] = {a - n, b - n, b + n, a + n};
    drawQuad(nullptr, q, c);
}

std::shared_ptr<Texture> Renderer::bakeTriangles(int w, int h, const Vertex* v, int count) {
    if (!sdl_ || !drawing_ || w <= 0 || h <= 0 || count < 3) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(sdl_, kPixelFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    std::shared_ptr<Texture> out;
    SDL_Texture* before = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, target) == 0) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        std::vector<SDL_Vertex> sv(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            sv[size_t(i)] = {{v[i].position.x, v[i].position.y},
                             {toByte(v[i].color.r), toByte(v[i].color.g), toByte(v[i].color.b), toByte(v[i].color.a)},
                             {0, 0}};
        // Without blending, the triangles' colours and coverage land as they are.
        SDL_RenderGeometry(sdl_, nullptr, sv.data(), count, nullptr, 0);
        std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
        if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4) == 0)
            out = Texture::fromPixels(w, h, std::move(px));
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(sdl_, before);
    }
    SDL_DestroyTexture(target);
    applyClip();
    return out;
}

void Renderer::pushClip(const Rect& r) {
    Rect c = r;
    if (!clips_.empty()) {
        const Rect& p = clips_.back();
        float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
        float x1 = std::min(c.x + c.w, p.x + p.w), y1 = std::min(c.y + c.h, p.y + p.h);
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(c);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (!sdl_ || !drawing_) return;
    if (clips_.empty()) {
        // No clip: the whole window, which may reach past the design frame.
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    Rect c = clips_.back();
    Vec2 tl = designToWindow({c.x, c.y + c.h});
    SDL_Rect r{int(std::floor(tl.x)), int(std::floor(tl.y)), int(std::ceil(c.w * scale_)), int(std::ceil(c.h * scale_))};
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 1, 1};  // SDL treats an empty rectangle as "no clip"
    SDL_RenderSetClipRect(sdl_, &r);
}

bool Renderer::saveScreenshot(const std::string& path, std::string* error) {
    if (!sdl_) {
        if (error) *error = "nothing has been drawn";
        return false;
    }
    if (surface_) {
        if (IMG_SavePNG(surface_, path.c_str()) != 0) {
            if (error) *error = "cannot write " + path + ": " + IMG_GetError();
            return false;
        }
        return true;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outW_, outH_, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        if (error) *error = std::string("cannot make the screenshot surface: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch) == 0;
    applyClip();
    if (!ok) {
        if (error) *error = std::string("cannot read the window: ") + SDL_GetError();
    } else if (IMG_SavePNG(s, path.c_str()) != 0) {
        ok = false;
        if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    }
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace hp
