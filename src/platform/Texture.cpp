#include "platform/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Renderer.h"

namespace hp {

Texture::Texture(int w, int h, std::vector<uint8_t> rgba) : w_(w), h_(h), rgba_(std::move(rgba)) {}

Texture::~Texture() {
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

std::shared_ptr<Texture> Texture::white(int w, int h) {
    return fromPixels(w, h, std::vector<uint8_t>(size_t(std::max(1, w)) * size_t(std::max(1, h)) * 4, 255));
}

std::shared_ptr<Texture> Texture::loadPng(const std::string& path, std::string* error) {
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

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return Color::clear();
    const uint8_t* p = rgba_.data() + (size_t(y) * size_t(w_) + size_t(x)) * 4;
    return Color::rgb8(p[0], p[1], p[2], p[3]);
}

void Texture::update(const uint8_t* rgba) {
    if (!rgba) return;
    std::memcpy(rgba_.data(), rgba, rgba_.size());
    dirty_ = true;
}

void Texture::setSmooth(bool on) {
    smooth_ = on;
    dirty_ = true;
}

SDL_Texture* Texture::sdlTexture(Renderer& r) {
    if (!r.sdl()) return nullptr;
    if (gpu_ && gpuGeneration_ != r.generation()) gpu_ = nullptr;  // made by an earlier renderer, which freed it
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(r.sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w_, h_);
        if (!gpu_) return nullptr;
        gpuGeneration_ = r.generation();
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        dirty_ = true;
    }
    if (dirty_) {
        SDL_UpdateTexture(gpu_, nullptr, rgba_.data(), w_ * 4);
        SDL_SetTextureScaleMode(gpu_, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        dirty_ = false;
    }
    return gpu_;
}

}  // namespace hp
