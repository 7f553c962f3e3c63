/*
 * Destroys the flower first, then, for a ball of type Color, the ball and the bubbles sharing its
 * colour, and resets the shot in either case.
 */
#include "bubbles/BubbleRainbowFlower.h"

#include "board/ICannonHooks.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"

namespace hp {

void BubbleRainbowFlower::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::RainbowFlower);
}

void BubbleRainbowFlower::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || !IsHanging || IsDying() || hitTarget->IsHanging) return;
    // Types are compared by order: those below Color are ignored, those above it cost only the
    // flower.
    if (static_cast<int>(hitTarget->GetDataType()) < static_cast<int>(BubbleType::Color)) return;
    if (hitTarget->gameObject()->layer() == gameObject()->layer()) return;
    ctl->DestroyBubble(this, true, true, false, 0, 1);
    if (hitTarget->GetDataType() == BubbleType::Color) {
        // Read before the ball is destroyed, since the colour clear comes afterwards.
        const BubbleColor colour = hitTarget->GetColor();
        ctl->DestroyBubble(hitTarget, true, true, true, 0, 1);
        ctl->DestroyClusterByColor(colour);
        ctl->PlaySound(Sfx::RainbowFlower);
    }
    IsHanging = false;
    if (ctl->Cannon()) ctl->Cannon()->ResetShot(0);
}

}  // namespace hp
