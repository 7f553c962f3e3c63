/*
 * Places objects in a tree: each transform holds local values, and world values come from walking
 * up the parents. Setters store local values and call touch(), which takes a new change stamp,
 * drops the cached local matrix and puts a watched transform on the shared watch list. setParent
 * is the one step that must keep the child lists, the root list, the watcher counts and both
 * counters in agreement.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace hp {

Affine2 Transform::localToWorldMatrix() const {
    // Asked for far more often than anything moves (every probe, collider sync
    // and particle spawn): the product is kept until this transform or a
    // parent changes, and comes out the same as made again.
    if (worldStamp_ != 0 && !changedSince(worldStamp_)) return worldMatrix_;
    Affine2 m = localMatrix();
    // Each parent multiplies from the left, so the child's own matrix acts on a point first and
    // the root's last.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    worldMatrix_ = m;
    // The shared counter is stored, not this transform's own stamp: any later change here or in a
    // parent takes a larger number and so outdates the product. While the counter is still 0
    // nothing counts as cached.
    worldStamp_ = changeCounter_;
    return m;
}

Vec2 Transform::position() const {
    Affine2 m = localToWorldMatrix();
    return {m.tx, m.ty};
}

void Transform::setPosition(Vec2 world) {
    localPos_ = parent_ ? parent_->worldToLocal(world) : world;
    touch();
}

float Transform::z() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->parent_) z += t->localZ_;
    return z;
}

// Plain sum of degrees up the chain, not wrapped: 350 under 20 gives 370.
float Transform::rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->parent_) r += t->localRot_;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    localRot_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
    touch();
}

Vec2 Transform::lossyScale() const {
    Vec2 s{1, 1};
    for (const Transform* t = this; t; t = t->parent_) s = {s.x * t->localScale_.x, s.y * t->localScale_.y};
    return s;
}

Vec2 Transform::localToWorld(Vec2 p) const { return localToWorldMatrix().apply(p); }
Vec2 Transform::worldToLocal(Vec2 p) const { return localToWorldMatrix().inverse().apply(p); }
Vec2 Transform::localToWorldVector(Vec2 v) const { return localToWorldMatrix().applyVector(v); }
Vec2 Transform::worldToLocalVector(Vec2 v) const { return localToWorldMatrix().inverse().applyVector(v); }

Vec2 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

std::vector<Transform*>& Transform::watchList() {
    // Never freed: transforms outliving static destruction may still take themselves off it.
    static auto* list = new std::vector<Transform*>;
    return *list;
}

void Transform::takeChangedWatched(std::vector<Transform*>& out) {
    out.clear();
    out.swap(watchList());
    // Clearing the flag lets the next change list the transform again. It also means a transform
    // destroyed from now on does not take itself out of `out`, so use the entries before that can
    // happen.
    for (Transform* t : out) t->listed_ = false;
}

// Call only while listed_ is true: erasing at end() for an entry that is not there is undefined.
void Transform::unlist() {
    auto& l = watchList();
    l.erase(std::find(l.begin(), l.end(), this));
    listed_ = false;
}

// Keeps watchers_ equal to ownWatchers_ plus the watchers_ of all children, which is why `total`
// goes to every parent as well.
void Transform::addWatchers(int own, int total) {
    ownWatchers_ += own;
    for (Transform* t = this; t; t = t->parent_) {
        t->watchers_ += total;
        // Nothing below is watched any more: nothing for the list to stand for.
        if (t->watchers_ == 0 && t->listed_) t->unlist();
    }
}

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // isChildOf is true for the transform itself, so one test refuses both cases. A cycle would
    // make every walk up the parents endless.
    if (parent && parent->isChildOf(this)) {
        Log::error("Transform::setParent: \"" + owner_->name() + "\" cannot be put under itself or its own child");
        return;
    }
    // Read before relinking, since afterwards the same calls would answer for the new parent.
    Vec2 wPos = position(), wScale = lossyScale();
    float wRot = rotation(), wZ = z();

    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        auto& roots = GameObject::rootList();
        roots.erase(std::remove(roots.begin(), roots.end(), owner_), roots.end());
    }
    // The watchers of this subtree move from the old parents to the new ones.
    if (watchers_)
        for (Transform* t = parent_; t; t = t->parent_) {
            // This walk needs parent_ to be still the old one; the loop that adds the count back
            // needs the new one.
            t->watchers_ -= watchers_;
            if (t->watchers_ == 0 && t->listed_) t->unlist();
        }
    parent_ = parent;
    ++structureCounter_;
    if (watchers_)
        for (Transform* t = parent_; t; t = t->parent_) t->watchers_ += watchers_;
    if (parent_) parent_->children_.push_back(this);
    else GameObject::rootList().push_back(owner_);
    touch();  // a new parent: a new world placement

    if (keepWorldPosition) {
        setPosition(wPos);
        setRotation(wRot);
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // World scale 3 under a parent scale of 2 becomes local 1.5. On an axis where the parent's
        // scale is 0 there is no quotient, so the world value is stored as it is.
        localScale_ = {ps.x != 0 ? wScale.x / ps.x : wScale.x, ps.y != 0 ? wScale.y / ps.y : wScale.y};
        localZ_ = wZ - (parent_ ? parent_->z() : 0.0f);
        // Scale and z were written straight to the fields, after the last touch() made by the
        // setters above.
        touch();
    }
    // An object at the root has no parent to switch it off, so it counts as being under an active
    // one.
    owner_->updateActiveInHierarchy(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

// Takes the first child matching each part and never backtracks: with two children named "a",
// "a/b" searches only the first. An empty path gives null, and "a/" gives the same as "a".
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    const std::vector<Transform*>* list = parent_ ? &parent_->children_ : nullptr;
    if (list) {
        auto it = std::find(list->begin(), list->end(), this);
        return int(it - list->begin());
    }
    auto& roots = GameObject::rootList();
    auto it = std::find(roots.begin(), roots.end(), owner_);
    return int(it - roots.begin());
}

// The index counts after removal: in A, B, C, moving A to 1 leaves B, C and then gives B, A, C. No
// stamp changes, as sibling order does not affect placement.
void Transform::setSiblingIndex(int i) {
    auto move = [i](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        int at = std::clamp(i, 0, int(list.size()));
        list.insert(list.begin() + at, item);
    };
    if (parent_) move(parent_->children_, this);
    else move(GameObject::rootList(), owner_);
}

}  // namespace hp
