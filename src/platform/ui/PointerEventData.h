#pragma once
// What a pointer event tells the interface object that receives it: which
// pointer, where it is and where it was pressed (design pixels, origin
// bottom-left), how far it moved since the last event, and the objects the
// event system has bound to this press.
#include "platform/Math.h"

namespace hp {

class GameObject;
class Canvas;
class RectTransform;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{};        // design pixels
    Vec2 delta{};           // movement since the previous event of this pointer
    Vec2 pressPosition{};   // where the press began
    bool dragging = false;  // moved beyond the canvas's drag threshold during this press
    bool eligibleForClick = false;
    GameObject* pointerPress = nullptr;     // the object that took the press (down or click handler)
    GameObject* rawPointerPress = nullptr;  // the front object hit at the press
    GameObject* pointerDrag = nullptr;      // the object receiving the drag
    GameObject* pointerCurrentRaycast = nullptr;  // the front object under the pointer now
    Canvas* canvas = nullptr;

    // The pointer position in the local frame of `rt` (origin at its pivot).
    Vec2 localPosition(const RectTransform& rt) const;
    Vec2 localPressPosition(const RectTransform& rt) const;
};

}  // namespace hp
