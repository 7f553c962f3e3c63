/*
 * Frees a target in stages that pass on one busy token: Kill starts the pulse, releaseBird hides
 * the picture and sends the bird, and the bird's arrival lowers the count, recycles the target and
 * releases the token. The later stages compare lifeId and reach the field through a Ref, since the
 * target may be in another life or the field gone by then.
 */
#include "bubbles/BubbleTarget.h"

#include "board/BusyGuard.h"
#include "board/IFieldUI.h"
#include "board/ILevelHooks.h"
#include "bubbles/BubbleTemplates.h"
#include "bubbles/TargetBird.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "platform/world/CircleCollider2D.h"

namespace hp {

GameObject* BubbleTarget::MakeTemplate() {
    GameObject* o = BubbleTemplates::MakeBubble<BubbleTarget>("Target", "Pictures/bubble_target");
    if (auto* c = o->getComponent<CircleCollider2D>()) c->setIsTrigger(true);
    return o;
}

void BubbleTarget::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Target);
    willGiveScore = false;
    birdId_ = 0;
}

// The bird is kept by id and looked up on each call, so no pointer to it is stored; 0 means no
// bird.
GameObject* BubbleTarget::Bird() const { return birdId_ ? GameObject::findById(birdId_) : nullptr; }

void BubbleTarget::onTriggerEnter2D(Collider2D& other) {
    GameObject* o = other.gameObject();
    if (!o || !o->compareTag(Tag::Bubble)) return;
    // A tagged object without a BaseBubble passes null, which OnHit rejects.
    OnHit(o->getComponent<BaseBubble>());
}

void BubbleTarget::OnHit(BaseBubble* ball) {
    IField* ctl = Field();
    if (!ball || !ctl || ball->IsHanging || !IsHanging || IsDying()) return;
    if (static_cast<int>(ball->GetDataType()) < static_cast<int>(BubbleType::Color)) return;
    if (ball->gameObject()->layer() == gameObject()->layer()) return;
    if (!Avatar || !Avatar->enabled()) return;
    // Switched off at once so that further contacts during the pulse do not reach OnHit.
    if (collider) collider->setEnabled(false);
    // The ball flies on: its shot is not over, so the cannon is not told here.
    ctl->DestroyBubble(this, false, true, false, 0, 1);
}

void BubbleTarget::Kill(bool, float, float, Transform*, bool byChecking) {
    if (!BeginDeath()) return;  // freed once per life
    IField* ctl = Field();
    // Stored because releaseBird needs it after the pulse, when the argument is gone.
    dropByChecking = byChecking;
    StopForDeath();
    StopShotEffect();
    auto busy = BusyGuard::token(ctl);
    if (!Avatar) {
        releaseBird(busy);
        return;
    }
    Transform* t = Avatar->transform();
    const uint32_t life = gameObject()->lifeId();
    // Four half cycles of 0.1 s make 0.4 s. An even number brings the picture back to its starting
    // size: from 1 to 1.2, 1, 1.2 and 1 again.
    Tweens::scale(t, Vec2{t->localScale().x * 1.2f, t->localScale().x * 1.2f}, kPulseTime)
        .setLoops(kPulseHalfCycles, LoopType::Yoyo)
        .setTarget(Avatar->gameObject())
        .onComplete([this, life, busy] {
            if (gameObject()->lifeId() == life) releaseBird(busy);
        });
}

void BubbleTarget::releaseBird(std::shared_ptr<BusyGuard> busy) {
    IField* ctl = Field();
    if (Avatar) Avatar->setEnabled(false);
    // Bubbles that hung from the target are checked only now, after the pulse. A target dropped by
    // such a check does not start another.
    if (ctl && !dropByChecking) ctl->CheckBubbleConnections(data.MatrixPosition);
    const uint32_t life = gameObject()->lifeId();
    IField::Ref field(ctl);
    // A function rather than a fixed point, so the counter's position is read when asked for; it
    // gives nothing once the field or its UI is gone.
    TargetBird::Goal goal = [field]() -> std::optional<Vec2> {
        IField* f = field.get();
        return f && f->UI() ? f->UI()->TargetCounterWorldPosition() : std::nullopt;
    };
    TargetBird* bird = TargetBird::Spawn(transform()->parent(), transform()->position(), std::move(goal),
                                         [this, life, field, busy] {
                                             IField* f = field.get();
                                             if (f) {
                                                 // The count falls before the busy token is released,
                                                 // so a turn that waited on the board sees the new
                                                 // count.
                                                 if (f->Level()) f->Level()->UpdateTargetBall(-1);
                                                 if (f->UI()) f->UI()->PulseTargetCounter();
                                                 f->PlaySound(Sfx::TargetBall);
                                             }
                                             birdId_ = 0;
                                             if (gameObject()->lifeId() == life) RecycleSelf();
                                             busy->release();
                                         });
    birdId_ = bird->gameObject()->instanceId();
}

}  // namespace hp
