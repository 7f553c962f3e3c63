#pragma once
// The game clock, read by every part of the game.
//
// One frame has one time: `time()` is the scaled game time at the start of the
// current frame (seconds since the engine started), `deltaTime()` the scaled
// time since the previous frame. Physics and `fixedUpdate` run in fixed steps of
// `fixedDeltaTime()` (0.02 s). In a headless run the clock is virtual: every
// frame advances exactly 1 / fps and nothing ever sleeps. Times are kept in
// double precision internally so that long runs do not drift.
#include <cstdint>

namespace hp {

class Time {
public:
    // Scaled seconds since the previous frame (0 on the very first frame's start).
    static float deltaTime();
    // Seconds since the previous frame, ignoring the time scale.
    static float unscaledDeltaTime();
    // Scaled game time of the current frame.
    static float time();
    static double timeAsDouble();
    // Unscaled time of the current frame.
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // The fixed step length (0.02 s by default).
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    // Scaled time of the fixed step being run (during fixedUpdate), else of the last one.
    static float fixedTime();
    // Number of frames started so far; the first frame is frame 1.
    static int64_t frameCount();
    // Game time runs at this multiple of real time (0 pauses game time; unscaled time goes on).
    static float timeScale();
    static void setTimeScale(float scale);
    // Frames per second the window loop aims for (the headless clock ignores it).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // A single frame never advances the clock by more than this (after a stall).
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // The engine's frame loop advances the clock; `unscaledDt` is the real frame length.
    static void advanceFrame(double unscaledDt);
    static void setFixedTime(double t);
    // Back to time 0, frame 0, scale 1 (a new engine run).
    static void reset();
};

}  // namespace hp
