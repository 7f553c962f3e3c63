#pragma once
// The shooter at the bottom of the level screen. It owns the ball store (the
// current ball at the muzzle, the ball the character carries and, while a
// special bullet is inserted, one more at the storage spot), chooses the
// colour of every new ball, plays the hand-overs storage -> character ->
// muzzle, swaps the current and the carried ball, inserts special bullets,
// aims within its rotation limit and fires along its guide lines, and after
// each shot runs the timed end-of-turn check that keeps the next ball, or
// ends the level as lost or won.
//
// Overlaps are kept apart by flags, not locks: `isSwitching` (a load or swap
// runs), `isPending` (a launch is being completed), `isBallTweening` (the
// current ball is animated, so it is not pinned to the muzzle),
// `isPrepareBallDone` (the current ball may be fired), `shotIndex` /
// `checkShotIndex` (launches completed), `timeCounter` (seconds the check
// still waits) and `waitCamMoving` (the field scrolls). A shot is refused
// while a hand-over or a scroll runs.
//
// The board controller reaches the cannon through ICannonHooks; the level
// flow gives it `levelHooks` and the character.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/BubbleTypes.h"
#include "board/ICannonHooks.h"
#include "bubbles/BaseBubble.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "shooter/CannonCharacter.h"
#include "shooter/GuideWalk.h"

namespace hp {

class BubbleController;
class Canvas;
class GuideLinerController;
class ICannonLevelHooks;
class Transform;

class CannonController : public Component, public ICannonHooks {
public:
    // Radius of a fired ball's collider, in design pixels.
    static constexpr float kShotColliderRadius = 18;

    static inline CannonController* Instance = nullptr;

    // ---- scene values ----
    float rotationLimit = 75;        // degrees either side of straight up
    float guideStartPosOffset = 0.06f;  // world units from the muzzle to the lines' start
    Transform* bulletBase = nullptr;    // the muzzle
    Transform* storage = nullptr;       // where new balls appear
    Transform* barrel = nullptr;        // turned to Angle
    Canvas* canvasScore = nullptr;
    Canvas* frontStore = nullptr;

    // ---- state ----
    float borderX = 0;
    std::vector<BaseBubble*> storeBalls;
    std::array<GuideLinerController*, 3> guideLiners{};
    std::array<float, 3> guideLineAngles{};
    float shootingForce = 2.5f;
    int numBallsRemain = 0;
    int checkShotIndex = 0;
    int shotIndex = 0;
    int numStoreBalls = 2;
    int currentBallIndex = 0;
    CoHandle mCoResetShot;
    bool waitCamMoving = false;
    bool canShoot = true;
    bool isPlayingGame = false;
    std::string carryBallName;
    // SetUpGame has run: the level's ball counts are read from levelHooks.
    bool gameSetUp = false;
    bool isSwitching = false;
    bool isBallTweening = false;
    std::function<void()> onMovingDone;
    float ballJumpDuration = 0.3f;
    bool isPending = false;
    bool IsOnRange = true;
    float Angle = 0;  // degrees, 0 straight up, positive to the left
    bool IsPendingForcedDone = false;
    bool isPrepareBallDone = false;
    CoHandle coCheckWinLose;
    float timeCounter = 0;
    std::string nameCarryAnimBall;

    // ---- given by the level flow ----
    ICannonLevelHooks* levelHooks = nullptr;
    CannonCharacter character;
    // The field; BubbleController::Instance when not set.
    BubbleController* field = nullptr;

    // The carry name of a ball: its colour for a colour ball, the bullet's
    // name for a special bullet, "" for anything else.
    static std::string CarryName(BubbleType type, BubbleColor color);

    // ---- set-up by the level flow ----
    // A level (or its continuation after a save-me) starts: the ball counts come from levelHooks.
    void SetUpGame();
    // Measures the right wall, makes the three guide lines and enables the bottom bar.
    void SetUpStats();
    // Tops the store up and hands the next ball to the muzzle.
    void PrepareBall();
    void setStoreToFront();
    void checkPrepareWhenPlus3Ball() { PrepareBall(); }
    void updateInfoGameWhenPlus3Ball();
    void HideOnWin();
    // The last target was freed: wait for everything to settle, clear the rest, win.
    void waitBallEffectWhenNoMoreTarget();

    // ---- the player's requests ----
    // Swaps the current ball with the carried one (a tap on the cannon).
    void SwitchBall();
    // Inserts a special bullet as the current ball; firing it costs no ball.
    void SwitchToSpecialBall(BubbleType type);
    // Aims at `pos` (the pixel frame when inPixel, else world) and fires if
    // allowed; true when a shot left.
    bool Shoot(Vec2 pos, bool inPixel);

    // ---- aiming ----
    void Rotate(Vec2 pos, bool inPixel);
    void Rotate(float angle);
    float GetRotationLimit(float a) const;
    // The aim angle from the cannon to `pos` (pixel frame when inPixel, else world).
    float AngleTo(Vec2 pos, bool inPixel) const;
    void ResetGuideLiners();
    void setActiveGuilines(bool flag);
    void setActiveMainGuiline();
    void updateGuideLinePos();
    // The main guide line's walk for an aim `angle` (clamped like a turn),
    // without drawing or turning anything: what a shot at that angle would meet.
    GuideWalk::Result PreviewShot(float angle) const;
    // The direction of projectile / guide line i, degrees counter-clockwise from +x.
    float LineAngle(int i) const { return guideLineAngles[size_t(i)] + Angle + 90.0f; }

    // ---- queries ----
    bool IsAvailable() const { return !isSwitching && !isPending; }
    // A shot may be fired now: a ball is loaded and ready, the last shot and its
    // turn are over (nothing flying, no timer, no end-of-turn check, no reset
    // running), the view is still and the field is settled and not empty.
    bool ReadyToFire() const;
    BaseBubble* GetBubble(int index) const;
    BaseBubble* CurrentBall() const { return GetBubble(currentBallIndex); }
    BubbleColor getCurrentBubbleColor() const;
    void setTimeCounter() { timeCounter = 1; }
    int carryBallIndex() const { return storeBalls.size() >= 2 ? 1 : 0; }
    int pendingBallIndex() const { return int(storeBalls.size()) - 1; }
    // The level accepts aiming and firing (the level flow says so).
    bool IsLevelRunning() const;
    // A fired ball is still in the air.
    bool HasBallInFlight() const;

    // ---- ICannonHooks ----
    Transform* Storage() override;
    Transform* BulletBase() override;
    Transform* CannonTransform() override;
    void myResetShot() override;
    void ResetShot(float delay = 0) override;
    void OnMovingDone() override;
    void FixColorCanShoot() override;
    void updateGuideLineAndStoreBallPos() override;
    void SetWaitCamMoving(bool waiting) override { waitCamMoving = waiting; }

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    BubbleController* Field() const;
    GameState State() const;
    BubbleColor ChooseNewBallColor();
    BaseBubble* SpawnBallAtStorage(BubbleType type, BubbleColor color);
    void CharacterToCannon();
    void OnCurrentBallArrived();
    void StorageToCharacter();
    void FixBallColor();
    void PlayAnim(const std::string& name, bool loop, float delay = 0);
    void PlaySound(std::string_view sfx);
    void EnablePowerBar(bool on);
    GuideLinerController* MakeGuideLine();
    void ReleaseGuideLines();
    Vec2 MuzzlePosition() const;
    // Where the loaded ball is drawn: the cannon's own place. The level screen may keep the muzzle with the camera
    // while the cannon stands in the world (the fly-in); once the cannon joins the camera the two are the same.
    Vec2 SeatPosition() const;
    Co coResetShot();
    Co waitCheckCheckWinLose();
    Co coWaitNoMoreTarget();

    struct Flight {
        BaseBubble::Ref ball;
        float launchedAt;
    };
    std::vector<Flight> inFlight_;
};

}  // namespace hp
