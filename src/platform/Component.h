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
//
// The frame loop only walks the components whose class overrides a per-frame
// hook (fixedUpdate, update, lateUpdate): `addComponent<T>` looks at T to see
// which of the three it declares anywhere below Component (see FrameHooks).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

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
    // Its object's transform (null before it is attached): asked millions of times a run, so kept here.
    Transform* transform() const { return transform_; }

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

    // A component with nothing to do in some per-frame hooks (FrameHook bits) can
    // leave those passes for a while and come back: a pass passes over a resting
    // component as over a switched-off one, and its place among the others stays.
    void restHooks(uint8_t hooks, bool resting);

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
    friend class ComponentClass;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // &gameObject_->transform(), set with gameObject_ (an object keeps its transform)
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable has been called without a matching onDisable
    bool destroyed_ = false;      // Destroy was called on it (it goes at the end of the frame)
    uint8_t frameHooks_ = 0xff;   // FrameHook bits: the per-frame hooks its class overrides
    uint8_t restingHooks_ = 0;    // FrameHook bits: the passes it has left for now (restHooks)
    uint32_t classNumber_ = 0;    // ComponentClass::numberOf its class (0: not known)
    size_t slot_ = 0;             // place in the engine's list of all components
    size_t hookSlot_[3] = {};     // place in the engine's list for each per-frame hook
};

// The per-frame hooks, as bits of a mask.
enum FrameHook : uint8_t {
    kFixedUpdateHook = 1 << 0,
    kUpdateHook = 1 << 1,
    kLateUpdateHook = 1 << 2,
    kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

// Which per-frame hooks the component class T overrides. A hook counts as
// overridden unless name lookup in T plainly finds Component's own function;
// when that cannot be told (a hidden, private or ambiguous name) it counts as
// overridden, so the engine calls it as it always would.
// Looking a component up by type (`getComponent<T>` and the like) asks every
// component on the object whether it is a T. A dynamic_cast answers that but
// costs a walk of the class tree each time, and the frame loop, the pointer's
// raycast and the bot ask it hundreds of thousands of times a run. The answer,
// and where the T sits inside the object, is the same for every object of one
// class: each class gets a small number when first added, and `cast<T>` keeps
// the answer per class number after the first dynamic_cast has found it.
class ComponentClass {
public:
    template <class T>
    static uint32_t numberOf() {
        static const uint32_t n = next();
        return n;
    }

    // The number of `c`'s class (0: not known), for answers kept per class.
    static uint32_t numberOf(const Component& c) { return c.classNumber_; }

    // `c` as a T, or null: what dynamic_cast<T*>(c) gives.
    template <class T>
    static T* cast(Component* c) {
        if (!c) return nullptr;
        const uint32_t n = c->classNumber_;
        if (n == 0) return dynamic_cast<T*>(c);
        static std::vector<int32_t> offsets;  // per class number: kUnknown, kNotA or the T's place
        if (n >= offsets.size()) offsets.resize(size_t(n) + 1, kUnknown);
        int32_t& at = offsets[n];
        if (at == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            at = t ? int32_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c)) : kNotA;
        }
        return at == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
    }
    template <class T>
    static const T* cast(const Component* c) {
        return cast<T>(const_cast<Component*>(c));
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN, kNotA = INT32_MIN + 1;
    static uint32_t next();
};

template <class T>
constexpr uint8_t frameHooksOf() {
    using Hook = void (Component::*)(float);
    uint8_t m = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Hook>; }) m |= kFixedUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Hook>; }) m |= kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Hook>; }) m |= kLateUpdateHook;
    return m;
}

}  // namespace hp
