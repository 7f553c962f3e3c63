/*
 * Pops a hanging bubble from the trigger callback of its own sensor collider, without a call to
 * the ball that entered.
 */
#include "bubbles/BubbleFragile.h"

#include "bubbles/BubbleTemplates.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/world/CircleCollider2D.h"

namespace hp {

GameObject* BubbleFragile::MakeTemplate() {
    GameObject* o = BubbleTemplates::MakeBubble<BubbleFragile>("Bubble", "Pictures/bubble_blank");
    if (auto* c = o->getComponent<CircleCollider2D>()) c->setIsTrigger(true);
    return o;
}

void BubbleFragile::SetUpData(BaseBubbleData d, bool) {
    BaseBubble::SetUpData(std::move(d), true);
    // Added after the base setup, which is told to leave out its usual pop effect.
    Explosions.emplace_back(ExplosionTypeName(ExplosionType::Blank));
    SetType(BubbleType::Bubble);
    willGiveScore = false;
}

void BubbleFragile::onTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    IField* ctl = Field();
    // A bubble already dying is passed over, so a second ball entering it starts no second pop or
    // sound.
    if (!ctl || !IsHanging || IsDying() || !o || !o->compareTag(Tag::Bubble)) return;
    if (o->layer() != static_cast<int>(BubbleLayer::CannonBase)) return;  // only a ball in flight
    ctl->DestroyBubble(this, true, true, false, 0, 1);
    ctl->PlaySound(Sfx::Bubbles);
}

}  // namespace hp
