#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace hp {

void RectTransform::apply(const RectSpec& s) {
    anchorMin_ = s.anchorMin;
    anchorMax_ = s.anchorMax;
    pivot_ = s.pivot;
    anchoredPosition_ = s.position;
    sizeDelta_ = s.sizeDelta;
    hasWritten_ = false;
    shapeChanged();
}

RectSpec RectTransform::spec() const { return {anchorMin_, anchorMax_, pivot_, anchoredPosition(), sizeDelta_}; }

void RectTransform::layout(const Rect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 anchoredPosition,
                           Vec2 sizeDelta, Vec2* pivotInParent, Vec2* size) {
    const float minX = parent.x + parent.w * aMin.x, maxX = parent.x + parent.w * aMax.x;
    const float minY = parent.y + parent.h * aMin.y, maxY = parent.y + parent.h * aMax.y;
    const Vec2 s{maxX - minX + sizeDelta.x, maxY - minY + sizeDelta.y};
    // The pivot sits at its own share of the anchor area, moved by the anchored position.
    const Vec2 p{minX + (maxX - minX) * pivot.x + anchoredPosition.x, minY + (maxY - minY) * pivot.y + anchoredPosition.y};
    if (pivotInParent) *pivotInParent = p;
    if (size) *size = s;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* t = transform();
    if (!t || !t->parent()) return nullptr;
    return t->parent()->gameObject()->getComponent<RectTransform>();
}

Rect RectTransform::rect() const {
    if (isRoot_) return rootRect_;
    return shape().rect;
}

const RectTransform::Shape& RectTransform::shape() const {
    // Each layout, hit test and size asks for the parents' rectangles, each of
    // them worked out from its own parents: kept, the same numbers as worked
    // out again. After a change anywhere (a tween's size, a bubble given a new
    // parent) each rectangle looks once at its own inputs and its parent's.
    const uint64_t now = shapeStamp();
    if (shapeStamp_ == now) return shape_;
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    const uint64_t pv = p ? p->shapeVersion_ : 0;
    if (ownChanged_ || pv != parentVersion_) {
        Vec2 ref, size;
        layout(pr, anchorMin_, anchorMax_, pivot_, {}, sizeDelta_, &ref, &size);
        const Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        if (!sameBits(r, shape_.rect) || !sameBits(ref, shape_.reference)) shapeVersion_ = ++versionCounter_;
        shape_ = {r, ref};
        parentVersion_ = pv;
        ownChanged_ = false;
    }
    shapeStamp_ = now;
    return shape_;
}

void RectTransform::setRootRect(const Rect& r) {
    // The canvas sets it before each layout: only a new rectangle changes the layout.
    if (isRoot_ && sameBits(r, rootRect_)) return;
    rootRect_ = r;
    isRoot_ = true;
    shapeVersion_ = ++versionCounter_;
    ++shapeCounter_;
}

void RectTransform::syncFromTransform() const {
    if (isRoot_ || !hasWritten_ || !transform()) return;
    const Vec2 now = transform()->localPosition();
    if (now != written_) {
        anchoredPosition_ = now - anchorReference();
        written_ = now;
        layoutVersion_ = 0;  // the next layout writes the position made from it
    }
}

Vec2 RectTransform::anchoredPosition() const {
    syncFromTransform();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    syncFromTransform();
    anchoredPosition_ = p;
    layoutVersion_ = 0;
    if (hasWritten_) applyLayout();
}

void RectTransform::setSize(Vec2 size) {
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    sizeDelta_ = {size.x - pr.w * (anchorMax_.x - anchorMin_.x), size.y - pr.h * (anchorMax_.y - anchorMin_.y)};
    shapeChanged();
}

void RectTransform::applyLayout() {
    if (isRoot_ || !transform()) return;
    // Nothing it is made from has changed since it was last written, and the
    // Transform still holds it: it would be written again as it stands (and
    // the Transforms below keep their kept world matrices).
    const Vec2 ref = anchorReference();
    if (hasWritten_ && layoutVersion_ == shapeVersion_ && sameBits(transform()->localPosition(), written_)) return;
    syncFromTransform();
    const Vec2 pos = ref + anchoredPosition_;
    transform()->setLocalPosition(pos);
    written_ = pos;
    hasWritten_ = true;
    layoutVersion_ = shapeVersion_;
}

void RectTransform::applyLayoutUpwards() {
    if (RectTransform* p = parentRect()) p->applyLayoutUpwards();
    applyLayout();
}

Affine2 RectTransform::localToScreen() const { return transform()->localToWorldMatrix(); }

Vec2 RectTransform::screenToLocal(Vec2 screen) const { return localToScreen().inverse().apply(screen); }

void RectTransform::screenCorners(Vec2 out[4]) const {
    const Rect r = rect();
    const Affine2 m = localToScreen();
    out[0] = m.apply({r.x, r.y});
    out[1] = m.apply({r.x + r.w, r.y});
    out[2] = m.apply({r.x + r.w, r.y + r.h});
    out[3] = m.apply({r.x, r.y + r.h});
}

Rect RectTransform::screenBounds() const {
    Vec2 c[4];
    screenCorners(c);
    return Rect::around(c, 4);
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    const Affine2 m = localToScreen();
    if (std::fabs(m.determinant()) < 1e-12f) return false;  // scaled to nothing
    return rect().contains(m.inverse().apply(screen));
}

}  // namespace hp
