#pragma once
// InteractiveUI is the touch behaviour shared by every button of the game. A
// press runs `onFingerDown`, its release `onFingerUp`; a release over the
// button is a click (`onPress`) unless the finger has moved
// `maxClickThreshold` pixels or more on an axis since the press, so a finger
// that scrolls a list does not press the button it started on. A press that
// moves beyond `maxDragThreshold` looks released at once, and from then on
// its drags go to `draggableRoot` (the scroll view holding the button; when
// none is set, the nearest scroll view above it). A one-time button
// (`isOneTimeInteractable`) clicks once until `ResetTap()`.
//
// The button ignores the pointer while it or a CanvasGroup above it is not
// interactable (a popup on its way out), and while Global::BlockingLayer is
// above 0 unless the button's `layer` is that layer.
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace hp {

class ScrollView;

class InteractiveUI : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public BeginDragHandler,
                      public DragHandler,
                      public EndDragHandler {
public:
    UiEvent<> onPress;
    UiEvent<> onFingerDown;
    UiEvent<> onFingerUp;
    bool isOneTimeInteractable = false;
    bool IsTapped = false;
    int layer = 0;

    float maxClickThresholdX = 13;
    float maxClickThresholdY = 13;
    float maxDragThresholdX = 30;
    float maxDragThresholdY = 50;
    bool isDragged = false;
    bool currentDragFinished = false;
    float dragX = 0;
    float dragY = 0;
    ScrollView* draggableRoot = nullptr;
    std::function<void(PointerEventData&)> rootOnBeginDrag;
    std::function<void(PointerEventData&)> rootOnEndDrag;

    void ResetTap() { IsTapped = false; }
    // The finger is down on the button (and has not moved beyond the drag threshold).
    bool isHeld() const { return held_; }
    // The pointer reaches the button now.
    bool canReact() const;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onDisable() override;

    // The click: runs onPress unless tapped already (one-time) or dragged.
    void click();

private:
    ScrollView* dragRoot();
    bool releasedOver(const PointerEventData& e) const;
    void release();

    bool pressing_ = false;
    bool held_ = false;
};

}  // namespace hp
