#pragma once
// The frame loop and the owner of the backend (window or headless renderer).
//
// One engine exists at a time (`Engine::instance()`). Each frame:
//   1. input: backend events and injected events go to the listeners (Input.h);
//   2. fixed steps: as many 0.02 s steps as the scaled frame time holds, each
//      running the components' fixedUpdate then the fixed-step hooks (physics);
//   3. start() of components added since the last frame, then update();
//   4. timed sequences (Coroutine.h), then tweens (Tween.h);
//   5. lateUpdate();
//   6. drawing: world drawables through the main camera, then screen overlays
//      (skipped in headless runs unless a screenshot is due);
//   7. end of frame: end-of-frame hooks, deferred destruction, scene switch.
// `quit()` ends the loop after the current frame; the shutdown hooks (the
// settings store's flush, for one) run before anything is torn down, whether
// the run ends by quit(), by the window closing or by reaching maxFrames.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/EngineConfig.h"

namespace hp {

class Renderer;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance();

    // Opens the window (or the offscreen surface). False with a message on failure.
    bool init(std::string* error = nullptr);
    // Runs frames until quit or maxFrames; saves the screenshot if asked.
    // Returns 0, or 1 when the screenshot could not be written.
    int run();
    // Runs one frame (tests drive the engine with this).
    void step();
    void stepFrames(int n) { for (int i = 0; i < n; ++i) step(); }
    // Runs frames until the game time has advanced by `seconds`.
    void stepSeconds(double seconds);

    // Ends the loop after the current frame.
    static void quit();
    bool quitRequested() const { return quitRequested_; }
    // Runs the shutdown hooks now (once); the destructor does it too.
    void shutdown();

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Renderer& renderer() { return *renderer_; }
    // Whether this frame is drawn (always in a window; headless only for a screenshot).
    bool drawingThisFrame() const {  // asked by every animated thing each frame: kept inline
        if (!initialised_) return false;
        if (!config_.headless) return true;
        return screenshotDue_ || config_.headlessAlwaysDraw;
    }
    // Saves what the last frame drew.
    bool saveScreenshot(const std::string& path, std::string* error = nullptr);

    // Callbacks run on every fixed step (after fixedUpdate), at the end of
    // every frame, and once when the engine shuts down. Hooks with a lower
    // `order` run first. The returned id removes them.
    static int addFixedStepHook(std::function<void(float dt)> fn, int order = 0);
    static int addEndOfFrameHook(std::function<void()> fn, int order = 0);
    static int addShutdownHook(std::function<void()> fn, int order = 0);
    static void removeHook(int id);
    // The hook is still registered (an engine's shutdown removes every hook).
    static bool hasHook(int id);
    // Counts the times hooks were removed (removeHook, shutdown): while it reads as
    // before, every hook found registered then is still registered.
    static uint64_t hookRemovals();
    // A screen-space drawing pass after the world, in design pixels; lower order first.
    static int addOverlay(std::function<void(Renderer&)> draw, int order = 0);
    static void removeOverlay(int id);

private:
    void frame(double unscaledDt);
    void pollBackend();
    void draw();
    void takeScreenshot();

    EngineConfig config_;
    std::unique_ptr<Renderer> renderer_;
    bool initialised_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool screenshotDue_ = false;
    bool screenshotTaken_ = false;
    bool screenshotFailed_ = false;
    double fixedAccumulator_ = 0;
    uint64_t lastTick_ = 0;
};

}  // namespace hp
