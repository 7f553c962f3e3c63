#pragma once
// What the cannon asks of the level flow and the level screen: whether the
// level runs and balls are left, the level's ball counts and state (from its
// rules record), changes of the ball count, the end of the
// level, the count of special bullets fired, the bottom bar and the sounds.
// The level controller implements it and gives it to the cannon
// (CannonController::levelHooks).
#include <string_view>

#include "common/BubbleTypes.h"

namespace hp {

class ICannonLevelHooks {
public:
    virtual ~ICannonLevelHooks() = default;

    // The level accepts aiming and firing.
    virtual bool isGameRunning() const = 0;
    // The level is being played and balls are left to fire.
    virtual bool IsBallAvailable() const = 0;
    // The state of the level's rules record (Playing while the level runs).
    virtual GameState State() const = 0;
    // Balls not yet fired, the loaded ones included.
    virtual int BallsLeft() const = 0;
    // How many balls the cannon keeps loaded.
    virtual int BallsToLoad() const = 0;
    // Changes the level's ball count (Game.CurrentBallCount) and shows it.
    virtual void UpdateCurrentBall(int delta) = 0;
    // Ends the level; a second ending is ignored by the level flow.
    virtual void EndGame(GameState state) = 0;
    // A special bullet was fired.
    virtual void OnSpecialBulletFired() = 0;
    // Shows or hides the interactive layer of the bottom bar's controls.
    virtual void enablePowrerBar(bool enable) = 0;
};

// The names of the sounds the cannon plays.
namespace CannonSfx {
inline constexpr std::string_view BallShot = "SfxBallShot";
inline constexpr std::string_view PowerupShot = "SfxPowerupShot";
inline constexpr std::string_view SwitchBubble = "SfxSwitchBubble";
}  // namespace CannonSfx

}  // namespace hp
