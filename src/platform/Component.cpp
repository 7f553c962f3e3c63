/*
 * Tracks whether a component is enabled and pairs its onEnable and onDisable calls, telling
 * GameObject whenever what it has to run changes. Coroutines and delayed calls are started on the
 * owning object.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace hp {

uint32_t ComponentClass::next() {
    static uint32_t last = 0;
    return ++last;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object only the flag is stored, and no hook runs here.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    // enabledCalled_ records that onEnable has run, so neither hook runs twice in a row.
    if (on && !enabledCalled_) {
        enabledCalled_ = true;
        GameObject::noteRunnable(this);
        onEnable();
        // start() runs before the first update, as for a component added now.
        if (!started_) GameObject::queueStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        GameObject::noteRunnable(this);
        onDisable();
    }
}

CoHandle Component::startCoroutine(Co co) { return hp::startCoroutine(gameObject_, std::move(co)); }

void Component::stopCoroutine(CoHandle h) { hp::stopCoroutine(h); }

CoHandle Component::invoke(float seconds, std::function<void()> fn) {
    return hp::invokeAfter(gameObject_, seconds, std::move(fn));
}

void Component::restHooks(uint8_t hooks, bool resting) {
    // Sets or clears just the given bits: resting 2 on top of 1 gives 3, and waking 1 then leaves
    // 2.
    const uint8_t now = resting ? uint8_t(restingHooks_ | hooks) : uint8_t(restingHooks_ & ~hooks);
    if (now == restingHooks_) return;
    restingHooks_ = now;
    if (gameObject_) GameObject::noteRunnable(this);
}

}  // namespace hp
