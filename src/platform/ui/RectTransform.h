#pragma once
// The place and size of an interface object inside its parent's rectangle.
//
// Anchors (min and max, each a fraction of the parent's rectangle) pick a
// reference area of the parent; the object's size is that area's size plus
// `sizeDelta`, and its pivot (a fraction of its own rectangle) sits at the
// pivot's share of the area moved by `anchoredPosition`. Equal min and max
// anchors give a fixed-size box pinned to one point of the parent; min 0 and
// max 1 stretch with the parent.
//
// The result is written to the object's Transform (local position = the pivot
// in the parent's frame), so scale and rotation tweens on the Transform work
// as usual, and so do moves of the Transform: a changed local position is read
// back into `anchoredPosition` at the next layout.
#include "platform/Affine2.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/ui/RectSpec.h"

namespace hp {

class RectTransform : public Component {
public:
    // A new one (and one going away) changes what the children's rectangles are laid out from.
    RectTransform() { ++shapeCounter_; }
    explicit RectTransform(const RectSpec& spec) { apply(spec); }
    ~RectTransform() override { ++shapeCounter_; }

    void apply(const RectSpec& spec);
    RectSpec spec() const;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 a) { anchorMin_ = a; shapeChanged(); }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; shapeChanged(); }
    void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; shapeChanged(); }
    void setPivot(Vec2 p) {
        if (sameBits(p, pivot_)) return;
        pivot_ = p;
        shapeChanged();
    }
    void setAnchoredPosition(Vec2 p);
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; shapeChanged(); }
    // Makes the rectangle this size (changing sizeDelta for the current anchors).
    void setSize(Vec2 size);

    // The rectangle in the object's own frame (origin at the pivot, before
    // scale and rotation), computed from the parents' rectangles now.
    Rect rect() const;
    Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }

    // Writes the layout to the Transform, for this object only.
    void applyLayout();
    // ... for this object and every parent up to the canvas, parents first.
    void applyLayoutUpwards();

    // Own frame -> design pixels, and back (after applyLayout of the chain).
    Affine2 localToScreen() const;
    Vec2 screenToLocal(Vec2 screen) const;
    // Corners in design pixels: bottom-left, bottom-right, top-right, top-left.
    void screenCorners(Vec2 out[4]) const;
    // The smallest upright rectangle in design pixels holding the corners.
    Rect screenBounds() const;
    bool containsScreenPoint(Vec2 screen) const;

    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;

    // Pure layout: the pivot's place in the parent's frame and the size, for a
    // parent rectangle `parent` (in the parent's own frame).
    static void layout(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                       Vec2 sizeDelta, Vec2* pivotInParent, Vec2* size);

    // A root's rectangle is not laid out from a parent: the canvas sets it.
    void setRootRect(const Rect& r);
    bool isRoot() const { return isRoot_; }

    // Grows at each change of any rectangle's inputs (anchors, pivot, size
    // delta, a root's rectangle, a RectTransform made or gone) and with
    // Transform::structureStamp: while it stays, every rectangle and anchor
    // reference worked out before is still what it would be worked out again.
    static uint64_t shapeStamp() { return shapeCounter_ + Transform::structureStamp(); }

private:
    struct Shape {
        Rect rect;        // rect()
        Vec2 reference;   // anchorReference()
    };
    // rect() and anchorReference() as they are now. Kept: while shapeStamp()
    // stays they are given as they are; after a change somewhere they are made
    // again only when this one's own inputs changed or its parent's rectangle
    // is another (another parent, or the parent's shapeVersion_ moved on).
    const Shape& shape() const;
    Vec2 anchorReference() const { return shape().reference; }  // the pivot's place for anchoredPosition (0, 0)
    void syncFromTransform() const;
    // This one's inputs changed (and so, maybe, every rectangle below).
    void shapeChanged() {
        ownChanged_ = true;
        ++shapeCounter_;
    }
    static bool sameBits(Vec2 a, Vec2 b) { return floatBits(a.x) == floatBits(b.x) && floatBits(a.y) == floatBits(b.y); }
    static bool sameBits(const Rect& a, const Rect& b) {
        return sameBits(Vec2{a.x, a.y}, Vec2{b.x, b.y}) && sameBits(Vec2{a.w, a.h}, Vec2{b.w, b.h});
    }

    static inline uint64_t shapeCounter_ = 0;
    static inline uint64_t versionCounter_ = 0;
    mutable Shape shape_{};
    mutable uint64_t shapeStamp_ = 0;     // shapeStamp() when shape_ was last known good (0: never)
    mutable bool ownChanged_ = true;      // own inputs changed since shape_ was made
    // A number no other rectangle state has, taken anew each time this one's
    // rectangle (or a root's) comes out different: what the children compare.
    mutable uint64_t shapeVersion_ = ++versionCounter_;
    mutable uint64_t parentVersion_ = 0;  // the parent's shapeVersion_ shape_ was made from (0: no parent)
    // shapeVersion_ when applyLayout last wrote written_ (0: to be written
    // again): while it and the Transform's position stay, a layout writes the same again.
    mutable uint64_t layoutVersion_ = 0;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 written_{};
    mutable bool hasWritten_ = false;
    bool isRoot_ = false;
    Rect rootRect_{};
};

}  // namespace hp
