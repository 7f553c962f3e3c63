/*
 * Turns calls on a handle into changes of the TweenCore its id stands for. The handle owns
 * nothing: each call looks the id up again, so it may outlive its tween, and the setters return
 * the handle for chaining even when nothing is found. Setters and controls need an active tween,
 * while duration() and elapsed() also read one that has ended but is still listed.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/TweenCore.h"

namespace hp {
namespace {
// An ended tween stays in the list until TweenCore::sweep drops it, so finding the id is not
// enough. Id 0, a default handle, finds nothing.
TweenCore* live(uint64_t id) {
    TweenCore* t = TweenCore::find(id);
    return t && t->active ? t : nullptr;
}
}  // namespace

bool Tween::isActive() const { return live(id_) != nullptr; }
bool Tween::isPlaying() const {
    TweenCore* t = live(id_);
    return t && !t->paused;
}

Tween& Tween::setEase(Ease e) {
    if (TweenCore* t = live(id_)) t->ease = e;
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    if (TweenCore* t = live(id_)) {
        // Any negative count is stored as -1, endless; 0 becomes one run.
        t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        t->loopType = type;
    }
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    if (TweenCore* t = live(id_)) t->delay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::setSpeedBased(bool on) {
    // A sequence takes its length from its items, so speed has no meaning for it.
    if (TweenCore* t = live(id_)) t->speedBased = on && !t->isSequence;
    return *this;
}
Tween& Tween::setTarget(GameObject* target) {
    if (TweenCore* t = live(id_)) t->setTarget(target);
    return *this;
}
Tween& Tween::setUnscaled(bool on) {
    if (TweenCore* t = live(id_)) t->unscaled = on;
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (TweenCore* t = live(id_)) t->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (TweenCore* t = live(id_)) t->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
    if (TweenCore* t = live(id_)) t->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onKill(std::function<void()> fn) {
    if (TweenCore* t = live(id_)) t->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    if (TweenCore* t = live(id_)) TweenCore::killCore(*t, complete);
}
void Tween::complete() { kill(true); }
void Tween::pause() {
    if (TweenCore* t = live(id_)) t->paused = true;
}
void Tween::play() {
    if (TweenCore* t = live(id_)) t->paused = false;
}

float Tween::duration() const {
    TweenCore* t = TweenCore::find(id_);
    if (!t) return 0;
    // `duration` is only worked out at the start. Until then durationParam is the answer, except
    // when speed-based, where it holds units per second.
    if (!t->started && !t->isSequence) return t->speedBased ? 0 : t->durationParam;
    return t->duration;
}
float Tween::elapsed() const {
    TweenCore* t = TweenCore::find(id_);
    // `time` includes the delay: with a delay of 0.5, time 0.3 gives 0 and time 2 gives 1.5.
    return t ? float(std::max(0.0, t->time - t->delay)) : 0.0f;
}
GameObject* Tween::target() const {
    TweenCore* t = live(id_);
    return t ? t->target() : nullptr;
}

}  // namespace hp
