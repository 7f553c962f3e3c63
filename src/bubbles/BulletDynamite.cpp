/*
 * Reuses the bomb's landing code; setup widens the range to 2 and turns off the busy guard around
 * the blast.
 */
#include "bubbles/BulletDynamite.h"

#include "common/BulletSoundNames.h"

namespace hp {

void BulletDynamite::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BulletBomb::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Dynamite);
    range = 2;
    holdsBusy_ = false;
}

void BulletDynamite::PlayExplosionSound() {
    if (IField* ctl = Field()) ctl->PlaySound(BulletSfx::Dynamite);
}

}  // namespace hp
