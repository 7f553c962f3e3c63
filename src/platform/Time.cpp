/*
 * Keeps all of the game's clock values in one function-local static and serves them through static
 * accessors, narrowed to float where the return type asks. Each advanceFrame call moves the scaled
 * time, the unscaled time and the frame count together, while the fixed time changes only through
 * setFixedTime and reset.
 */
#include "platform/Time.h"

#include <algorithm>

namespace hp {
namespace {
struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    double dt = 0, unscaledDt = 0;
    double fixedDt = 0.02;
    double scale = 1;
    int64_t frames = 0;
    int targetFps = 60;
};
Clock& clock() {
    static Clock c;
    return c;
}
}  // namespace

float Time::deltaTime() { return float(clock().dt); }
float Time::unscaledDeltaTime() { return float(clock().unscaledDt); }
float Time::time() { return float(clock().time); }
double Time::timeAsDouble() { return clock().time; }
float Time::unscaledTime() { return float(clock().unscaledTime); }
double Time::unscaledTimeAsDouble() { return clock().unscaledTime; }
float Time::fixedDeltaTime() { return float(clock().fixedDt); }
void Time::setFixedDeltaTime(float s) { clock().fixedDt = std::max(1e-4, double(s)); }
float Time::fixedTime() { return float(clock().fixedTime); }
int64_t Time::frameCount() { return clock().frames; }
float Time::timeScale() { return float(clock().scale); }
void Time::setTimeScale(float s) { clock().scale = std::max(0.0, double(s)); }
int Time::targetFrameRate() { return clock().targetFps; }
void Time::setTargetFrameRate(int fps) { clock().targetFps = fps; }

void Time::advanceFrame(double unscaledDt) {
    Clock& c = clock();
    // Clamped before anything is added, so a negative length counts as 0 and a stall as 1/3 s: 2 s
    // at scale 0.5 gives unscaledDt 0.333 and dt 0.167.
    unscaledDt = std::clamp(unscaledDt, 0.0, double(kMaximumDeltaTime));
    c.unscaledDt = unscaledDt;
    c.dt = unscaledDt * c.scale;
    c.unscaledTime += unscaledDt;
    c.time += c.dt;
    ++c.frames;
}

void Time::setFixedTime(double t) { clock().fixedTime = t; }

void Time::reset() {
    // The target rate outlives a reset; a changed fixed step goes back to 0.02.
    int fps = clock().targetFps;
    clock() = Clock{};
    clock().targetFps = fps;
}

}  // namespace hp
