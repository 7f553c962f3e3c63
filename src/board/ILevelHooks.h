#pragma once
// What the board controller and the bubbles ask of the level flow and its
// rules record: the counts of the level (starting bubbles, targets, balls),
// the score, whether the level runs, the background and the big effects.
// The level controller implements it and installs itself on the board
// controller (BubbleController::SetLevel).
#include <string_view>

#include "common/BubbleTypes.h"
#include "platform/Math.h"

namespace hp {

class ILevelHooks {
public:
    virtual ~ILevelHooks() = default;

    // The number of bubbles the level started with (the power bar's measure).
    virtual int totalBallInLevel() const = 0;
    virtual void setTotalBallInLevel(int count) = 0;
    // A target bubble appeared (+1) or was freed (-1).
    virtual void UpdateTargetBall(int delta) = 0;
    // A field bubble was destroyed: score it at the world position `pos`.
    virtual void GainBubbleScore(int bubbleCount, bool exploded, Vec2 pos, float delay) = 0;
    // Adds points at a world position (the end-of-level ball show).
    virtual void UpdateScore(Vec2 pos, int value, float delay) = 0;
    // Points of each ball left at a win.
    virtual int ScoreRemain() const = 0;
    // Changes the level's ball count.
    virtual void UpdateCurrentBall(int delta) = 0;
    // Three more balls (a plus-three bubble went off).
    virtual void plus3Ball() = 0;
    // The level accepts aiming and firing.
    virtual bool isGameRunning() const = 0;
    // The state of the rules record (Playing while the level runs).
    virtual GameState State() const = 0;
    // The level number being played.
    virtual int Level() const = 0;
    // The power bar is full: a power ball may be taken.
    virtual void SetAvailablePowerBall(bool available) = 0;

    // Darken (true) or brighten (false) the level background.
    virtual void ChangeBgBrightness(bool isDark) = 0;
    virtual void showConfettiEffect() = 0;
    // A praise text in a colour over the field.
    virtual void showTextEffect(std::string_view text, Color color) = 0;
};

}  // namespace hp
