#pragma once
// Hands out copies of object templates by name and takes them back, so that
// bubbles, effects and labels are reused instead of made and destroyed.
//
// A template is a factory that builds a fresh GameObject. `spawn` takes a free
// copy (or builds one), puts it under the given parent, renews its life
// number, activates it and calls its components' onSpawned(). `despawn` ends
// the copy's tweens and sequences, calls onDespawned(), deactivates it, puts it
// back under the pool's own inactive holder object and renews its life number;
// returning an object twice, or one that is not the pool's, does nothing. The
// pool never hands out an object that is already out. A copy destroyed while
// out (with its scene, say) is simply forgotten.
//
// The pool is a component: it lives on an object of the scene (mark that
// object dontDestroyOnLoad to keep the pool over scene switches).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class ObjectPool : public Component {
public:
    using Factory = std::function<GameObject*()>;

    ObjectPool();
    ~ObjectPool() override;
    // The pool made most recently that still exists (null if none).
    static ObjectPool* main();

    // Registers (or replaces) a template; `preload` copies are built at once.
    void registerTemplate(std::string name, Factory factory, int preload = 0);
    bool hasTemplate(std::string_view name) const;

    // A copy of template `name` under `parent` (null: scene root), keeping its
    // local placement (a fresh copy: the template's; the caller usually places
    // it); null (and a log line) for an unknown name.
    GameObject* spawn(std::string_view name, Transform* parent = nullptr);
    // The same, placed at a world position.
    GameObject* spawn(std::string_view name, Vec2 worldPos, Transform* parent = nullptr);
    // Takes the object back; false if it was not out of this pool.
    bool despawn(GameObject* obj);
    // Takes the object back after `seconds`, if it is then still out in the same life.
    void despawnAfter(GameObject* obj, float seconds);
    // Takes back every copy that is out.
    void despawnAll();

    bool isSpawned(const GameObject* obj) const;
    // The template name of a copy made by this pool (empty if not ours).
    std::string templateOf(const GameObject* obj) const;
    int spawnedCount(std::string_view name) const;
    int freeCount(std::string_view name) const;

    void awake() override;
    void onDestroy() override;

private:
    struct Item {
        uint64_t id;
        std::string name;
        bool out;
    };
    // Template names are looked up as they are passed (a string_view), without a string made for each spawn.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V>
    using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    GameObject* build(const std::string& name, const Factory& factory);
    GameObject* take(std::string_view name);
    GameObject* handOut(GameObject* obj, Transform* parent, const Vec2* worldPos);
    void forgetDead() const;
    GameObject* holder();

    ByName<Factory> factories_;
    ByName<std::vector<uint64_t>> free_;  // instance ids
    mutable std::unordered_map<uint64_t, Item> items_;
    uint64_t holderId_ = 0;
};

}  // namespace hp
