#pragma once
// A reference to a game object that notices when the object is gone.
//
// `get()` returns null once the object is destroyed, and also once it has
// changed its life (returned to the pool or handed out again) when the
// reference was taken with `keepLife` — the way a delayed "return to the
// pool" checks that it still acts on the life it was scheduled for.
#include <cstdint>

#include "platform/GameObject.h"

namespace hp {

class ObjRef {
public:
    ObjRef() = default;
    explicit ObjRef(GameObject* o, bool keepLife = false)
        : id_(o ? o->instanceId() : 0), life_(o && keepLife ? o->lifeId() : 0) {}

    GameObject* get() const {
        GameObject* o = id_ ? GameObject::findById(id_) : nullptr;
        if (o && life_ && o->lifeId() != life_) return nullptr;
        return o;
    }
    explicit operator bool() const { return get() != nullptr; }
    uint64_t instanceId() const { return id_; }

private:
    uint64_t id_ = 0;
    uint32_t life_ = 0;
};

}  // namespace hp
