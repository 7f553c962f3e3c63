/*
 * Each enable schedules a return after `time` and remembers the current life id.
 */
#include "bubbles/RecycleToObjectPool.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"

namespace hp {

void RecycleToObjectPool::onEnable() {
    GameObject* self = gameObject();
    const uint32_t life = self->lifeId();
    invoke(time, [self, life] {
        // A changed id means the object has been reused, so this older timer must not end its new
        // life.
        if (self->lifeId() != life) return;
        ObjectPool* pool = ObjectPool::main();
        if (!pool || !pool->despawn(self)) self->setActive(false);
    });
}

}  // namespace hp
