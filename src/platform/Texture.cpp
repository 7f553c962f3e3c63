#include "platform/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/Log.h"
#include "platform/Renderer.h"

namespace hp {

namespace {
// The pictures whose pixels live only in the software renderer's copy.
std::vector<const Texture*>& droppedPictures() {
    static std::vector<const Texture*> list;
    return list;
}
void forget(const Texture* t) {
    auto& list = droppedPictures();
    if (auto it = std::find(list.begin(), list.end(), t); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}
uint64_t gSerial = 0;
}  // namespace

Texture::Texture(int w, int h, std::vector<uint8_t> rgba) : w_(w), h_(h), rgba_(std::move(rgba)), serial_(++gSerial) {}

Texture::~Texture() {
    if (dropped_) forget(this);
    // The GPU copy belongs to a renderer that may already be gone; it is only
    // freed while its renderer is the live one (see Renderer::generation).
    if (gpu_ && Renderer::liveGeneration() == gpuGeneration_) SDL_DestroyTexture(gpu_);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return nullptr;
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba)));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba) {
    if (!rgba || width <= 0 || height <= 0) return nullptr;
    return fromPixels(width, height, std::vector<uint8_t>(rgba, rgba + size_t(width) * size_t(height) * 4));
}

std::shared_ptr<Texture> Texture::fromSource(int width, int height, std::function<std::vector<uint8_t>()> make) {
    if (width <= 0 || height <= 0 || !make) return nullptr;
    auto t = std::shared_ptr<Texture>(new Texture(width, height, {}));
    t->make_ = std::move(make);
    t->lazy_ = true;
    return t;
}

std::shared_ptr<Texture> Texture::white(int w, int h) {
    return fromPixels(w, h, std::vector<uint8_t>(size_t(std::max(1, w)) * size_t(std::max(1, h)) * 4, 255));
}

namespace {

// Width and height from a PNG file's header (its first chunk), or false.
bool pngSize(const std::string& path, int* w, int* h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) { return (long(head[at]) << 24) | (long(head[at + 1]) << 16) | (long(head[at + 2]) << 8) | long(head[at + 3]); };
    *w = int(be(16));
    *h = int(be(20));
    return *w > 0 && *h > 0 && *w <= 16384 && *h <= 16384;
}

}  // namespace

std::shared_ptr<Texture> Texture::loadPng(const std::string& path, std::string* error, bool decodeAtFirstUse) {
    int fw = 0, fh = 0;
    const bool measured = pngSize(path, &fw, &fh);
    const bool large = measured && long(fw) * long(fh) * 4 >= kDeferredDecodeBytes;
    if (large || (measured && decodeAtFirstUse)) {
        // Measured only: the pixels are decoded when first drawn or read (many a
        // picture is never drawn in a headless run). A file that is broken past
        // its header then draws as nothing, with a log line.
        auto t = std::shared_ptr<Texture>(new Texture(fw, fh, {}));
        t->path_ = path;
        if (large)
            t->deferred_ = true;
        else
            t->lazy_ = true;
        return t;
    }
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        if (error) *error = "cannot read the picture " + path + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(raw);
    if (!s) {
        if (error) *error = "cannot convert the picture " + path + ": " + SDL_GetError();
        return nullptr;
    }
    std::vector<uint8_t> px(size_t(s->w) * size_t(s->h) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(px.data() + size_t(y) * size_t(s->w) * 4, static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                    size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    return fromPixels(w, h, std::move(px));
}

bool Texture::decode() const {
    if (!rgba_.empty()) return true;
    SDL_Surface* raw = IMG_Load(path_.c_str());
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!s) {
        Log::warn("cannot read the picture " + path_ + ": " + SDL_GetError());
        return false;
    }
    if (s->w == w_ && s->h == h_) {
        rgba_.resize(size_t(w_) * size_t(h_) * 4);
        SDL_LockSurface(s);
        for (int y = 0; y < h_; ++y)
            std::memcpy(rgba_.data() + size_t(y) * size_t(w_) * 4,
                        static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(w_) * 4);
        SDL_UnlockSurface(s);
    } else {
        Log::warn("the picture " + path_ + " changed size on disk");
    }
    SDL_FreeSurface(s);
    return !rgba_.empty();
}

bool Texture::readBack() const {
    if (!gpu_ || gpuGeneration_ != Renderer::liveGeneration()) return false;
    void* data = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(gpu_, nullptr, &data, &pitch) != 0) return false;
    rgba_.resize(size_t(w_) * size_t(h_) * 4);
    // The renderer's copy is in its own pixel order; the pixels in memory are RGBA.
    SDL_ConvertPixels(w_, h_, Renderer::kPixelFormat, data, pitch, SDL_PIXELFORMAT_ABGR8888, rgba_.data(), w_ * 4);
    SDL_UnlockTexture(gpu_);
    return true;
}

void Texture::takeBackPixels() {
    auto& list = droppedPictures();
    while (!list.empty()) {
        auto* t = const_cast<Texture*>(list.back());
        t->pixels();
        if (t->gpu_ && t->gpuGeneration_ == Renderer::liveGeneration()) SDL_DestroyTexture(t->gpu_);
        t->gpu_ = nullptr;
    }
}

void Texture::releasePixels() const {
    // A large picture's pixels stay: whether they are in memory decides how it is drawn.
    if (rgba_.empty() || deferred_ || dirty_ || !softwareCopy_ || !gpu_ || gpuGeneration_ != Renderer::liveGeneration())
        return;
    std::vector<uint8_t>().swap(rgba_);  // read back from the renderer's copy when asked for
    if (!dropped_) {
        dropped_ = true;
        droppedPictures().push_back(this);
    }
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (lazy_) {
        // First use of a picture loaded from a file or made by code: from here on it is
        // as if its pixels had been made when it was.
        lazy_ = false;
        if (make_) {
            rgba_ = make_();
            make_ = nullptr;  // lets go of what it made the pixels from
            if (rgba_.size() != size_t(w_) * size_t(h_) * 4) {
                Log::warn("a picture made by code has the wrong size");
                rgba_.assign(size_t(w_) * size_t(h_) * 4, 0);
            }
        } else if (!decode()) {
            rgba_.assign(size_t(w_) * size_t(h_) * 4, 0);
        }
        path_.clear();
    }
    if (dropped_ && rgba_.empty()) {
        dropped_ = false;
        forget(this);
        if (!readBack() && !(!path_.empty() && decode())) {
            Log::warn("a picture's pixels were lost with the renderer that held them");
            rgba_.assign(size_t(w_) * size_t(h_) * 4, 0);
        }
    }
    if (deferred_ && rgba_.empty() && !decode()) rgba_.assign(size_t(w_) * size_t(h_) * 4, 0);
    return rgba_;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::clear();
    pixels();
    const uint8_t* p = rgba_.data() + (size_t(y) * size_t(w_) + size_t(x)) * 4;
    return Color::rgb8(p[0], p[1], p[2], p[3]);
}

void Texture::update(const uint8_t* rgba) {
    if (!rgba) return;
    if (lazy_) {
        lazy_ = false;  // every pixel is replaced: nothing to decode or make
        path_.clear();
        make_ = nullptr;
        rgba_.resize(size_t(w_) * size_t(h_) * 4);
    } else if (dropped_) {
        dropped_ = false;  // every pixel is replaced: nothing to read back
        forget(this);
        rgba_.resize(size_t(w_) * size_t(h_) * 4);
    } else {
        pixels();
    }
    deferred_ = false;  // the pixels are the caller's now, not the file's
    std::memcpy(rgba_.data(), rgba, rgba_.size());
    dirty_ = true;
    serial_ = ++gSerial;
}

void Texture::setSmooth(bool on) {
    smooth_ = on;
    scaleDirty_ = true;
}

void Texture::findOpaqueCore(const std::vector<uint8_t>& px) {
    core_ = {};
    // Worth it for large pictures only: each part is a copy of its own.
    if (opaque_ || px.size() != size_t(w_) * size_t(h_) * 4 || w_ < 64 || h_ < 64 || w_ * h_ < 128 * 128) return;
    const auto opaqueAt = [&](int x, int y) { return px[(size_t(y) * size_t(w_) + size_t(x)) * 4 + 3] == 255; };
    // Each row's opaque run through the middle column.
    const int cx = w_ / 2, cy = h_ / 2;
    std::vector<int> left(size_t(h_), 0), right(size_t(h_), 0);  // [left, right); empty: left == right
    int widest = 0;
    for (int y = 0; y < h_; ++y) {
        if (!opaqueAt(cx, y)) continue;
        int l = cx, r = cx + 1;
        while (l > 0 && opaqueAt(l - 1, y)) --l;
        while (r < w_ && opaqueAt(r, y)) ++r;
        left[size_t(y)] = l;
        right[size_t(y)] = r;
        widest = std::max(widest, r - l);
    }
    // The rows around the middle whose run is nearly the widest (rounded corners cut the others).
    const int enough = widest - std::max(8, widest / 10);
    const auto wide = [&](int y) { return right[size_t(y)] - left[size_t(y)] >= enough; };
    if (!wide(cy)) return;
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && wide(y0 - 1)) --y0;
    while (y1 < h_ && wide(y1)) ++y1;
    int l = 0, r = w_;
    for (int y = y0; y < y1; ++y) {
        l = std::max(l, left[size_t(y)]);
        r = std::min(r, right[size_t(y)]);
    }
    if (r - l < 32 || y1 - y0 < 32 || (r - l) * (y1 - y0) * 2 < w_ * h_) return;
    core_ = {l, y0, r - l, y1 - y0};
}

SDL_Texture* Texture::sdlTexture(Renderer& r) {
    if (!r.sdl()) return nullptr;
    if (gpu_ && gpuGeneration_ != r.generation()) gpu_ = nullptr;  // made by an earlier renderer, which freed it
    if (!gpu_) {
        // The software renderer's textures are plain pixels in memory: a streaming one can be read back.
        SDL_RendererInfo info;
        const bool software = SDL_GetRendererInfo(r.sdl(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        pixels();  // a dropped picture's pixels, from the renderer that held them (or its file)
        gpu_ = SDL_CreateTexture(r.sdl(), Renderer::kPixelFormat,
                                 software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w_, h_);
        if (!gpu_) return nullptr;
        gpuGeneration_ = r.generation();
        softwareCopy_ = software;
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        const std::vector<uint8_t>& px = pixels();
        if (Renderer::kPixelFormat == SDL_PIXELFORMAT_ABGR8888) {
            SDL_UpdateTexture(gpu_, nullptr, px.data(), w_ * 4);
        } else {
            std::vector<uint8_t> converted(px.size());
            SDL_ConvertPixels(w_, h_, SDL_PIXELFORMAT_ABGR8888, px.data(), w_ * 4, Renderer::kPixelFormat,
                              converted.data(), w_ * 4);
            SDL_UpdateTexture(gpu_, nullptr, converted.data(), w_ * 4);
        }
        opaque_ = !px.empty();
        for (size_t i = 3; i < px.size() && opaque_; i += 4) opaque_ = px[i] == 255;
        findOpaqueCore(px);
        dirty_ = false;
        scaleDirty_ = true;
        // The pixels are not needed while the renderer holds a copy: a large picture is
        // decoded again from its file, any other read back from the software renderer's copy.
        if (deferred_) {
            std::vector<uint8_t>().swap(rgba_);
        } else if (softwareCopy_) {
            std::vector<uint8_t>().swap(rgba_);
            dropped_ = true;
            droppedPictures().push_back(this);
        }
    }
    if (scaleDirty_) {
        SDL_SetTextureScaleMode(gpu_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        scaleDirty_ = false;
    }
    return gpu_;
}

}  // namespace hp
