/*
 * Tracks pooled copies by instance id instead of pointer, so a copy destroyed elsewhere is noticed
 * at the next lookup. One table records each copy's template and whether it is out, and a second
 * keeps a stack of free ids per template. Spawning takes a free id or builds a copy, then hands it
 * out; despawning runs the way back and pushes the id again. The free stacks may hold stale ids,
 * so an id counts only after a check against the first table and the live object.
 */
#include "platform/ObjectPool.h"

#include <algorithm>

#include "platform/Coroutine.h"
#include "platform/CoroutineRunner.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjRef.h"
#include "platform/ScratchStack.h"
#include "platform/Tweens.h"

namespace hp {
namespace {
// The existing pools in order of construction, so the last one is the main pool. Delayed returns
// also search it to learn whether their pool still exists.
std::vector<ObjectPool*>& pools() {
    static std::vector<ObjectPool*> p;
    return p;
}

// The components a hand-out or return tells, one frame per (nested) hand-out or return.
ScratchStack<Component*>& componentScratch() {
    static ScratchStack<Component*> s;
    return s;
}

// The components of `o` and its subtree, inactive ones included, in the order getComponentsInChildren<Component>(true)
// lists them (the object, then its children depth-first in child order), without a list made for every object.
void collectComponents(const GameObject& o, ScratchStack<Component*>::Frame& out) {
    // Returning false keeps the search going, so it reaches every component of the object and not
    // just the first.
    o.findComponent<Component>([&out](Component& c) {
        out.push(&c);
        return false;
    });
    for (const Transform* child : o.transform().children()) collectComponents(*child->gameObject(), out);
}
}  // namespace

ObjectPool::ObjectPool() { pools().push_back(this); }

ObjectPool::~ObjectPool() {
    auto& p = pools();
    p.erase(std::remove(p.begin(), p.end(), this), p.end());
}

ObjectPool* ObjectPool::main() { return pools().empty() ? nullptr : pools().back(); }

void ObjectPool::awake() { holder(); }

// Drops the bookkeeping only. A copy still out is unknown to the pool from here on, and despawning
// it returns false.
void ObjectPool::onDestroy() {
    factories_.clear();
    free_.clear();
    items_.clear();
}

// Looked up by id on each call, so a holder that was destroyed is replaced by a new one. Null
// while the pool is on no object; callers then skip the reparenting.
GameObject* ObjectPool::holder() {
    if (GameObject* h = GameObject::findById(holderId_)) return h;
    if (!gameObject()) return nullptr;
    GameObject* h = GameObject::create("PoolHolder", transform());
    h->setActive(false);
    holderId_ = h->instanceId();
    return h;
}

// Replacing a factory leaves the copies already built under that name in use; only later builds
// call the new one. Preloaded copies add to those already free.
void ObjectPool::registerTemplate(std::string name, Factory factory, int preload) {
    Factory& f = factories_[name];
    f = std::move(factory);
    for (int i = 0; i < preload; ++i) {
        GameObject* o = build(name, f);
        // A factory that made nothing is not tried again for the remaining copies, so its warning
        // is logged once.
        if (!o) break;
        free_[name].push_back(o->instanceId());
    }
}

bool ObjectPool::hasTemplate(std::string_view name) const { return factories_.find(name) != factories_.end(); }

GameObject* ObjectPool::build(const std::string& name, const Factory& factory) {
    if (!factory) return nullptr;
    GameObject* h = holder();
    GameObject* o = factory();
    if (!o) {
        Log::warn("object pool: the template \"" + name + "\" made nothing");
        return nullptr;
    }
    // Built copies wait inactive under the holder, keeping their local placement.
    o->setActive(false);
    if (h) o->transform().setParent(&h->transform(), false);
    // Recorded as not out, but not on a free list: preloading pushes the id itself, while a spawn
    // hands the copy straight out.
    items_[o->instanceId()] = Item{o->instanceId(), name, false};
    return o;
}

// Stale ids stay in the free lists, where they are dropped when a spawn pops them.
void ObjectPool::forgetDead() const {
    for (auto it = items_.begin(); it != items_.end();) {
        if (!GameObject::alive(it->first)) it = items_.erase(it);
        else ++it;
    }
}

// Pops the most recently returned copy first and discards for good each id that fails the check.
// With 4, 7, 9 free and 9 destroyed, 9 is dropped, 7 is returned and 4 stays. A new copy is built
// only once the list is empty.
GameObject* ObjectPool::take(std::string_view name) {
    auto factory = factories_.find(name);
    if (factory == factories_.end()) {
        Log::warn("object pool: no template \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (auto list = free_.find(name); list != free_.end()) {
        std::vector<uint64_t>& freeList = list->second;
        while (!freeList.empty()) {
            uint64_t id = freeList.back();
            freeList.pop_back();
            auto it = items_.find(id);
            GameObject* o = GameObject::findById(id);
            if (o && it != items_.end() && !it->second.out && !o->destroyPending()) return o;
        }
    }
    const std::string key = factory->first;  // kept whatever the factory does to the table
    return build(key, factory->second);
}

GameObject* ObjectPool::handOut(GameObject* obj, Transform* parent, const Vec2* worldPos) {
    if (!obj) return nullptr;
    // Marked before any callback runs, so a component may despawn its own object from onEnable or
    // onSpawned.
    items_[obj->instanceId()].out = true;
    obj->transform().setParent(parent, false);
    // Placed before it is activated, so its onEnable sees the right position.
    if (worldPos) obj->transform().setPosition(*worldPos);
    // Renewed before activation, so a delayed return scheduled in onEnable or onSpawned is tied to
    // the new life.
    obj->renewLife();
    obj->setActive(true);
    ScratchStack<Component*>::Frame components(componentScratch());
    collectComponents(*obj, components);
    const size_t n = components.size();
    for (size_t i = 0; i < n; ++i) components[i]->onSpawned();
    return obj;
}

GameObject* ObjectPool::spawn(std::string_view name, Transform* parent) { return handOut(take(name), parent, nullptr); }

GameObject* ObjectPool::spawn(std::string_view name, Vec2 worldPos, Transform* parent) {
    return handOut(take(name), parent, &worldPos);
}

bool ObjectPool::despawn(GameObject* obj) {
    if (!obj) return false;
    auto it = items_.find(obj->instanceId());
    if (it == items_.end() || !it->second.out) return false;
    // Cleared first, so a second despawn of the same object from within onDespawned returns false
    // instead of running all this again.
    it->second.out = false;
    // Everything of the copy's last life ends here.
    obj->visit(true, [](const GameObject& o) {
        CoroutineRunner::stopOwner(&o);
        return true;
    });
    Tweens::killTree(obj);
    {
        ScratchStack<Component*>::Frame components(componentScratch());
        collectComponents(*obj, components);
        const size_t n = components.size();
        for (size_t i = 0; i < n; ++i) components[i]->onDespawned();
    }
    obj->setActive(false);
    if (GameObject* h = holder()) obj->transform().setParent(&h->transform(), false);
    // From here a reference that was tied to the ended life gives null, which cancels any delayed
    // return still pending.
    obj->renewLife();
    // Pushed last, so a spawn made during onDespawned can't be given this half-returned copy.
    free_[it->second.name].push_back(obj->instanceId());
    return true;
}

// If a copy is due back after 2 seconds but is returned after 1 and spawned again, its life number
// differs at 2 and the new user keeps it.
void ObjectPool::despawnAfter(GameObject* obj, float seconds) {
    if (!obj) return;
    ObjRef ref(obj, true);
    ObjRef self(gameObject());
    ObjectPool* pool = this;
    invokeAfter(nullptr, seconds, [ref, self, pool] {
        GameObject* o = ref.get();  // null if destroyed or already in another life
        auto& all = pools();
        // The raw pool pointer is only compared until it is found in the registry. The check on
        // the pool's object covers a new pool that happens to sit at the old address.
        if (o && self.get() && std::find(all.begin(), all.end(), pool) != all.end()) pool->despawn(o);
    });
}

void ObjectPool::despawnAll() {
    forgetDead();
    // Ids are gathered first because despawning runs callbacks that may change the table. Each is
    // looked up again, as an earlier callback may have destroyed it; one already returned is
    // refused by despawn.
    std::vector<uint64_t> out;
    for (auto& [id, item] : items_)
        if (item.out) out.push_back(id);
    for (uint64_t id : out)
        if (GameObject* o = GameObject::findById(id)) despawn(o);
}

bool ObjectPool::isSpawned(const GameObject* obj) const {
    if (!obj) return false;
    auto it = items_.find(obj->instanceId());
    return it != items_.end() && it->second.out && GameObject::alive(obj->instanceId());
}

std::string ObjectPool::templateOf(const GameObject* obj) const {
    if (!obj) return {};
    auto it = items_.find(obj->instanceId());
    return it == items_.end() ? std::string() : it->second.name;
}

int ObjectPool::spawnedCount(std::string_view name) const {
    forgetDead();
    int n = 0;
    for (auto& [id, item] : items_) n += item.out && item.name == name;
    return n;
}

// Counted from the item table rather than the free list, whose length could include ids of
// destroyed copies.
int ObjectPool::freeCount(std::string_view name) const {
    forgetDead();
    int n = 0;
    for (auto& [id, item] : items_) n += !item.out && item.name == name;
    return n;
}

}  // namespace hp
