#pragma once
// The interfaces through which interface components receive pointer events.
// A component implements the ones it cares about; the canvas sends each event
// to the first object, from the one hit upwards through its parents, that has
// an active and enabled component implementing the interface (so a button
// inside a scroll view takes clicks, and the scroll view takes the drags).
#include "platform/ui/PointerEventData.h"

namespace hp {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    // Sent to the object that took the press, wherever the pointer is released.
    virtual void onPointerUp(PointerEventData& e) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    // Released over the object that took the press, without having dragged.
    virtual void onPointerClick(PointerEventData& e) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& e) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& e) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& e) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& e) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& e) = 0;
};

}  // namespace hp
