/*
 * Adds a two-step life to a colour bubble. GroupPop hands each group pop to explodeIce, which
 * lowers hp, breaks the overlay if it is still showing, and calls the board's DestroyBubble once
 * hp reaches 0. Explode hides the overlay whatever hp is, for removals that skip that path.
 * SetUpData and RecycleSelf both restore hp and overlay, so a reused bubble comes back frozen.
 */
#include "bubbles/BubbleIceColor.h"

#include "common/SoundNames.h"
#include "bubbles/BubbleTemplates.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "bubbles/ParticlePresets.h"
#include "platform/world/ParticleSystem.h"

namespace hp {

GameObject* BubbleIceColor::MakeTemplate() {
    GameObject* o = BubbleTemplates::MakeBubble<BubbleIceColor>("ColorIce", "Pictures/bubble_red");
    auto* self = o->getComponent<BubbleIceColor>();
    GameObject* overlay = GameObject::create("Ice", &o->transform());
    auto* sprite = overlay->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/ice_cover"));
    const float size = BubbleTemplates::settings.pictureSize;
    sprite->setSize({size, size});
    sprite->setSortingLayer(std::string(PictureLayer::HangingChild));
    sprite->orderInLayer = 2;
    self->ice = overlay;
    if (GameObject* fx = ParticlePresets::create("effect_ice", &o->transform())) {
        fx->setName("IceEffects");
        self->iceEffects = fx->getComponent<ParticleSystem>();
        if (self->iceEffects) self->iceEffects->stop(true, true);
    }
    return o;
}

void BubbleIceColor::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BubbleNormalColor::SetUpData(std::move(d), willReplaceExplosion);
    // Set after the parent's setup, so that ColorIce is the type that stays.
    SetType(BubbleType::ColorIce);
    hp = 2;
    if (ice) ice->setActive(true);
}

void BubbleIceColor::explodeIce(bool explodes, bool selfKill, bool byChecking, float effectDelay, float dropForce,
                                Transform* dropFromObject) {
    // At 0 the destroy call has already been made, so a further pop must not repeat it.
    if (hp <= 0 || IsDying()) return;
    --hp;
    // On the second pop the overlay is already inactive, so the shards and the sound are not
    // repeated.
    if (ice && ice->activeSelf()) {
        if (iceEffects) iceEffects->play();
        ice->setActive(false);
        if (IField* ctl = Field()) ctl->PlaySound(Sfx::IceCracks);
    }
    if (hp <= 0)
        if (IField* ctl = Field())
            ctl->DestroyBubble(this, explodes, selfKill, byChecking, effectDelay, dropForce, dropFromObject);
}

bool BubbleIceColor::GroupPop(bool explodes, bool selfKill, bool byChecking, float effectDelay, float dropForce,
                              Transform* dropFromObject) {
    explodeIce(explodes, selfKill, byChecking, effectDelay, dropForce, dropFromObject);
    return true;
}

void BubbleIceColor::Explode() {
    // A drop can arrive with the ice intact; without this the overlay would stay over the popping
    // colour.
    if (ice) ice->setActive(false);
    BubbleNormalColor::Explode();
}

void BubbleIceColor::RecycleSelf() {
    hp = 2;
    if (ice) ice->setActive(true);
    BubbleNormalColor::RecycleSelf();
}

}  // namespace hp
