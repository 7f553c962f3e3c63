#pragma once
// The dynamite: a bomb whose blast reaches two cells around the bubble it
// touched (the hexagonal area of radius 2, up to 19 bubbles), with its own
// sound. Like the bomb it pops at once and ends the turn on every path.
#include "bubbles/BulletBomb.h"

namespace hp {

class BulletDynamite : public BulletBomb {
public:
    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void PlayExplosionSound() override;
};

}  // namespace hp
