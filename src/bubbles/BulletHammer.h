#pragma once
// The hammer bullet: where it lands the hammer blow plays over the bubble it
// touched, and 0.7 s later that bubble and every bubble within two cells are
// knocked off the field as falling copies, thrown away from the hammer with
// `power` (the kinds in the blow react as they do to any group removal: power
// bubbles are set off, ice layers break). The hammer hides at the landing
// and pops after the blow; on a ceiling landing it pops at once. The turn
// ends at the landing; the board stays busy until the blow has landed.
#include "bubbles/BaseBubble.h"

namespace hp {

class BulletHammer : public BaseBubble {
public:
    int range = 2;
    // Seconds from the landing to the blow.
    float effectDelay = 0.7f;
    // The throw given to the knocked-off bubbles.
    float power = 1.2f;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnTargetCollision(BaseBubble* hitTarget) override;

private:
    void Blow(BaseBubble::Ref target, Vec2 cell);
};

}  // namespace hp
