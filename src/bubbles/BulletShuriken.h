#pragma once
// The wind spinner: it spins in flight and, where it lands, pops the bubble
// it touched and then cuts straight up through the four cells above it, one
// every 0.2 s, popping whatever stands there (power bubbles pop without being
// set off; empty cells are passed through), then pops itself. The turn ends
// at the landing; each step of the cut holds the board busy. A ceiling
// landing pops it at once. Its spin ends with it.
#include "bubbles/BaseBubble.h"
#include "platform/Tween.h"

namespace hp {

class SpriteRenderer;

class BulletShuriken : public BaseBubble {
public:
    // The spinning picture shown in flight (the ordinary Avatar is hidden meanwhile).
    SpriteRenderer* activeAvatar = nullptr;
    // Cells the cut reaches, the hit bubble's included.
    int affectLimit = 5;

    static constexpr float kSpinSpeed = 1600;  // degrees per second
    static constexpr float kStepTime = 0.2f;

    static GameObject* MakeTemplate();

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnShotEffect() override;
    void OnTargetCollision(BaseBubble* hitTarget) override;
    void RecycleSelf() override;
    // One step up from `currentCell`, after `affected` cells.
    void DestroyUpper(int affected, Vec2 currentCell);
    void SelfDestroy();

private:
    void StopSpin();
    Tween spin_;
};

}  // namespace hp
