#include "bubbles/BubbleWarp.h"

#include <algorithm>
#include <string>

#include "field/BubbleColorHelper.h"
#include "field/BubbleController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp {

namespace {
BubbleColor colorOnStage() {
    BubbleController* ctl = BubbleController::Instance;
    return ctl ? ctl->GetColorOnStage() : BubbleColor::Red;
}
}  // namespace

void BubbleWarp::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BubbleNormalColor::SetUpData(std::move(d), willReplaceExplosion);
    setRandomColor();
    SetType(BubbleType::Warp);
}

void BubbleWarp::SetColor(BubbleColor) {
    Log::info(std::string("setup data ") + std::string(BubbleTypeName(data.Type)));
}

void BubbleWarp::setRandomColor() {
    data.Color = colorOnStage();
    if (Avatar && BubbleColorHelper::Instance)
        Avatar->setSprite(BubbleColorHelper::Instance->GetBubbleWarpColorSprite(data.Color));
    SetType(BubbleType::Color);
    rndColor = TintOf(data.Color);
    color = rndColor;
}

void BubbleWarp::setRandomColor_WithFadeIOEffect() {
    if (!IsHanging || IsDying()) return;
    SetType(BubbleType::Color);
    BubbleColor next = colorOnStage();
    for (int tries = 0; next == data.Color && tries < kMaxDraws; ++tries) next = colorOnStage();
    data.Color = next;
    rndColor = TintOf(next);
    color = rndColor;
    if (!Avatar) return;
    SpriteRenderer* avatar = Avatar;
    GameObject* avatarObj = avatar->gameObject();
    Tweens::kill(avatarObj);
    Sequence seq = Tweens::sequence();
    seq.append(Tweens::fade(avatar, 0, kFadeTime).setEase(Ease::Linear))
        .appendCallback([avatar, next] {
            if (BubbleColorHelper::Instance) avatar->setSprite(BubbleColorHelper::Instance->GetBubbleWarpColorSprite(next));
        })
        .append(Tweens::fade(avatar, 1, kFadeTime).setEase(Ease::Linear));
    seq.setTarget(avatarObj);
}

void BubbleWarp::OnExplodeEffect() { PlayPopEffects(rndColor); }

void BubbleWarp::RecycleSelf() {
    if (BubbleController* ctl = BubbleController::Instance) std::erase(ctl->listWarpBalls, this);
    BubbleNormalColor::RecycleSelf();
}

}  // namespace hp
