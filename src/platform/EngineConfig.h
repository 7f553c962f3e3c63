#pragma once
// How the engine is started: backend, window, clock, run length, screenshot.
#include <cstdint>
#include <string>

#include "platform/Screen.h"

namespace hp {

struct EngineConfig {
    // No window and no sound: a software renderer on an offscreen surface and a
    // virtual clock that advances 1 / headlessFps per frame without sleeping.
    bool headless = false;
    int windowWidth = Screen::kDesignWidth;    // also the size of the headless surface
    int windowHeight = Screen::kDesignHeight;
    std::string title = "HexPop";
    bool vsync = true;
    int targetFrameRate = 60;       // window loop
    double headlessFps = 60.0;      // virtual clock
    int64_t maxFrames = 0;          // 0: run until quit
    std::string screenshotPath;     // saved after the last frame (needs maxFrames > 0)
    // Headless only: draw every frame even without a screenshot (benchmarks of drawing).
    bool headlessAlwaysDraw = false;
    uint64_t seed = 0;              // 0: seeded from the clock
    bool seedGiven = false;
};

}  // namespace hp
