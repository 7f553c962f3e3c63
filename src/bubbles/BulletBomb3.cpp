/*
 * Sets the ball up as a bomb first and then overrides type, shot count and angle gap; the landing
 * code is inherited.
 */
#include "bubbles/BulletBomb3.h"

#include "common/BulletSoundNames.h"

namespace hp {

void BulletBomb3::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BulletBomb::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Bomb3);
    quantity = kQuantity;
    AngleGap = kAngleGap;
}

void BulletBomb3::PlayExplosionSound() {
    if (IField* ctl = Field()) ctl->PlaySound(BulletSfx::TriBomb);
}

}  // namespace hp
