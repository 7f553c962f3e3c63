#pragma once
// The fire bubble: set off by a fired ball landing beside it or by a blast,
// a row clear or another blade reaching it, it sends a spinning blade
// straight up the field, one cell every 0.2 s, destroying what it meets and
// setting off the power bubbles on its way, until the blade is above the top
// of the visible field; then the fire bubble pops. On both paths its collider
// goes off and its cell is freed at once; the board stays busy while the
// blade flies.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleFire : public BaseBubble {
public:
    // Seconds the blade takes from one cell to the next.
    static constexpr float kStepTime = 0.2f;
    // The blade's spin, degrees per second.
    static constexpr float kSpinSpeed = 1600.0f;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
    void activeExplode(std::function<void()> act = {}) override;
    // One step of the blade from `currentCell`, the blade being at world height `py`.
    void DestroyUpper(Vec2 currentCell, float py);
    // The blade while it flies (null otherwise).
    GameObject* Shuriken() const;

private:
    void launchBlade();
    void endBlade();
    uint64_t bladeId_ = 0;
};

}  // namespace hp
