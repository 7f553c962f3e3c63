#pragma once
// Where a game object is: position, depth, scale and rotation relative to its
// parent, and its place among its parent's children.
//
// World space has x to the right and y upwards. Rotation is in degrees,
// counter-clockwise. The depth `z` only breaks ties in drawing order (a larger
// world z is farther from the camera and drawn first); world z is the sum of
// the local z values up the chain. Every transform belongs to one GameObject;
// parenting a transform parents its object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Affine2.h"
#include "platform/Math.h"

namespace hp {

class GameObject;

class Transform {
public:
    GameObject* gameObject() const { return owner_; }

    Vec2 localPosition() const { return localPos_; }
    void setLocalPosition(Vec2 p) { localPos_ = p; touch(); }
    void setLocalPosition(Vec2 p, float z) { localPos_ = p; localZ_ = z; touch(); }
    float localZ() const { return localZ_; }
    void setLocalZ(float z) { localZ_ = z; touch(); }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; touch(); }
    void setLocalScale(float s) { localScale_ = {s, s}; touch(); }
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees) { localRot_ = degrees; touch(); }

    // World-space position, rotation, depth and (approximate, for rotated parents) scale.
    Vec2 position() const;
    void setPosition(Vec2 world);
    float z() const;
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;

    // Maps between this transform's local frame and world space.
    Vec2 localToWorld(Vec2 p) const;
    Vec2 worldToLocal(Vec2 p) const;
    // Directions (no translation).
    Vec2 localToWorldVector(Vec2 v) const;
    Vec2 worldToLocalVector(Vec2 v) const;
    Affine2 localToWorldMatrix() const;
    Affine2 localMatrix() const {
        if (!localMatrixValid_) {
            localMatrix_ = Affine2::trs(localPos_, localRot_, localScale_);
            localMatrixValid_ = true;
        }
        return localMatrix_;
    }
    // The local x and y axes in world space (unit length).
    Vec2 right() const;
    Vec2 up() const;

    Transform* parent() const { return parent_; }
    // Moves under `parent` (null: to the root of the scene) as its last child.
    // With keepWorldPosition the world position, rotation and scale are kept,
    // otherwise the local values are kept.
    void setParent(Transform* parent, bool keepWorldPosition = true);
    Transform* root();
    bool isChildOf(const Transform* ancestor) const;  // true for itself too

    int childCount() const { return int(children_.size()); }
    Transform* child(int i) const { return children_.at(size_t(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b/c" through children.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    // Moves this transform to position `i` among its siblings (clamped).
    void setSiblingIndex(int i);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }

    // Change stamps: every change of a transform's local values or parent
    // takes a new, larger number from one counter. `changeStamp()` is the
    // latest number handed out; `changedSince(s)` tells whether this transform
    // or one of its parents has changed after stamp `s`, i.e. whether its world
    // placement may differ from what it was when the counter read `s`.
    static uint64_t changeStamp() { return changeCounter_; }
    bool changedSince(uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->stamp_ > stamp) return true;
        return false;
    }
    // Only this transform's own values or parent, not its parents' (changedSince
    // is this or parent()->changedSince).
    bool itselfChangedSince(uint64_t stamp) const { return stamp_ > stamp; }

    // Grows at each change of any object's parent and each component removal
    // (GameObject::Destroy of a component): an answer that depends on which
    // objects sit above which, or on which components they hold, and that is
    // kept while this number stays (the interface's rectangles), starts over.
    static uint64_t structureStamp() { return structureCounter_; }

    // Watching, for a follower of many transforms that mostly stand still (the
    // physics world's colliders): while a transform has a watcher on it or
    // below it, each change of its values or parent puts it on one list
    // (changedWatched), once until the list is taken. A transform on the list
    // stands for its whole subtree: every watched transform whose placement
    // changed since the list was last taken is on it or below one on it.
    // Transforms without watchers pay one test per change.
    void watch() { addWatchers(1, 1); }
    void unwatch() { addWatchers(-1, -1); }
    // Puts this transform on the list for its own watchers without a change of
    // placement (its object changed in another way they follow).
    void noteToWatchers() {
        if (ownWatchers_) list();
    }
    // The list, and taking it (emptied, every entry off it): into `out`,
    // whose old room the list keeps.
    static const std::vector<Transform*>& changedWatched() { return watchList(); }
    static void takeChangedWatched(std::vector<Transform*>& out);
    // Calls fn(t) for every transform t with a watcher of its own in this subtree, this one first.
    template <class F>
    void forEachWatched(F&& fn) {
        if (ownWatchers_) fn(this);
        if (watchers_ > ownWatchers_)
            for (Transform* c : children_)
                if (c->watchers_) c->forEachWatched(fn);
    }

    ~Transform() {
        if (listed_) unlist();
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

private:
    friend class GameObject;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    void touch() {
        localMatrixValid_ = false;
        stamp_ = ++changeCounter_;
        if (watchers_) list();
    }
    void list() {
        if (!listed_) {
            listed_ = true;
            watchList().push_back(this);
        }
    }
    void unlist();
    void addWatchers(int own, int total);
    static std::vector<Transform*>& watchList();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec2 localPos_{};
    float localZ_ = 0;
    Vec2 localScale_{1, 1};
    float localRot_ = 0;
    // localMatrix() of the current local values, made when first asked for.
    mutable Affine2 localMatrix_;
    mutable bool localMatrixValid_ = false;
    // localToWorldMatrix() as made at change stamp worldStamp_ (0: not made):
    // good while neither this transform nor a parent has changed since.
    mutable Affine2 worldMatrix_;
    mutable uint64_t worldStamp_ = 0;
    uint64_t stamp_ = 0;
    static inline uint64_t changeCounter_ = 0;
    static inline uint64_t structureCounter_ = 1;
    // Watchers on this transform, and on it and every transform below it.
    int ownWatchers_ = 0;
    int watchers_ = 0;
    bool listed_ = false;  // on watchList()
};

}  // namespace hp
