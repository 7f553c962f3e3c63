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
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    Vec2 size;
    layout(pr, anchorMin_, anchorMax_, pivot_, {}, sizeDelta_, nullptr, &size);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    Vec2 ref;
    layout(pr, anchorMin_, anchorMax_, pivot_, {}, sizeDelta_, &ref, nullptr);
    return ref;
}

void RectTransform::syncFromTransform() const {
    if (isRoot_ || !hasWritten_ || !transform()) return;
    const Vec2 now = transform()->localPosition();
    if (now != written_) {
        anchoredPosition_ = now - anchorReference();
        written_ = now;
    }
}

Vec2 RectTransform::anchoredPosition() const {
    syncFromTransform();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    syncFromTransform();
    anchoredPosition_ = p;
    if (hasWritten_) applyLayout();
}

void RectTransform::setSize(Vec2 size) {
    const RectTransform* p = parentRect();
    const Rect pr = p ? p->rect() : Rect{};
    sizeDelta_ = {size.x - pr.w * (anchorMax_.x - anchorMin_.x), size.y - pr.h * (anchorMax_.y - anchorMin_.y)};
}

void RectTransform::applyLayout() {
    if (isRoot_ || !transform()) return;
    syncFromTransform();
    const Vec2 pos = anchorReference() + anchoredPosition_;
    transform()->setLocalPosition(pos);
    written_ = pos;
    hasWritten_ = true;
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
