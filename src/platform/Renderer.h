#pragma once
// Draws textured, tinted triangles into the window or into the headless
// offscreen surface.
//
// All drawing calls take points in the current view space, which `setView`
// maps to design pixels (720 x 1280, origin bottom-left, y up): the world pass
// sets the camera's world-to-design map, overlays use the identity (plain
// design pixels). The backend then scales the design frame into the window,
// centred; where the window's aspect differs, what lies beyond the frame is
// drawn too (no letterbox bars). Clip rectangles are in design pixels. Calls made
// while drawing is off (a headless frame without a screenshot due) do nothing.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Affine2.h"
#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace hp {

class Texture;

struct Vertex {
    Vec2 position;  // view space
    Color color;
    Vec2 uv;        // texture coordinates, (0, 0) top-left of the picture
};

class Renderer {
public:
    enum class Backend { Window, Headless };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Opens a resizable window (or an offscreen surface of that size). False with a message on failure.
    bool init(Backend backend, int width, int height, const std::string& title, bool vsync, std::string* error);
    Backend backend() const { return backend_; }
    bool ready() const { return sdl_ != nullptr; }
    // A number that changes with every renderer made (textures remake their GPU copy).
    uint64_t generation() const { return generation_; }
    // The generation of the renderer that exists now (0 when none).
    static uint64_t liveGeneration();

    void beginFrame(Color clear);
    void endFrame();  // presents the window
    bool drawingEnabled() const { return drawing_; }
    void setDrawingEnabled(bool on) { drawing_ = on; }

    void setView(const Affine2& viewToDesign) { view_ = viewToDesign; }
    const Affine2& view() const { return view_; }
    void resetView() { view_ = Affine2{}; }

    // Triangles; `indices` may be empty (then every 3 vertices make one). Null texture: plain colour.
    void drawTriangles(Texture* tex, const Vertex* v, int count, const int* indices = nullptr, int indexCount = 0);
    // How a quad's corners (bottom-left, bottom-right, top-right, top-left) make
    // two triangles: around the diagonal the software renderer copies as a rectangle.
    static const int kQuadIndices[6];
    // The pixel order of the offscreen surface and of every texture made for
    // the renderer (ARGB8888: the one SDL's software blitters and fills have
    // fast paths for, tinted and faded copies included). Pictures in memory
    // stay RGBA bytes and are converted when uploaded.
    static const uint32_t kPixelFormat;
    // A quad from its corners (bottom-left, bottom-right, top-right, top-left) with the whole texture.
    void drawQuad(Texture* tex, const Vec2 corners[4], Color tint);
    // A quad with texture coordinates (u0, v0) top-left to (u1, v1) bottom-right.
    void drawQuad(Texture* tex, const Vec2 corners[4], Color tint, Vec2 uvTopLeft, Vec2 uvBottomRight);
    void fillRect(const Rect& r, Color c);
    // The top-left w x h pixels of `tex`, unscaled, with their top-left corner at window pixel (x, y).
    void drawAtPixel(Texture* tex, int x, int y, int w, int h, Color tint);
    // A straight line as a quad of the given width (view units).
    void drawLine(Vec2 a, Vec2 b, float width, Color c);

    // Window pixels per design pixel.
    float designScale() const { return scale_; }
    // Draws `count` plain-colour triangle corners (window pixels of a w x h
    // picture, y down) into a transparent picture without blending and reads
    // it back; null when drawing is off or the backend cannot.
    std::shared_ptr<Texture> bakeTriangles(int w, int h, const Vertex* v, int count);

    // Clipping to design-pixel rectangles; nested clips intersect.
    void pushClip(const Rect& designRect);
    void popClip();

    // Window pixels (top-left origin) to design pixels (bottom-left origin).
    Vec2 windowToDesign(float px, float py) const;
    Vec2 designToWindow(Vec2 d) const;
    // Follows a change of the window size.
    void onResize(int w, int h);
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }

    // Saves what has been drawn (the whole window or surface) as a PNG.
    bool saveScreenshot(const std::string& path, std::string* error);

    SDL_Renderer* sdl() const { return sdl_; }
    SDL_Window* window() const { return window_; }

    // Bytes kept at most in pictures scaled ahead for upright quads (see copyQuad).
    static constexpr size_t kScaledByteCap = 2u * 1024u * 1024u;
    size_t scaledBytes() const { return scaledBytes_; }

    // Faded, tinted or scaled see-through copies and large see-through fills
    // are blended into the software renderer's pixels by our own loops
    // (PixelBlend) where SDL's take a slow path; off, SDL draws them all (the
    // pictures are the same: a test and the bench compare the two).
    void setCpuBlending(bool on) { cpuBlending_ = on; }
    bool cpuBlending() const { return cpuBlending_; }
    // Draws done by our own loops since the renderer was made.
    uint64_t cpuBlendCount() const { return cpuBlends_; }

private:
    void applyClip();
    void updateViewport();
    void snapUprightQuads(int count, const int* indices, int indexCount);
    // Draws the snapped quad in xy_ as a rectangle copy of `tex`; false when it
    // is no plain upright copy (turned, mirrored, shaded corners), left to SDL.
    bool copyQuad(Texture* tex, SDL_Texture* t);
    // `tex`'s part `src` scaled to w x h pixels the way the software renderer
    // scales a copy, made once and kept (null: scale while copying).
    // Copies `src` of `tex` (backend texture `t`) to `dst`, window pixels, tinted by the colour bytes `c`.
    void copyRect(Texture* tex, SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t* c);
    SDL_Texture* scaledCopy(Texture* tex, int sx, int sy, int sw, int sh, int w, int h);
    // The pixels the software renderer draws into, with its queued work done,
    // when our own loops may draw there (null: leave the draw to SDL).
    SDL_Surface* directTarget();
    // Blends `src` of `t` onto `dst` (window pixels), stretched as the software
    // renderer stretches a copy and tinted by `c`; false to leave it to SDL.
    bool blendCopy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const uint8_t* c);
    void dropScaledCopies();
    // Draws the snapped plain quad in xy_ as a copy of a picture of its colour
    // when it is large and see-through; false to leave it to SDL's fill.
    bool fillLarge();
    static constexpr int kLargeFillPixels = 128 * 1024;
    static constexpr int kFillStripRows = 64;  // rows of the colour strip a large fill is copied from
    struct ScaledCopy {
        uint64_t key;
        SDL_Texture* texture;  // null: asked for once, not made yet
        size_t bytes;
    };
    static constexpr size_t kSightingBytes = 256;  // what a noted first sighting counts against the cap
    void keepScaled(ScaledCopy entry);

    Backend backend_ = Backend::Headless;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Renderer* sdl_ = nullptr;
    uint64_t generation_ = 0;
    bool drawing_ = true;
    bool videoInit_ = false;
    int outW_ = 0, outH_ = 0;
    float scale_ = 1, offX_ = 0, offY_ = 0;  // design -> window
    Affine2 view_;
    std::vector<Rect> clips_;
    std::vector<float> xy_, uv_;
    std::vector<uint8_t> colors_;
    std::vector<int> idx_;
    float windowToOutput_ = 1;  // HiDPI: output pixels per window coordinate
    std::list<ScaledCopy> scaled_;  // most recently used first
    std::unordered_map<uint64_t, std::list<ScaledCopy>::iterator> scaledIndex_;
    size_t scaledBytes_ = 0;
    bool cpuBlending_ = true;
    uint64_t cpuBlends_ = 0;
    bool softwareWindow_ = false;   // a window drawn by the software renderer
    std::vector<uint32_t> stretchRow_;  // a row of a scaled copy, stretched, before it is blended
    SDL_Texture* fill_ = nullptr;  // a picture of one colour for large see-through fills
    int fillW_ = 0, fillH_ = 0;
    uint32_t fillColour_ = 0;
};

}  // namespace hp
