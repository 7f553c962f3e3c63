/*
 * Keeps a colour hidden under a brick picture and reveals it in one of two ways. A colour ball
 * reaching OnHit turns the brick into an ordinary colour bubble at once and then checks its group
 * with it. A group pop goes through GroupPop to explodeCloudMagic, which shows the colour for a
 * moment and then destroys the bubble. Once that has begun, revealing_ shuts out both ways.
 */
#include "bubbles/BubbleMagicBrick.h"

#include <algorithm>

#include "board/BusyGuard.h"
#include "board/BubbleColorHelper.h"
#include "board/ICannonHooks.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp {

void BubbleMagicBrick::SetUpData(BaseBubbleData d, bool) {
    BubbleNormalColor::SetUpData(std::move(d), false);
    Explosions.emplace_back(ExplosionTypeName(ExplosionType::MagicBrick));
    SetType(BubbleType::MagicBrick);
    HitSpecial = false;
    revealing_ = false;
    if (IField* ctl = Field()) SetColor(ctl->GetColorOnStage());
    // Has to follow SetColor, so that the brick picture is the one left showing.
    hideColour();
}

void BubbleMagicBrick::hideColour() { ShowPicture(avatarOrigin); }

std::optional<BubbleColor> BubbleMagicBrick::SetUpFromDocument(int tileColour) {
    // A tile colour of 0, or one that is no BubbleColor, gets a colour from the board instead.
    if (tileColour >= 1 && IsBubbleColorValue(tileColour))
        SetColor(static_cast<BubbleColor>(tileColour));
    else if (IField* ctl = Field())
        SetColor(ctl->GetColorOnStage());
    hideColour();
    return std::nullopt;
}

void BubbleMagicBrick::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || hitTarget->IsHanging || hitTarget->GetDataType() != BubbleType::Color) return;
    if (hitTarget->gameObject()->layer() == gameObject()->layer()) return;
    if (data.Type != BubbleType::MagicBrick || revealing_ || !IsHanging || IsDying()) return;
    OnExplodeEffect();
    // The effect has just been played, so its name is taken out to keep a later pop from playing
    // it again.
    std::erase(Explosions, std::string(ExplosionTypeName(ExplosionType::MagicBrick)));
    ctl->PlaySound(Sfx::MagicBrick);
    SetColor(data.Color);
    // The new type comes before the ball's check, so that the check meets a Color bubble; it also
    // makes a second hit fail the type test above.
    SetType(BubbleType::Color);
    if (auto* ball = dynamic_cast<BubbleNormalColor*>(hitTarget)) ball->checkWithBubbleMagic(this);
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
}

bool BubbleMagicBrick::GroupPop(bool, bool, bool, float, float, Transform*) {
    explodeCloudMagic();
    return true;
}

void BubbleMagicBrick::explodeCloudMagic() {
    IField* ctl = Field();
    if (!ctl || revealing_ || IsDying()) return;
    revealing_ = true;
    ctl->PlaySound(Sfx::MagicBrick);
    OnExplodeEffect();
    std::erase(Explosions, std::string(ExplosionTypeName(ExplosionType::MagicBrick)));
    const BaseBubble::Ref self(this);
    auto busy = BusyGuard::token(ctl);
    Sequence seq = Tweens::sequence();
    // Only the last callback needs the busy token, as the sequence keeps that callback until the
    // pop.
    seq.appendInterval(kRevealDelay)
        .appendCallback([self] {
            auto* b = static_cast<BubbleMagicBrick*>(self.get());
            const IField* f = b ? b->Field() : nullptr;
            if (b && f && f->Palette() && b->Avatar) b->Avatar->setSprite(f->Palette()->GetBubbleColorSprite(b->data.Color));
        })
        .appendInterval(kPopDelay)
        .appendCallback([self, busy] {
            BaseBubble* b = self.get();
            if (IField* f = busy->field(); b && f) f->DestroyBubble(b, true, true, false, 0, 1);
        });
}

}  // namespace hp
