#pragma once
// The root of a screen's interface: lays out, draws and routes the pointer to
// the interface objects below it.
//
// A canvas sits on a root object (it adds the RectTransform). Its rectangle
// covers the screen: the design frame of 720 x 1280 pixels unless
// `setScreenSize` says otherwise, divided by the scale factor, so that with
// `ScaleMode::ScaleWithScreenSize` a layout made for `referenceResolution`
// keeps its proportions on any screen (`matchWidthOrHeight` 0 follows the
// width, 1 the height). The object's transform carries the scale, so the
// world frame of everything below the canvas is design pixels.
//
// Drawing: an engine overlay (order = sortOrder) after the world; nested
// canvases are drawn by the outermost one, in hierarchy order.
//
// Pointer routing: the canvas is an input listener in front of the world
// (priority kInputPriority + sortOrder). A press on any raycast target below it
// is swallowed, and so are that pointer's moves and release; a press on nothing
// goes on to the listeners behind (the world's touch pad). Down, up, click,
// begin drag, drag, end drag, enter and exit go to the PointerHandlers
// interfaces (see PointerHandlers.h). A press that moves `dragThreshold` design
// pixels or more is a drag and no longer a click.
#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/ObjRef.h"
#include "platform/ui/PointerEventData.h"

namespace hp {

class RectTransform;
class Renderer;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    static constexpr int kInputPriority = 100;

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;  // 0: width, 1: height, between: blended (logarithmically)
    float scaleFactor = 1;         // ConstantPixelSize only
    float dragThreshold = 10;      // design pixels

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order);

    // The size of the screen area in design pixels (default: the design frame).
    void setScreenSize(Vec2 size) { screenSize_ = size; hasScreenSize_ = true; }
    Vec2 screenSize() const;
    // Design pixels per canvas unit, as of the last layout.
    float scale() const { return scale_; }
    RectTransform* rectTransform() const;

    // Lays out every object below (done before each draw and pointer event, and
    // in lateUpdate); call after building a screen to read positions at once.
    void updateLayout();

    // Objects with a raycast target under a design-pixel point, front first.
    std::vector<GameObject*> raycastAll(Vec2 screenPos);
    // The same over every canvas, front canvas first.
    static std::vector<GameObject*> raycastAllCanvases(Vec2 screenPos);
    static const std::vector<Canvas*>& all();
    // The outermost canvas above `obj` (itself included), or null.
    static Canvas* rootCanvasOf(const GameObject* obj);
    bool isRootCanvas() const;

    // Handles one input event as the listener would; true when swallowed.
    bool handleEvent(const InputEvent& e);
    // A pointer of this canvas is pressed and bound to an object.
    bool isPointerCaptured(int pointerId) const;
    // The back key went down this frame (Escape on desktop).
    static bool backKeyPressed();

    void draw(Renderer& r);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate(float dt) override;
    void onDestroy() override;
    ~Canvas() override;

private:
    struct PointerState {
        bool pressed = false;
        bool captured = false;
        Vec2 position{}, pressPosition{};
        ObjRef rawPress, press, clickTarget, dragTarget, upTarget;
        bool dragging = false;
        bool eligibleForClick = false;
        std::vector<ObjRef> hovered;  // the enter chain, innermost first
    };

    void updateHover(PointerState& st, PointerEventData& data, GameObject* current);
    PointerEventData makeData(const PointerState& st, int id, Vec2 pos, Vec2 delta, GameObject* current);
    void registerHooks();
    void unregisterHooks();

    int sortOrder_ = 0;
    Vec2 screenSize_{};
    bool hasScreenSize_ = false;
    float scale_ = 1;
    int overlayId_ = -1;
    int listenerId_ = -1;
    std::map<int, PointerState> pointers_;
};

}  // namespace hp
