#pragma once
// The lightning bullet: a flash runs along the row of the bubble it touched
// and clears the whole row (row 0 when it reaches the ceiling). The bubbles of
// the row go through the board's row removal, so each kind reacts in its own
// way; the bubble it touched is destroyed first and only once. It pops at
// once and ends the turn.
#include "bubbles/BaseBubble.h"

namespace hp {

class LightBullet : public BaseBubble {
public:
    static constexpr std::string_view kFlash = "LightningEffect";

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnTargetCollision(BaseBubble* hitTarget) override;
    // The base pop effects, then the thunder.
    void OnExplodeEffect() override;
};

}  // namespace hp
