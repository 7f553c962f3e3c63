#pragma once
// What the special-ball slots and the power-ball controls ask of the level:
// whether the cannon is busy with a hand-over or a shot, whether a ball may
// be shot now, putting a special bullet into the cannon, counting a special
// ball granted in the level, the level number and score for the ad report,
// and the level screen's notices. The level flow implements it.
#include <string>

#include "common/BubbleTypes.h"

namespace hp {

class ISpecialBulletHost {
public:
    virtual ~ISpecialBulletHost() = default;

    // A hand-over or a launch runs: a slot tap only pulses.
    virtual bool IsCannonBusy() const = 0;
    // The level is being played and balls are left.
    virtual bool CanShootNow() const = 0;
    // Puts a bullet of `type` into the cannon as the current ball; false when it could not.
    virtual bool LoadSpecialBall(BubbleType type) = 0;
    // One more special ball granted in this level.
    virtual void CountSpecialBall() = 0;
    virtual int LevelNumber() const = 0;
    virtual int Score() const = 0;
    virtual void ShowToast(const std::string& text) = 0;
    virtual void HideNoInternet() = 0;
    // The power bar starts over (its count of destroyed bubbles back to 0).
    virtual void RestartPowerBar() {}
};

}  // namespace hp
