#pragma once
// A handle to one running tween (a value animated over time).
//
// Tweens are made by the factories in Tweens.h (`Tweens::to`, `Tweens::move`,
// ...) and configured by chaining on the handle:
//   Tweens::scale(t, 1.1f, 0.3f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
// A tween starts advancing on the frame after it was made (its first update
// adds that frame's delta time) and completes on the first frame on which its
// elapsed time reaches delay + duration x loops (with a 1e-4 s tolerance).
// Start values of the transform / sprite helpers are read when the tween
// starts moving, after its delay. The default easing is OutQuad.
//
// A tween with a target object dies with it: when the object is destroyed or
// returned to the pool, and by `Tweens::kill(target)`. A handle to a tween that
// is over is harmless: every call on it does nothing.
#include <cstdint>
#include <functional>

#include "platform/Ease.h"

namespace hp {

class GameObject;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop runs backwards
};

class Tween {
public:
    Tween() = default;
    explicit Tween(uint64_t id) : id_(id) {}
    uint64_t id() const { return id_; }
    // The tween exists and has neither completed nor been killed.
    bool isActive() const;
    bool isPlaying() const;  // active and not paused
    bool operator==(const Tween& o) const { return id_ == o.id_; }

    Tween& setEase(Ease e);
    // `loops` = number of runs (1 = once), -1 = forever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setDelay(float seconds);
    // The duration given at creation becomes a speed in units per second; the
    // duration is |end - start| / speed, measured when the tween starts.
    Tween& setSpeedBased(bool on = true);
    Tween& setTarget(GameObject* target);
    // Advance on unscaled time (ignore Time::timeScale).
    Tween& setUnscaled(bool on = true);
    Tween& onComplete(std::function<void()> fn);
    Tween& onUpdate(std::function<void()> fn);
    // After each loop (also the last).
    Tween& onStepComplete(std::function<void()> fn);
    // When the tween ends for any reason (completion or kill).
    Tween& onKill(std::function<void()> fn);

    // Ends the tween; with `complete` it first jumps to its end value and runs onComplete.
    void kill(bool complete = false);
    // Jumps to the end value (infinite loops: the end of the current loop) and completes.
    void complete();
    void pause();
    void play();

    // Duration of one loop (for a speed-based tween that has not started: 0).
    float duration() const;
    // Seconds advanced so far, delay excluded.
    float elapsed() const;
    GameObject* target() const;

protected:
    uint64_t id_ = 0;
};

}  // namespace hp

#include "platform/Tweens.h"
