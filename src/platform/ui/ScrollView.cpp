/*
 * Moves a content rectangle under a viewport in response to the pointer, then lets it glide or
 * spring back. While a drag lasts, onDrag places the content from the points saved by onBeginDrag,
 * and lateUpdate only measures the speed; once the drag ends, lateUpdate uses that speed to carry
 * the content on. Both ask offsetFor how far a planned move would leave the content beyond its
 * ends, and both hand the result to setContentPosition, which holds disabled axes still and
 * reports the change.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hp {

void ScrollView::awake() {
    if (!gameObject()->getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

float ScrollView::smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Both sides are equal when the step has passed the target, from below or from above; landing
    // there also drops the speed, so the spring doesn't swing back.
    if ((target - current > 0.0f) == (out > target)) {  // never overshoot
        out = target;
        velocity = 0;
    }
    return out;
}

// The result keeps the sign of `over` and approaches `viewSize` without reaching it: a pull of 100
// in a view of 100 gives (1 - 1/1.55) * 100, about 35.5.
float ScrollView::rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

Rect ScrollView::viewRect() const {
    const RectTransform* rt = gameObject()->getComponent<RectTransform>();
    return rt ? rt->rect() : Rect{};
}

Rect ScrollView::contentBounds() const {
    if (!content) return {};
    // Brings the Transform up to date first, since the position below is read from it. The
    // rectangle's origin is the pivot, so scale grows it around that point; rotation is not taken
    // into account.
    content->applyLayout();
    const Vec2 p = content->transform()->localPosition();
    const Vec2 s = content->transform()->localScale();
    const Rect r = content->rect();
    return {p.x + r.x * s.x, p.y + r.y * s.y, r.w * s.x, r.h * s.y};
}

// The correction that brings the content back within its ends after a move by `delta`. With a view
// of 0..100, content at -120..80 gives 20, and content at 10..210 gives -10.
Vec2 ScrollView::offsetFor(Vec2 delta) const {
    Vec2 off{};
    if (movement == Movement::Unrestricted || !content) return off;
    const Rect v = viewRect();
    Rect b = contentBounds();
    b.x += delta.x;
    b.y += delta.y;
    const Vec2 pivot = content->pivot();
    auto axis = [](float cmin, float csize, float vmin, float vsize, float piv) {
        float cmax = cmin + csize;
        // Smaller content is padded to the view's size, split by the pivot, so just one resting
        // place gives 0: size 60 with pivot 1 in a view of 0..100 rests at 40..100.
        if (csize < vsize) {
            const float excess = vsize - csize;
            cmin -= excess * piv;
            cmax += excess * (1 - piv);
        }
        if (cmin > vmin) return vmin - cmin;
        if (cmax < vmin + vsize) return vmin + vsize - cmax;
        return 0.0f;
    };
    if (horizontal) off.x = axis(b.x, b.w, v.x, v.w, pivot.x);
    if (vertical) off.y = axis(b.y, b.h, v.y, v.h, pivot.y);
    return off;
}

Vec2 ScrollView::overshoot() { return offsetFor({}); }

void ScrollView::setContentPosition(Vec2 p) {
    if (!content) return;
    const Vec2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    content->setAnchoredPosition(p);
    content->applyLayout();
    // Invoked after the layout, so listeners find the content already in its new place; an
    // unchanged position returns earlier without an event.
    onValueChanged.invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() {
    const Rect v = viewRect(), b = contentBounds();
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        if (csize <= vsize) return 0.0f;
        return clampf((vmin - cmin) / (csize - vsize), 0, 1);
    };
    return {axis(b.x, b.w, v.x, v.w), axis(b.y, b.h, v.y, v.h)};
}

void ScrollView::setNormalizedPosition(Vec2 n) {
    if (!content) return;
    const Rect v = viewRect(), b = contentBounds();
    Vec2 p = content->anchoredPosition();
    // The wanted lower edge minus the present one is the distance to move: content 300 wide in a
    // view 0..100 at n = 0.25 gets its left edge at -50. An axis whose content fits is left alone.
    if (b.w > v.w) p.x += (v.x - (b.w - v.w) * clampf(n.x, 0, 1)) - b.x;
    if (b.h > v.h) p.y += (v.y - (b.h - v.h) * clampf(n.y, 0, 1)) - b.y;
    velocity_ = {};
    setContentPosition(p);
}

void ScrollView::onPointerDown(PointerEventData&) { velocity_ = {}; }

void ScrollView::onBeginDrag(PointerEventData& e) {
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!content || !rt) return;
    dragging_ = true;
    velocity_ = {};
    cursorStart_ = rt->screenToLocal(e.position);
    contentStart_ = content->anchoredPosition();
}

void ScrollView::onDrag(PointerEventData& e) {
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!dragging_ || !content || !rt) return;
    const Vec2 cursor = rt->screenToLocal(e.position);
    // Measured from the start of the drag rather than the last event, so the resistance applied
    // below doesn't build up from one event to the next.
    Vec2 pos = contentStart_ + (cursor - cursorStart_);
    const Vec2 cur = content->anchoredPosition();
    if (!horizontal) pos.x = cur.x;
    if (!vertical) pos.y = cur.y;
    // The bounds are those of the present position, hence the move relative to `cur`. Adding `off`
    // stops the content at its end; Elastic then lets part of the pull through again.
    const Vec2 off = offsetFor(pos - cur);
    pos += off;
    if (movement == Movement::Elastic) {
        const Rect v = viewRect();
        if (off.x != 0) pos.x -= rubberDelta(off.x, v.w);
        if (off.y != 0) pos.y -= rubberDelta(off.y, v.h);
    }
    setContentPosition(pos);
}

void ScrollView::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::lateUpdate(float dt) {
    // A zero step must not reach the division by `dt` below.
    if (!content || dt <= 0) return;
    const Vec2 off = offsetFor({});
    Vec2 pos = content->anchoredPosition();
    if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            const float o = axis == 0 ? off.x : off.y;
            if (movement == Movement::Elastic && o != 0) {
                p = smoothDamp(p, p + o, vel, elasticity, dt);
                if (std::fabs(vel) < 1) vel = 0;
                if (std::fabs(o) < 0.01f) p += o;  // close enough: rest exactly at the end
            } else if (inertia) {
                // The power makes the decay independent of the frame rate: at 0.135 a speed of
                // 1000 is 135 after one second, however many steps that took.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                p += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movement == Movement::Clamped) {
            const Vec2 cur = content->anchoredPosition();
            const Vec2 o = offsetFor(pos - cur);
            pos += o;
            if (o.x != 0) velocity_.x = 0;
            if (o.y != 0) velocity_.y = 0;
        }
        setContentPosition(pos);
    }
    if (dragging_ && inertia) {
        const Vec2 now = content->anchoredPosition();
        // Without a previous position the speed counts as 0, not as a jump from the origin. The
        // blend smooths uneven frames; steps of 0.1 s or longer take the new speed whole.
        const Vec2 v = hasPrev_ ? (now - prevPosition_) / dt : Vec2{};
        velocity_ = Vec2::lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    prevPosition_ = content->anchoredPosition();
    hasPrev_ = true;
}

}  // namespace hp
