#pragma once
// The touch area over the playing field: it turns the cannon while the finger
// is down or drags, fires when the finger is lifted inside the area, and
// cancels the shot when the finger is lifted after leaving it (the cannon
// turns but does not fire, and the bottom bar becomes usable). A press fires
// at most one shot: the click that follows a release which fired is ignored.
//
// It sits on an interface object with a raycast target (an Image) that covers
// the region in which aiming is allowed.
#include <functional>

#include "platform/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace hp {

class CannonController;
class Image;

class TouchPad : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public DragHandler {
public:
    static inline TouchPad* Instance = nullptr;

    bool isDragging = false;
    // Controls of the optional power-ball character, made touchable only while no finger drags.
    Image* imgButtonBagOfMonkey = nullptr;
    Image* imgPowerBallOfMonkey = nullptr;
    // Whether the level screen's power ball is full (the second control is then touchable too).
    std::function<bool()> isFullPowerBallOfMonkey;
    // Called with false while dragging and with true when the finger is lifted.
    std::function<void(bool)> actForMonkeyAnim;
    // The cannon; CannonController::Instance when not set.
    CannonController* cannon = nullptr;

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

    void awake() override;
    void onDestroy() override;

private:
    CannonController* Cannon() const;
    bool Running() const;
    void MonkeyControls(bool touchable);

    bool firedThisPress_ = false;
};

}  // namespace hp
