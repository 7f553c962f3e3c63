/*
 * Counts landing balls and breaks after the second: SetUpData resets the count and picture for
 * each reuse, and OnHit advances them.
 */
#include "bubbles/BubbleBrick.h"

#include "board/ICannonHooks.h"
#include "common/SoundNames.h"

namespace hp {

void BubbleBrick::SetUpData(BaseBubbleData d, bool) {
    BaseBubble::SetUpData(std::move(d), true);
    Explosions.emplace_back(ExplosionTypeName(ExplosionType::Brick));
    hitLimit = 2;
    hitCount = 0;
    if (!hitSprites.empty()) ShowPicture(hitSprites[0]);
    willGiveScore = false;
}

void BubbleBrick::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || !IsHanging || IsDying()) return;
    if (static_cast<int>(hitTarget->GetDataType()) <= static_cast<int>(BubbleType::BulletStart)) return;
    // The first hit gives count 1, hitSprites[1] and sound entry 0; the second gives count 2,
    // hitSprites[2] and sound entry 1, and reaches hitLimit, so the brick goes too.
    ++hitCount;
    if (hitCount < int(hitSprites.size())) ShowPicture(hitSprites[size_t(hitCount)]);
    ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    if (hitCount >= hitLimit) ctl->DestroyBubble(this, true, true, false, 0, 1);
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
    ctl->PlaySound(Sfx::Entry(Sfx::BrickCracks, hitCount - 1));
}

}  // namespace hp
