/*
 * Counts cracks on a hanging block, changes its picture to match, pops the ball behind each crack
 * and destroys the block at the limit. OnHit looks the launch up in the list before it changes
 * anything, so a repeated report has no effect. SetUpData clears both list and count, so a reused
 * block starts whole.
 */
#include "bubbles/BubbleIce.h"

#include <algorithm>

#include "board/ICannonHooks.h"
#include "bubbles/BubbleTemplates.h"
#include "bubbles/ParticlePresets.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/world/ParticleSystem.h"

namespace hp {

GameObject* BubbleIce::MakeTemplate() {
    GameObject* o = BubbleTemplates::MakeBubble<BubbleIce>("Ice", "Pictures/ice_block");
    auto* self = o->getComponent<BubbleIce>();
    if (GameObject* fx = ParticlePresets::create("effect_ice", &o->transform())) {
        fx->setName("IceShards");
        if (auto* ps = fx->getComponent<ParticleSystem>()) {
            ps->stop(true, true);
            self->explodeEffects.push_back(ps);
        }
    }
    return o;
}

void BubbleIce::SetUpData(BaseBubbleData d, bool) {
    BaseBubble::SetUpData(std::move(d), true);  // no pooled pop effect: only its own particles
    SetType(BubbleType::Ice);
    if (Avatar) Avatar->color = Color::white();
    hitCount = 0;
    hitLimit = 2;
    listHitTarget.clear();
    if (!hitSprites.empty()) ShowPicture(hitSprites[0]);
}

void BubbleIce::SetType(BubbleType type) {
    BaseBubble::SetType(type);
    // Done here so that each type change, the one in SetUpData included, leaves the score off.
    willGiveScore = false;
}

void BubbleIce::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || !IsHanging || IsDying()) return;
    const std::pair<uint64_t, uint32_t> launch{hitTarget->gameObject()->instanceId(), hitTarget->gameObject()->lifeId()};
    if (std::find(listHitTarget.begin(), listHitTarget.end(), launch) != listHitTarget.end()) return;
    listHitTarget.push_back(launch);
    ++hitCount;
    // The first hit shows picture 1 and the second picture 2; with a higher limit the last picture
    // would simply stay.
    if (hitCount < int(hitSprites.size())) ShowPicture(hitSprites[size_t(hitCount)]);
    ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    if (hitCount >= hitLimit) ctl->DestroyBubble(this, true, true, false, 0, 1);
    // The count has already risen, so the first crack asks for entry 0 and the second for entry 1.
    ctl->PlaySound(Sfx::Entry(Sfx::IceCracks, hitCount - 1));
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
}

}  // namespace hp
