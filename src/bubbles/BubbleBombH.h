#pragma once
// The bomb bubble (BombH, and BombH3 with a wider blast): set off by a fired
// ball landing beside it or by a blast, a row clear or a blade reaching it, it
// marks the cells of its blast, trembles for 0.12 s and blasts every bubble
// within `range` cells, setting off the power bubbles among them (chains).
// The board stays busy from the tremble to the blast. Set off, it no longer
// counts as hanging, so it gives no score.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleBombH : public BaseBubble {
public:
    // Blast radius in cells: 1 for BombH, 2 for BombH3 (its template).
    int range = 1;

    // The tremble before the blast: one shake's length, its strength (a share
    // of the picture's scale) and how many times it goes back and forth.
    static constexpr float kShakeTime = 0.02f;
    static constexpr float kShakeStrength = 0.18f;
    static constexpr int kShakeRepeats = 6;

    // The templates "BombH" (range 1) and "BombH3" (range 2).
    static GameObject* MakeTemplate(BubbleType type);

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
    void OnExplodeEffect() override;
    void activeExplode(std::function<void()> act = {}) override;

private:
    // The highlight of every cell of the blast, and the tremble; `blast` runs after it.
    void arm(std::function<void()> blast);
};

}  // namespace hp
