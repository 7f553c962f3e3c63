#pragma once
// The lightning bubble: set off by a fired ball landing beside it or by a
// blast or blade reaching it, it trembles for 0.5 s and then clears its whole
// row with a flash of lightning across the field. The board stays busy from
// the start of the tremble. Set off, it no longer counts as hanging, so it
// gives no score.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleLightning : public BaseBubble {
public:
    // The tremble: one shake's length, its strength (a share of the picture's
    // scale) and how many times it goes back and forth (0.5 s in all).
    static constexpr float kShakeTime = 0.05f;
    static constexpr float kShakeStrength = 0.22f;
    static constexpr int kShakeRepeats = 10;
    // Pool name of the flash across the row.
    static constexpr std::string_view kEffect = "LightningEffect";
    // Seconds the flash lasts.
    static constexpr float kEffectTime = 0.45f;

    // The flash's template: a bolt as wide as the field.
    static GameObject* MakeEffectTemplate();

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
    void OnExplodeEffect() override;
    void activeExplode(std::function<void()> act = {}) override;

private:
    void strike(bool fromShot);
};

}  // namespace hp
