#pragma once
// The bomb bullet: where it lands it blows up the bubble it touched and every
// bubble within `range` cells (the six neighbours), each through the board's
// group removal, so a power bubble in the blast is set off and an ice layer
// breaks as the kind itself decides. It never hangs: it pops at once, and
// the turn ends on every path, also on a ceiling landing (where it only pops).
// The triple bomb and the dynamite are bombs with other counts and sounds.
#include "bubbles/BaseBubble.h"

namespace hp {

class BulletBomb : public BaseBubble {
public:
    // Cells around the hit bubble that the blast reaches.
    int range = 1;

    static constexpr std::string_view kExplosion = "ExplosionFireballFire";

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnTargetCollision(BaseBubble* hitTarget) override;
    virtual void PlayExplosionSound();

protected:
    // Whether the blast holds the board's busy counter while it runs.
    bool holdsBusy_ = true;
};

}  // namespace hp
