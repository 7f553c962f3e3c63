#pragma once
// A thing in the game world: a named node with a transform, components, an
// active flag, a tag and a layer.
//
// Objects are made with `GameObject::create` and owned by the engine; code
// keeps plain pointers to them. `Destroy(obj)` is deferred to the end of the
// frame (the object and its children stay usable until then) and destroys the
// whole subtree. Every object not marked with `dontDestroyOnLoad` is destroyed
// when another scene is loaded.
//
// Two numbers identify an object over time: `instanceId()` is unique for the
// whole run and never reused (see ObjRef for a reference that notices a
// destroyed object), and `lifeId()` is renewed each time the object pool hands
// the object out or takes it back, so a stale reference to a pooled object can
// compare the life it was taken for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace hp {

class GameObject {
public:
    // Makes an active object under `parent` (null: a root of the current scene).
    static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);
    // Destroys `obj` and its subtree at the end of the frame; null or repeated calls are harmless.
    static void Destroy(GameObject* obj);
    // Removes one component at the end of the frame.
    static void Destroy(Component* c);
    // Destroys now (onDisable, onDestroy, children first). Avoid during an update pass.
    static void DestroyImmediate(GameObject* obj);
    // Marks the root of `obj`'s hierarchy to survive scene loads.
    static void dontDestroyOnLoad(GameObject* obj);

    // The first active object with this name / tag, in scene order; null if none.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    // The living object with this instance id, or null.
    static GameObject* findById(uint64_t instanceId);
    static bool alive(uint64_t instanceId) { return findById(instanceId) != nullptr; }
    // Every root object in scene order.
    static const std::vector<GameObject*>& roots();
    static size_t liveCount();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        if (l != layer_) transform_.noteToWatchers();  // colliders follow their object's layer
        layer_ = l;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating calls awake (first time) and onEnable of enabled components in
    // the subtree that become active; deactivating calls onDisable and ends the
    // subtree's deactivation-sensitive sequences.
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    uint64_t instanceId() const { return instanceId_; }
    uint32_t lifeId() const { return lifeId_; }
    // A new life number (the object pool calls this on hand-out and return).
    void renewLife();
    // Destroy has been called (the object goes at the end of the frame).
    bool destroyPending() const { return destroyPending_; }
    bool isDontDestroyOnLoad() const;

    // Adds a component built from `args`; awake/onEnable run at once if the object is active.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->classNumber_ = ComponentClass::numberOf<T>();
        attach(std::move(c), frameHooksOf<T>());
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = ComponentClass::cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = ComponentClass::cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // The first of its components that is a T and passes `pred`, or null:
    // getComponents and a search without the list (for the hot paths).
    template <class T, class Pred>
    T* findComponent(Pred&& pred) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = ComponentClass::cast<T>(c.get()); t && pred(*t)) return t;
        return nullptr;
    }
    // Calls fn(c) for each of its components in order, but those being removed
    // (the ones the lookups by type see): one pass for several lookups at once.
    template <class F>
    void forEachLiveComponent(F&& fn) const {
        for (auto& c : components_)
            if (!c->destroyed_) fn(*c);
    }
    // This object first, then its children depth-first in child order;
    // inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            o.findComponent<T>([&out](T& t) {  // each object's in order, without a list per object
                out.push_back(&t);
                return false;
            });
            return true;
        });
        return out;
    }
    // This object, then its parents upwards.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first walk of the subtree in child order; `fn` returns false to stop.
    void visit(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    // Engine hooks: end-of-frame destruction, the scene switch and the update list.
    static void flushDestroyed();
    static void destroyScene();       // every object not marked dontDestroyOnLoad, now
    static void destroyEverything();  // engine shutdown
    static void runPendingStarts();
    static void forEachComponent(const std::function<void(Component&)>& fn);  // active and enabled ones
    // The frame loop's passes: the hook of every started, active and enabled
    // component whose class overrides it, in the order they were added.
    static void runFixedUpdate(float dt);
    static void runUpdate(float dt);
    static void runLateUpdate(float dt);
    // Not called by a pass: destroyed, switched off, not started or on an inactive object.
    // (onEnable is called exactly when a component becomes enabled and active, so one
    // not marked as having had it is off or on an inactive object: the many
    // pooled components waiting on inactive objects are passed over without
    // reading their object.)
    static bool skippedByPass(const Component& c) {
        return c.destroyed_ || !c.enabled_ || !c.started_ || !c.enabledCalled_ || !c.gameObject_->activeInHierarchy_;
    }
    // The same for a component whose place in a pass's list is marked as may
    // run: the mark already says it has had onEnable and start and is not
    // destroyed (noteRunnable keeps it so at each change of those).
    static bool skippedByPassWhenMarked(const Component& c) { return !c.enabled_ || !c.gameObject_->activeInHierarchy_; }

    ~GameObject();

private:
    explicit GameObject(std::string name);
    void attach(std::unique_ptr<Component> c, uint8_t frameHooks);
    void updateActiveInHierarchy(bool parentActive);
    void destroyNow();
    bool visitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    static std::vector<GameObject*>& rootList();
    static void destroyComponentNow(Component* c);
    static void unlistComponent(Component* c);
    static void compactComponents();
    static void queueStart(Component* c);
    // Marks in the frame passes' lists whether `c` may run (after any change of
    // its onEnable, start or destroyed state).
    static void noteRunnable(Component* c);
    friend class Transform;
    friend class Component;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool dontDestroy_ = false;
    uint64_t instanceId_ = 0;
    uint32_t lifeId_ = 1;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace hp
