/*
 * Draws its colour from those on the field and sets the data, picture and tints itself, because
 * its SetColor changes nothing. SetUpData leaves the type Warp; SetUpFromDocument then draws
 * again, makes the type Color and starts the turn watch that RecycleSelf ends.
 */
#include "bubbles/BubbleWarp.h"

#include <algorithm>
#include <string>

#include "board/BubbleColorHelper.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp {

BubbleColor BubbleWarp::colorOnStage() const {
    const IField* ctl = Field();
    return ctl ? ctl->GetColorOnStage() : BubbleColor::Red;
}

const BubbleColorHelper* BubbleWarp::Palette() const {
    const IField* ctl = Field();
    return ctl ? ctl->Palette() : nullptr;
}

void BubbleWarp::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BubbleNormalColor::SetUpData(std::move(d), willReplaceExplosion);
    setRandomColor();
    // Must follow setRandomColor, which sets the type to Color.
    SetType(BubbleType::Warp);
}

void BubbleWarp::SetColor(BubbleColor) {
    Log::info(std::string("setup data ") + std::string(BubbleTypeName(data.Type)));
}

void BubbleWarp::setRandomColor() {
    data.Color = colorOnStage();
    if (const BubbleColorHelper* palette = Palette(); Avatar && palette)
        Avatar->setSprite(palette->GetBubbleWarpColorSprite(data.Color));
    SetType(BubbleType::Color);
    rndColor = TintOf(data.Color);
    color = rndColor;
}

void BubbleWarp::setRandomColor_WithFadeIOEffect() {
    if (!IsHanging || IsDying()) return;
    SetType(BubbleType::Color);
    BubbleColor next = colorOnStage();
    // With a single colour left on the field every draw matches, so the loop stops after 200 and
    // the old colour stays, though the fade still runs.
    for (int tries = 0; next == data.Color && tries < kMaxDraws; ++tries) next = colorOnStage();
    // The colour counts for groups at once, while the picture changes 0.2 s later, when the fade
    // out ends.
    data.Color = next;
    rndColor = TintOf(next);
    color = rndColor;
    if (!Avatar) return;
    SpriteRenderer* avatar = Avatar;
    GameObject* avatarObj = avatar->gameObject();
    // Stops a fade still running, so that two do not drive the same alpha.
    Tweens::kill(avatarObj);
    Sequence seq = Tweens::sequence();
    seq.append(Tweens::fade(avatar, 0, kFadeTime).setEase(Ease::Linear))
        .appendCallback([this, avatar, next] {
            if (const BubbleColorHelper* palette = Palette()) avatar->setSprite(palette->GetBubbleWarpColorSprite(next));
        })
        .append(Tweens::fade(avatar, 1, kFadeTime).setEase(Ease::Linear));
    seq.setTarget(avatarObj);
}

std::optional<BubbleColor> BubbleWarp::SetUpFromDocument(int) {
    setRandomColor();
    if (IField* ctl = Field()) ctl->WatchTurns(this);
    // Empty, so this bubble adds no colour to the level's set.
    return std::nullopt;
}

void BubbleWarp::OnExplodeEffect() { PlayPopEffects(rndColor); }

void BubbleWarp::RecycleSelf() {
    if (IField* ctl = Field()) ctl->UnwatchTurns(this);
    BubbleNormalColor::RecycleSelf();
}

}  // namespace hp
