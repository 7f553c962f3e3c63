/*
 * Grants the balls through two entries: OnHit for a landing ball and activeExplode for a blast or
 * similar. OnHit also destroys the landing ball and resets the cannon, while activeExplode has no
 * shot to finish.
 */
#include "bubbles/BubblePlus3.h"

#include "board/ICannonHooks.h"
#include "board/ILevelHooks.h"
#include "common/SoundNames.h"

namespace hp {

void BubblePlus3::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Plus3);
}

void BubblePlus3::OnExplodeEffect() {
    BaseBubble::OnExplodeEffect();
    if (IField* ctl = Field()) ctl->PlaySound(Sfx::Rainbow);
}

void BubblePlus3::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || !IsHanging || IsDying()) return;
    if (static_cast<int>(hitTarget->GetDataType()) <= static_cast<int>(BubbleType::BulletStart)) return;
    // Cleared before the destroy calls, so a repeated hit fails the IsHanging test above.
    IsHanging = false;
    ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    ctl->activeCombo(true);
    ctl->incCombo(transform()->localPosition());
    ctl->DestroyBubble(this, true, true, false, 0, 1);
    if (ctl->Level()) ctl->Level()->plus3Ball();
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
}

// The callback argument is not called. The grant comes before the destroy call, whose effect on
// IsDying stops a second one.
void BubblePlus3::activeExplode(std::function<void()>) {
    IField* ctl = Field();
    // Once per life: a bubble already destroyed gives nothing more.
    if (!ctl || IsDying()) return;
    ctl->activeCombo(true);
    ctl->incCombo(transform()->localPosition());
    if (ctl->Level()) ctl->Level()->plus3Ball();
    IsHanging = false;
    ctl->DestroyBubble(this, true, true, false, 0, 1);
}

}  // namespace hp
