/*
 * Checks the pixel buffer, wraps it in an SDL surface and lets SDL_image encode that as a PNG.
 * With alpha kept the surface reads the caller's bytes in place; otherwise it reads a packed
 * three-byte copy.
 */
#include "platform/world/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Log.h"

namespace hp {

bool PngWriter::save(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& rgba, bool keepAlpha) {
    // The cast makes the product size_t before it can overflow int. A 100 x 50 picture needs 20000
    // bytes; a longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::error("PngWriter: bad pixel buffer for " + path);
        return false;
    }
    SDL_Surface* surface = nullptr;
    // Declared outside the branch because the surface only points at these bytes: they must live
    // until it is freed.
    std::vector<std::uint8_t> rgb;
    if (keepAlpha) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                                     32, width * 4, SDL_PIXELFORMAT_RGBA32);
    } else {
        rgb.resize(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
            rgb[i * 3 + 0] = rgba[i * 4 + 0];
            rgb[i * 3 + 1] = rgba[i * 4 + 1];
            rgb[i * 3 + 2] = rgba[i * 4 + 2];
        }
        surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), width, height, 24, width * 3,
                                                     SDL_PIXELFORMAT_RGB24);
    }
    if (!surface) {
        Log::error(std::string("PngWriter: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::error("PngWriter: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace hp
