/*
 * Starts an effect's animation when it is enabled and, if a delay is set, ends the effect through
 * OnFinished.
 */
#include "bubbles/EffectCallback.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/world/CharacterAnimator.h"

namespace hp {

void EffectCallback::onEnable() {
    if (selfRecycleDelay > 0) {
        const uint32_t life = gameObject()->lifeId();
        invoke(selfRecycleDelay, [this, life] {
            // A call left over from an earlier life must not end the effect that now uses this
            // object.
            if (gameObject()->lifeId() == life) OnFinished();
        });
    }
    if (animator && animator->hasAnimation(startAnimation)) animator->setAnimation(0, startAnimation, false);
}

void EffectCallback::OnFinished() {
    if (animator) animator->clearTrack(0);
    GameObject* target = recycleObject ? recycleObject : gameObject();
    ObjectPool* pool = ObjectPool::main();
    if (!pool || !pool->despawn(target)) target->setActive(false);
}

}  // namespace hp
