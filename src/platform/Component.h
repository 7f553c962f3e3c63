#pragma once
// The base of every behaviour attached to a game object.
//
// A component lives on one `GameObject` and is driven by the engine's frame
// loop through its virtual hooks, in this order over its life:
//   awake()      once, when the component first exists on an active object;
//   onEnable()   each time it becomes enabled and active in the hierarchy;
//   start()      once, before its first update (on the frame after it was added
//                when added during an update pass);
//   fixedUpdate(dt) every fixed step (0.02 s), before the physics step;
//   update(dt)   every frame;  lateUpdate(dt) every frame after all updates,
//                sequences and tweens;
//   onDisable()  each time it stops being enabled or active;
//   onDestroy()  once, when its object is destroyed (at the end of the frame).
// `onSpawned` / `onDespawned` are called when the object pool hands the object
// out and takes it back.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/Coroutine.h"

namespace hp {

class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    // Enabling or disabling calls onEnable / onDisable when the object is active.
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a timed sequence owned by this component's object.
    CoHandle startCoroutine(Co co);
    void stopCoroutine(CoHandle h);
    // Calls `fn` after `seconds` of game time, owned by this component's object.
    CoHandle invoke(float seconds, std::function<void()> fn);

    virtual void awake() {}
    virtual void start() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void update(float /*dt*/) {}
    virtual void lateUpdate(float /*dt*/) {}
    virtual void fixedUpdate(float /*dt*/) {}
    virtual void onDestroy() {}
    virtual void onSpawned() {}
    virtual void onDespawned() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable has been called without a matching onDisable
    bool destroyed_ = false;      // Destroy was called on it (it goes at the end of the frame)
    size_t slot_ = 0;             // place in the engine's update list
};

}  // namespace hp
