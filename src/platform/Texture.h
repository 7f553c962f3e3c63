#pragma once
// A picture for drawing: loaded from a PNG file or made from RGBA pixels by code.
//
// The pixels stay in memory (8-bit RGBA, row 0 at the top), so a texture can be
// made before the renderer exists and read back by tests; the GPU-side copy is
// made on first draw and remade when the renderer changes. A content picture
// loaded from a file is only measured at first: its pixels are decoded when it
// is first drawn or its pixels are read (the same pixels, just later). A large picture
// (a background) is only measured when its file is loaded: its pixels are decoded when
// first drawn or read, and dropped again once the renderer holds its copy
// (they are read from the file again should another renderer need them).
// Under SDL's software renderer, which keeps a full copy of every texture in
// memory itself, every other picture's pixels are dropped once uploaded too,
// and read back from the renderer's copy when asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

struct SDL_Texture;

namespace hp {

class Renderer;

class Texture {
public:
    // Null with a message in *error when the file is missing or not an image. With
    // `decodeAtFirstUse` (content pictures, whose files do not change) a PNG with a sound header is
    // decoded at its first use (a file broken past its header then reads as transparent); without it
    // a small picture is decoded at once, a snapshot of the file as it is now.
    static std::shared_ptr<Texture> loadPng(const std::string& path, std::string* error = nullptr,
                                            bool decodeAtFirstUse = false);
    // Pictures of this many decoded bytes or more are decoded when first drawn or read.
    static constexpr long kDeferredDecodeBytes = 2 * 1024 * 1024;
    // Whether the picture keeps its pixels in memory (false for a large picture, decoded only while drawn;
    // true for any other, also before its first use decodes it).
    bool pixelsInMemory() const { return !deferred_ || !rgba_.empty(); }
    // Whether the pixels are at present only in the software renderer's copy (dropped after upload).
    bool pixelsOnlyInRenderer() const { return dropped_ && rgba_.empty(); }
    // `rgba` holds width * height * 4 bytes, rows top to bottom.
    static std::shared_ptr<Texture> fromPixels(int width, int height, const uint8_t* rgba);
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba);
    // A picture whose pixels `make` gives (width * height * 4 bytes, as fromPixels takes)
    // when it is first drawn or read; `make` is then let go of.
    static std::shared_ptr<Texture> fromSource(int width, int height, std::function<std::vector<uint8_t>()> make);
    // A plain white w x h picture (tinted by the drawer).
    static std::shared_ptr<Texture> white(int w = 4, int h = 4);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    Vec2 size() const { return {float(w_), float(h_)}; }
    // The pixel at (x, y), y counted from the top; transparent black outside.
    Color pixel(int x, int y) const;
    const std::vector<uint8_t>& pixels() const;
    // Replaces the pixels (same size); the GPU copy is refreshed on next draw.
    void update(const uint8_t* rgba);
    // Smooth (linear) or blocky (nearest) scaling.
    void setSmooth(bool on);
    bool smooth() const { return smooth_; }

    // The backend's texture for `r` (made on demand).
    SDL_Texture* sdlTexture(Renderer& r);
    // Before the live renderer goes: every picture whose pixels live only in
    // its copy takes them back, freeing each copy as it is read.
    static void takeBackPixels();
    // Lets go of pixels read for a moment (to make a scaled copy) when the live
    // software renderer's copy is up to date, so they can be read back from it
    // again; any other picture keeps its pixels.
    void releasePixels() const;
    // Every pixel is opaque (known once the backend's copy is made; false before).
    bool opaque() const { return opaque_; }
    // A rectangle of opaque pixels in the middle of a large picture (a panel
    // inside its rounded corners and border), w = 0 when there is none worth
    // copying apart; known once the backend's copy is made. x, y, w, h in pixels.
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const Area& opaqueCore() const { return core_; }
    // A number of this texture's current pixels, unique over the run: it
    // changes with `update`, so copies made from the pixels can tell they are stale.
    uint64_t serial() const { return serial_; }

private:
    Texture(int w, int h, std::vector<uint8_t> rgba);
    // Decodes a deferred picture's file; false (and no pixels) when it cannot be read.
    bool decode() const;
    // Reads the pixels of a picture dropped after upload back from the renderer's copy.
    bool readBack() const;
    mutable std::string path_;  // the file of a deferred or a not yet decoded picture
    bool deferred_ = false;
    mutable bool lazy_ = false;  // a picture from a file or a source, made at its first use (then as any other)
    mutable std::function<std::vector<uint8_t>()> make_;  // the source of a picture not yet made
    int w_ = 0, h_ = 0;
    mutable std::vector<uint8_t> rgba_;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuGeneration_ = 0;
    bool dirty_ = false;      // the renderer's copy lags behind the pixels
    bool scaleDirty_ = false; // its scaling mode lags behind smooth_
    bool smooth_ = true;
    bool softwareCopy_ = false;     // gpu_ is a software renderer's streaming texture
    mutable bool dropped_ = false;  // the pixels live only in the (software) renderer's copy
    bool opaque_ = false;
    Area core_;
    void findOpaqueCore(const std::vector<uint8_t>& px);
    uint64_t serial_ = 0;
};

}  // namespace hp
