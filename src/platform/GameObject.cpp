#include "platform/GameObject.h"

#include <algorithm>
#include <bit>

#include "platform/CoroutineRunner.h"
#include "platform/IdTable.h"
#include "platform/Log.h"
#include "platform/ScratchStack.h"
#include "platform/Tweens.h"

namespace hp {
namespace {
struct Registry {
    // The living objects by instance id; the registry owns them (an object leaves
    // the table for the graveyard when destroyed).
    IdTable<GameObject> objects;
    std::vector<GameObject*> roots;
    std::vector<Component*> components;  // every component in the order added; null where removed
    size_t nullSlots = 0;
    // For each per-frame hook, the components whose class overrides it, in the
    // order added; null where removed.
    std::vector<Component*> hookLists[3];
    // Beside each list, one bit a place: whether the component there may run
    // (it has had onEnable and start and is not destroyed). A pass reads these
    // words, 64 places at a time, instead of touching every component, most of
    // them asleep in a pool.
    std::vector<uint64_t> hookLive[3];
    size_t hookNullSlots[3] = {};
    int passDepth = 0;  // per-frame passes under way (the lists are not compacted during one)
    std::vector<Component*> pendingStart;
    std::vector<uint64_t> toDestroy;
    std::vector<Component*> componentsToDestroy;
    uint64_t nextId = 1;
    uint32_t nextLife = 1;
    // Objects destroyed in the batch under way: unregistered, but their memory
    // stays until the whole batch is done, so that an onDestroy may still look
    // at another object of the same batch (a whole scene ends at once).
    std::vector<std::unique_ptr<GameObject>> graveyard;
    int batchDepth = 0;

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry() {
        objects.forEach([](GameObject* o) { delete o; });
    }
};
Registry& reg() {
    static Registry r;
    return r;
}

// The children an activation walks, one frame per level of the walk.
ScratchStack<Transform*>& childScratch() {
    static ScratchStack<Transform*> s;
    return s;
}

void setLive(std::vector<uint64_t>& bits, size_t at, bool on) {
    const uint64_t m = uint64_t(1) << (at % 64);
    if (on) bits[at / 64] |= m;
    else bits[at / 64] &= ~m;
}
bool isLive(const std::vector<uint64_t>& bits, size_t at) { return (bits[at / 64] >> (at % 64)) & 1; }

// Holds the memory of destroyed objects until the outermost destruction ends.
struct DestroyBatch {
    DestroyBatch() { ++reg().batchDepth; }
    ~DestroyBatch() {
        Registry& r = reg();
        if (--r.batchDepth > 0) return;
        while (!r.graveyard.empty()) {
            std::vector<std::unique_ptr<GameObject>> dead;
            dead.swap(r.graveyard);
            dead.clear();
        }
    }
    DestroyBatch(const DestroyBatch&) = delete;
    DestroyBatch& operator=(const DestroyBatch&) = delete;
};

}  // namespace

void GameObject::unlistComponent(Component* c) {
    Registry& r = reg();
    auto& list = r.components;
    if (c->slot_ < list.size() && list[c->slot_] == c) {
        list[c->slot_] = nullptr;
        ++r.nullSlots;
    }
    for (int h = 0; h < 3; ++h) {
        auto& hl = r.hookLists[h];
        const size_t at = c->hookSlot_[h];
        if (at < hl.size() && hl[at] == c) {
            hl[at] = nullptr;
            setLive(r.hookLive[h], at, false);
            ++r.hookNullSlots[h];
        }
    }
}

void GameObject::compactComponents() {
    Registry& r = reg();
    // A pass walking a list by index must not see it move under it: the next
    // end of frame compacts instead.
    if (r.passDepth > 0) return;
    if (r.nullSlots != 0) {
        size_t out = 0;
        for (size_t i = 0; i < r.components.size(); ++i) {
            Component* c = r.components[i];
            if (!c) continue;
            c->slot_ = out;
            r.components[out++] = c;
        }
        r.components.resize(out);
        r.nullSlots = 0;
    }
    for (int h = 0; h < 3; ++h) {
        if (r.hookNullSlots[h] == 0) continue;
        auto& hl = r.hookLists[h];
        auto& live = r.hookLive[h];
        size_t out = 0;
        for (size_t i = 0; i < hl.size(); ++i) {
            Component* c = hl[i];
            if (!c) continue;
            c->hookSlot_[h] = out;
            setLive(live, out, isLive(live, i));
            hl[out++] = c;
        }
        hl.resize(out);
        live.resize((out + 63) / 64);
        if (out % 64) live.back() &= (uint64_t(1) << (out % 64)) - 1;  // places past the end read as asleep
        r.hookNullSlots[h] = 0;
    }
}

std::vector<GameObject*>& GameObject::rootList() { return reg().roots; }

void GameObject::noteRunnable(Component* c) {
    Registry& r = reg();
    const uint8_t on = c->enabledCalled_ && c->started_ && !c->destroyed_;
    for (int h = 0; h < 3; ++h) {
        if (!(c->frameHooks_ & (1u << h))) continue;
        const size_t at = c->hookSlot_[h];
        if (at < r.hookLists[h].size() && r.hookLists[h][at] == c)
            setLive(r.hookLive[h], at, on && !(c->restingHooks_ & (1u << h)));
    }
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
    Registry& r = reg();
    GameObject* raw = new GameObject(std::move(name));
    raw->instanceId_ = r.nextId++;
    raw->lifeId_ = r.nextLife++;
    r.objects.insert(raw->instanceId_, raw);
    if (parent) {
        raw->transform_.parent_ = parent;
        // Room for a few children at once: most parents have two to four, each regrowth is an allocation.
        if (parent->children_.capacity() == 0) parent->children_.reserve(4);
        parent->children_.push_back(&raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    } else {
        r.roots.push_back(raw);
        raw->activeInHierarchy_ = true;
    }
    return raw;
}

void GameObject::renewLife() { lifeId_ = reg().nextLife++; }

GameObject* GameObject::findById(uint64_t id) { return reg().objects.find(id); }

const std::vector<GameObject*>& GameObject::roots() { return reg().roots; }
size_t GameObject::liveCount() { return reg().objects.size(); }

bool GameObject::isDontDestroyOnLoad() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->dontDestroy_;
}

void GameObject::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    obj->transform_.root()->gameObject()->dontDestroy_ = true;
}

void GameObject::attach(std::unique_ptr<Component> c, uint8_t frameHooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->transform_ = &transform_;
    raw->frameHooks_ = frameHooks;
    // Most objects hold one to four components: room for four at once saves the list's regrowths.
    if (components_.capacity() == 0) components_.reserve(4);
    components_.push_back(std::move(c));
    Registry& r = reg();
    raw->slot_ = r.components.size();
    r.components.push_back(raw);
    for (int h = 0; h < 3; ++h) {
        if (!(frameHooks & (1u << h))) continue;
        raw->hookSlot_[h] = r.hookLists[h].size();
        if (r.hookLists[h].size() % 64 == 0) r.hookLive[h].push_back(0);
        r.hookLists[h].push_back(raw);
    }
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->awake();
        if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy_ && !raw->enabledCalled_) {
            raw->enabledCalled_ = true;
            noteRunnable(raw);
            raw->onEnable();
        }
        r.pendingStart.push_back(raw);
    }
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_.parent();
    updateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                c->enabledCalled_ = true;
                noteRunnable(c);
                c->onEnable();
            }
            if (!c->started_) reg().pendingStart.push_back(c);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                noteRunnable(c);
                c->onDisable();
            }
        }
        CoroutineRunner::stopOwner(this, true);
    }
    // Children follow (a copy: callbacks may reparent).
    const std::vector<Transform*>& children = transform_.children();
    if (children.empty()) return;
    ScratchStack<Transform*>::Frame kids(childScratch());
    kids.append(children.begin(), children.end());
    const size_t n = kids.size();
    for (size_t i = 0; i < n; ++i) {
        Transform* k = kids[i];
        if (k->parent() == &transform_) k->gameObject()->updateActiveInHierarchy(activeInHierarchy_);
    }
}

void GameObject::Destroy(GameObject* obj) {
    if (!obj || obj->destroyPending_) return;
    obj->destroyPending_ = true;
    reg().toDestroy.push_back(obj->instanceId_);
}

void GameObject::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    ++Transform::structureCounter_;  // lookups by type no longer find it
    noteRunnable(c);
    reg().componentsToDestroy.push_back(c);
}

void GameObject::DestroyImmediate(GameObject* obj) {
    if (!obj || !findById(obj->instanceId_)) return;
    obj->destroyNow();
}

void GameObject::destroyComponentNow(Component* c) {
    GameObject* o = c->gameObject_;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        noteRunnable(c);
        c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    unlistComponent(c);
    auto& comps = o->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void GameObject::destroyNow() {
    DestroyBatch batch;
    uint64_t id = instanceId_;
    destroyPending_ = true;
    // Children first, the last child first.
    while (!transform_.children_.empty()) {
        GameObject* child = transform_.children_.back()->gameObject();
        child->destroyNow();
    }
    if (activeInHierarchy_) {
        for (auto& c : components_)
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                noteRunnable(c.get());
                c->onDisable();
            }
        activeInHierarchy_ = false;
    }
    for (size_t i = 0; i < components_.size(); ++i)
        if (components_[i]->awoken_) components_[i]->onDestroy();
    CoroutineRunner::stopOwner(this);
    Tweens::kill(this);
    // onDestroy may have added children: they go too.
    while (!transform_.children_.empty()) transform_.children_.back()->gameObject()->destroyNow();

    Registry& r = reg();
    for (auto& c : components_) {
        unlistComponent(c.get());
        auto& pending = r.pendingStart;
        pending.erase(std::remove(pending.begin(), pending.end(), c.get()), pending.end());
        auto& cd = r.componentsToDestroy;
        cd.erase(std::remove(cd.begin(), cd.end(), c.get()), cd.end());
    }
    if (Transform* p = transform_.parent_) {
        // A parent's children go last first: look from the back (an object stands once among its siblings).
        auto& sib = p->children_;
        if (auto it = std::find(sib.rbegin(), sib.rend(), &transform_); it != sib.rend()) sib.erase(std::next(it).base());
    } else {
        r.roots.erase(std::remove(r.roots.begin(), r.roots.end(), this), r.roots.end());
    }
    if (GameObject* self = r.objects.find(id)) {
        r.objects.erase(id);
        r.graveyard.emplace_back(self);  // freed when the batch ends
    }
}

void GameObject::flushDestroyed() {
    DestroyBatch batch;
    Registry& r = reg();
    for (int guard = 0; guard < 64 && (!r.toDestroy.empty() || !r.componentsToDestroy.empty()); ++guard) {
        std::vector<Component*> comps;
        comps.swap(r.componentsToDestroy);
        for (Component* c : comps) destroyComponentNow(c);
        std::vector<uint64_t> ids;
        ids.swap(r.toDestroy);
        for (uint64_t id : ids)
            if (GameObject* o = findById(id)) o->destroyNow();
    }
    compactComponents();
}

void GameObject::destroyScene() {
    DestroyBatch batch;
    std::vector<GameObject*> roots = reg().roots;
    for (GameObject* o : roots)
        if (std::find(reg().roots.begin(), reg().roots.end(), o) != reg().roots.end() && !o->dontDestroy_)
            o->destroyNow();
    compactComponents();
}

void GameObject::destroyEverything() {
    DestroyBatch batch;
    Registry& r = reg();
    while (!r.roots.empty()) r.roots.back()->destroyNow();
    r.toDestroy.clear();
    r.componentsToDestroy.clear();
    r.pendingStart.clear();
    compactComponents();
}

void GameObject::queueStart(Component* c) { reg().pendingStart.push_back(c); }

void GameObject::runPendingStarts() {
    Registry& r = reg();
    std::vector<Component*> pending;
    pending.swap(r.pendingStart);
    for (Component* c : pending) {
        if (c->started_ || c->destroyed_) continue;
        if (!c->gameObject_->activeInHierarchy_ || !c->enabled_) {
            continue;  // it is queued again when it becomes active
        }
        c->started_ = true;
        noteRunnable(c);
        c->start();
    }
}

void GameObject::forEachComponent(const std::function<void(Component&)>& fn) {
    Registry& r = reg();
    size_t n = r.components.size();
    for (size_t i = 0; i < n && i < r.components.size(); ++i) {
        Component* c = r.components[i];
        if (!c || skippedByPass(*c)) continue;
        fn(*c);
    }
}

namespace {
// Walks one hook's list as forEachComponent walks them all: components added
// during the pass wait for the next one, removed and switched-off ones are skipped.
template <class F>
void runPass(Registry& r, int hook, F&& call) {
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        ~Depth() { --d; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(r.passDepth);
    const std::vector<Component*>& list = r.hookLists[hook];
    const std::vector<uint64_t>& live = r.hookLive[hook];
    const size_t n = list.size();
    // Place by place as if each bit were read on reaching its place: after a
    // call the rest of its word is read again (the call may have woken or put
    // to sleep a later component), and a word is first read once every call
    // before it is done. Places from n on were added during the pass (the
    // lists only grow during one).
    for (size_t w = 0; w * 64 < n; ++w) {
        uint64_t bits = live[w];
        while (bits) {
            const unsigned b = unsigned(std::countr_zero(bits));
            const size_t i = w * 64 + b;
            if (i >= n) break;
            Component* c = list[i];
            if (c && !GameObject::skippedByPassWhenMarked(*c)) call(*c);
            bits = live[w] & ~((uint64_t(2) << b) - 1);  // the places after b (none after 63)
        }
    }
}
}  // namespace

void GameObject::runFixedUpdate(float dt) {
    runPass(reg(), 0, [dt](Component& c) { c.fixedUpdate(dt); });
}
void GameObject::runUpdate(float dt) {
    runPass(reg(), 1, [dt](Component& c) { c.update(dt); });
}
void GameObject::runLateUpdate(float dt) {
    runPass(reg(), 2, [dt](Component& c) { c.lateUpdate(dt); });
}

bool GameObject::visitImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (Transform* c : transform_.children())
        if (!c->gameObject()->visitImpl(includeInactive, fn)) return false;
    return true;
}

void GameObject::visit(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    visitImpl(includeInactive, fn);
}

GameObject* GameObject::find(std::string_view name) {
    const GameObject* found = nullptr;
    for (GameObject* root : reg().roots) {
        root->visit(false, [&](const GameObject& o) {
            if (o.name_ == name && !o.destroyPending_) found = &o;
            return found == nullptr;
        });
        if (found) break;
    }
    return const_cast<GameObject*>(found);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    auto all = findGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* root : reg().roots)
        root->visit(false, [&](const GameObject& o) {
            if (o.tag_ == tag && !o.destroyPending_) out.push_back(const_cast<GameObject*>(&o));
            return true;
        });
    return out;
}

}  // namespace hp
