#pragma once
// The triple bomb: one ball in the cannon, three bombs in the air. The cannon
// fires it as three projectiles, at the aim and 25 degrees either side (where
// its three guide lines point); each lands on its own as a bomb.
#include "bubbles/BulletBomb.h"

namespace hp {

class BulletBomb3 : public BulletBomb {
public:
    static constexpr int kQuantity = 3;
    static constexpr float kAngleGap = 25;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void PlayExplosionSound() override;
};

}  // namespace hp
