/*
 * Turns pointer events into cannon calls. Each aiming handler converts the event position with
 * PixelFrame and acts only while Running() holds; press, release and click share firedThisPress_,
 * so a shot at release blocks the click after it. Enter and exit only set the cannon's IsOnRange.
 */
#include "shooter/TouchPad.h"

#include "platform/ui/Image.h"
#include "common/Global.h"
#include "shooter/CannonController.h"
#include "shooter/PixelFrame.h"

namespace hp {

void TouchPad::awake() {
    Instance = this;
    // A hook assigned before awake is kept; otherwise the pad drives its own two images.
    if (!actForMonkeyAnim) actForMonkeyAnim = [this](bool touchable) { MonkeyControls(touchable); };
}

void TouchPad::onDestroy() {
    // Leaves Instance alone if another pad has taken it over since.
    if (Instance == this) Instance = nullptr;
}

CannonController* TouchPad::Cannon() const { return cannon ? cannon : CannonController::Instance; }

bool TouchPad::Running() const {
    const CannonController* c = Cannon();
    return c && c->IsLevelRunning();
}

void TouchPad::MonkeyControls(bool touchable) {
    if (!Global::turnOnAnimMonkeyPowerBall) return;
    if (imgButtonBagOfMonkey) imgButtonBagOfMonkey->raycastTarget = touchable;
    // Both the image and the check must be set, since calling an empty std::function throws.
    if (imgPowerBallOfMonkey && isFullPowerBallOfMonkey && isFullPowerBallOfMonkey())
        imgPowerBallOfMonkey->raycastTarget = touchable;
}

void TouchPad::onPointerDown(PointerEventData& e) {
    isDragging = true;
    firedThisPress_ = false;
    if (Running()) Cannon()->Rotate(PixelFrame::ScreenPosToPixel(e.position), true);
}

void TouchPad::onDrag(PointerEventData& e) {
    if (Running()) {
        Cannon()->Rotate(PixelFrame::ScreenPosToPixel(e.position), true);
        if (actForMonkeyAnim) actForMonkeyAnim(false);
    }
    isDragging = true;
}

void TouchPad::onPointerUp(PointerEventData& e) {
    if (Running()) {
        const Vec2 p = PixelFrame::ScreenPosToPixel(e.position);
        Cannon()->Rotate(p, true);
        // Only a Shoot that returns true marks the press as used; after a refused one,
        // onPointerClick tries again.
        if (Cannon()->Shoot(p, true)) firedThisPress_ = true;
    }
    isDragging = false;
    if (actForMonkeyAnim) actForMonkeyAnim(true);
}

void TouchPad::onPointerClick(PointerEventData& e) {
    if (firedThisPress_ || !Running()) return;
    const Vec2 p = PixelFrame::ScreenPosToPixel(e.position);
    Cannon()->Rotate(p, true);
    if (Cannon()->Shoot(p, true)) firedThisPress_ = true;
}

void TouchPad::onPointerEnter(PointerEventData&) {
    if (CannonController* c = Cannon()) c->IsOnRange = true;
}

void TouchPad::onPointerExit(PointerEventData&) {
    if (CannonController* c = Cannon()) c->IsOnRange = false;
}

}  // namespace hp
