#pragma once
// What the board controller and the bubbles ask of the cannon: where cannon
// balls are parented and shots start, the end of a shot, the completion of a
// scroll and the recolouring of the current ball. The cannon implements it
// and installs itself on the board controller (BubbleController::SetCannon).
namespace hp {

class Transform;

class ICannonHooks {
public:
    virtual ~ICannonHooks() = default;

    // Where newly loaded balls appear (their parent on the cannon).
    virtual Transform* Storage() = 0;
    // The muzzle: where the current ball sits and shots start.
    virtual Transform* BulletBase() = 0;
    // The cannon itself: parent and frame of the end-of-level ball show.
    virtual Transform* CannonTransform() = 0;

    // The shot has come to rest or finished its effect: recolour the warp
    // bubbles, then reset the shot. May be called several times in one turn.
    virtual void myResetShot() = 0;
    // Restart the shot-reset sequence (without the warp recolouring).
    virtual void ResetShot(float delay) = 0;
    // A scroll of the field ended (also completes a launch).
    virtual void OnMovingDone() = 0;
    // Recolour the current ball if its colour can no longer be placed.
    virtual void FixColorCanShoot() = 0;
    // The field moved: re-place the guide lines and the current ball.
    virtual void updateGuideLineAndStoreBallPos() = 0;
    // Raised while the field scrolls; the end-of-turn check waits for it.
    virtual void SetWaitCamMoving(bool waiting) = 0;
};

}  // namespace hp
