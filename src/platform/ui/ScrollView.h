#pragma once
// A scrolling area: its object is the viewport (clipped by a RectMask, hit by
// a transparent Image), `content` a child RectTransform that the finger drags.
// On release the content glides on (inertia: the speed falls by
// `decelerationRate` per second and stops below 1 unit/s); at the ends it
// either stops hard (Clamped), or can be pulled past them and springs back
// (Elastic, in about `elasticity` seconds), or is free (Unrestricted).
// A content smaller than the viewport rests at its pivot's side.
//
// Buttons inside keep their clicks: a press becomes a scroll only after it has
// moved the canvas's drag threshold, and then it is no longer a click.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace hp {

class RectTransform;

class ScrollView : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    Movement movement = Movement::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    UiEvent<Vec2> onValueChanged;     // normalized position

    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 = bottom / left end, 1 = top / right end of the scroll range.
    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    // How far the content is beyond its ends now (0 when within).
    Vec2 overshoot();

    void awake() override;
    void lateUpdate(float dt) override;

    void onPointerDown(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;

    // Unity-style critically damped spring step (also used for the elastic return).
    static float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
    // How far a pull of `overStretch` beyond the end moves the content in a view of `viewSize`.
    static float rubberDelta(float overStretch, float viewSize);

private:
    Rect viewRect() const;
    Rect contentBounds() const;  // in the viewport's frame
    Vec2 offsetFor(Vec2 delta) const;
    void setContentPosition(Vec2 p);

    bool dragging_ = false;
    Vec2 velocity_{};
    Vec2 cursorStart_{}, contentStart_{};
    Vec2 prevPosition_{};
    bool hasPrev_ = false;
};

}  // namespace hp
