/*
 * Turns a flight collision into an outcome in two stages. OnTargetCollision picks the cell and
 * stores it with the neighbours and the touched bubble; 0.05 s later PopWithCluster or
 * TurnToHanging works from those stored fields and counts the colour group afresh.
 * checkWithBubbleMagic is a separate entry for a ball whose group may have grown after a special
 * neighbour reacted. Delayed calls compare lifeId, because a pooled ball can be popped and reused
 * before they run.
 */
#include "bubbles/BubbleNormalColor.h"

#include "board/BubbleMatrixControllerHelper.h"
#include "board/ICannonHooks.h"
#include "board/ILevelHooks.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

// Yellow and None both leave the switch and give white.
Color BubbleNormalColor::TintOf(BubbleColor c) {
    switch (c) {
        case BubbleColor::Red: return Color::rgb8(255, 0, 0);
        case BubbleColor::Blue: return Color::rgb8(0, 0, 255);
        case BubbleColor::Green: return Color::rgb8(0, 255, 0);
        case BubbleColor::Cyan: return Color::rgb8(0, 255, 255);
        case BubbleColor::Orange: return Color::rgb8(255, 165, 0);
        case BubbleColor::Purple: return Color::rgb8(128, 0, 128);
        case BubbleColor::Yellow:
        case BubbleColor::None: break;
    }
    return Color::white();
}

// Clears what the last landing left in a reused object. A HitSpecial still true would make
// TurnToHanging skip both the pop and the hang. The base gets false whatever the caller passed.
void BubbleNormalColor::SetUpData(BaseBubbleData d, bool) {
    BaseBubble::SetUpData(std::move(d), false);
    HitSpecial = false;
    hitTarget = nullptr;
    hitTargetRef_ = {};
    neighbors.clear();
}

void BubbleNormalColor::SetColor(BubbleColor c) {
    BaseBubble::SetColor(c);
    color = TintOf(c);
}

// A value that is no colour yields an optional holding None, not an empty optional, and the tint
// becomes white.
std::optional<BubbleColor> BubbleNormalColor::SetUpFromDocument(int tileColour) {
    const auto c = IsBubbleColorValue(tileColour) ? static_cast<BubbleColor>(tileColour) : BubbleColor::None;
    SetColor(c);
    return c;
}

bool BubbleNormalColor::IsSpecialNeighbour(const BaseBubble& b) {
    return b.IsHanging && b.Kind().reactsToLandings && b.ReactsToHits();
}

void BubbleNormalColor::OnTargetCollision(BaseBubble* target) {
    // One landing per flight: a second contact finds IsMoving already false and returns.
    if (!IsMoving) return;
    IField* ctl = Field();
    if (!ctl) return;
    IsMoving = false;
    if (collider) collider->setRadius(28);
    ctl->CollectBubble(this);
    StopShotEffect();
    hitTarget = target;
    // The Ref is kept beside the raw pointer because startTargetWatch looks at the target 1.6 s
    // after the hang, when it may have been recycled.
    hitTargetRef_ = BaseBubble::Ref(target);
    // Read before the ball is snapped to its cell, since the round spring effect below needs the
    // point of contact.
    const Vec2 contactWorld = transform()->position();

    Vec2 cell;
    if (target) {
        cell = BubbleMatrixControllerHelper::CellForCollision2(*this, *target, ctl->Matrix(), ctl->Geometry());
    } else {
        if (HasBody()) Rigid2D->setVelocity({0, 0});
        cell = BubbleMatrixControllerHelper::CellForPosition(transform()->localPosition(), ctl->Geometry());
    }
    bubbleMatrixPos = cell;
    if (HasBody()) Rigid2D->setAngularVelocity(0);
    transform()->setLocalRotation(0);
    SetUpPos(cell);

    neighbors.clear();
    for (IMatrixBubble* m : ctl->Matrix().GetNeighbors(cell, 1))
        if (BaseBubble* b = From(m)) neighbors.push_back(b);
    const size_t clusterSize = ctl->Matrix().GetColorCluster(this).size();
    const Vec2 p = BubbleMatrixControllerHelper::PositionForCell(cell, ctl->Geometry());

    // A swallowing neighbour (the iron) takes the ball, whatever group it would complete.
    for (BaseBubble* n : neighbors) {
        // The first neighbour that passes these tests ends the method, so one swallower at most
        // gets the ball and no spring wave starts.
        if (!n->IsHanging || !n->Kind().swallowsLandings || !n->ReactsToHits()) continue;
        BaseBubble::Ref iron(n);
        // If the ball is refused, TurnToHanging counts the group again, so a ball that completes
        // three beside a full iron still pops.
        Tweens::localMove(transform(), p, kDecisionDelay).onComplete([this, iron] {
            BaseBubble* i = iron.get();
            if (i) i->OnHit(this);
            // A ball the iron did not take settles like any landing.
            if (!swallowed && !IsDying() && !IsHanging) TurnToHanging();
        });
        return;
    }

    ctl->StartSpringWave(this);
    checkRoundConnectEffSpring(contactWorld, contactWorld);

    // The snap comes before EffectSpring because the vector given to it runs from the target to
    // the ball's settled place. A ceiling landing has no target and skips it.
    transform()->setLocalPosition(p);
    if (target) EffectSpring((transform()->position() - target->transform()->position()) * 80.0f);

    // The count includes the ball: touching one bubble of its colour gives 2 and leads to
    // TurnToHanging, touching a joined pair gives 3 and leads to PopWithCluster. The move to z 0
    // serves as the timer.
    if (clusterSize <= 2) {
        transform()->setLocalPosition(p);
        Tweens::localMoveZ(transform(), 0, kDecisionDelay).onComplete([this] { TurnToHanging(); });
    } else {
        Tweens::localMoveZ(transform(), 0, kDecisionDelay).onComplete([this] { PopWithCluster(); });
    }
}

void BubbleNormalColor::PopWithCluster() {
    IField* ctl = Field();
    if (!ctl || IsDying()) return;
    // The group is taken again: the field may have changed in the 0.05 s since contact.
    std::vector<BaseBubble*> cluster;
    // Gathered before the ball is destroyed, because the search starts from the ball.
    for (IMatrixBubble* m : ctl->Matrix().GetColorCluster(this))
        if (BaseBubble* b = From(m)) cluster.push_back(b);
    ctl->DestroyBubble(this, true, true, true, 0, 1);
    // Members stop watching turns before their pops are queued, so a warp bubble does not change
    // colour while it waits.
    for (BaseBubble* b : cluster) ctl->UnwatchTurns(b);
    ctl->DestroyCluster2(cluster, true, false);
    for (BaseBubble* n : neighbors)
        if (IsSpecialNeighbour(*n)) n->OnHit(this);
    ctl->incCombo(transform()->localPosition());
    endTurn();
}

void BubbleNormalColor::TurnToHanging() {
    IField* ctl = Field();
    if (!ctl || IsDying()) return;
    const bool playing = !ctl->Level() || ctl->Level()->State() == GameState::Playing;
    // A ball that already hangs, or lands while the level is not Playing, is destroyed instead of
    // joining the grid. A field without a level counts as playing.
    if (IsHanging || !playing) {
        ctl->DestroyBubble(this, true, true, false, 0, 1);
        endTurn();
        return;
    }
    for (BaseBubble* n : neighbors) {
        // A swallowing neighbour had its chance at the landing: one that refused
        // the ball (full) does not hold it here, so the ball still settles.
        if (!IsSpecialNeighbour(*n) || n->Kind().swallowsLandings) continue;
        // Several neighbours may react to one landing. After any of them the ball is neither
        // popped nor hung here; its fate is left to their OnHit, as BubblePlus3 destroys the ball
        // itself.
        n->OnHit(this);
        HitSpecial = true;
    }
    if (!HitSpecial && !IsDying()) {
        std::vector<BaseBubble*> cluster;
        for (IMatrixBubble* m : ctl->Matrix().GetColorCluster(this))
            if (BaseBubble* b = From(m)) cluster.push_back(b);
        // Three can be reached here although contact counted fewer, if the field changed
        // meanwhile, or when a swallower refused the ball.
        if (cluster.size() >= 3) {
            ctl->DestroyBubble(this, true, true, false, 0, 1);
            for (BaseBubble* b : cluster) ctl->UnwatchTurns(b);
            ctl->DestroyCluster2(cluster, false, false);
        } else {
            ctl->BreakCombo();
            ctl->HangBubble(this, bubbleMatrixPos, false);
            startTargetWatch();
        }
    }
    endTurn();
}

void BubbleNormalColor::startTargetWatch() {
    if (!hitTarget || hitTarget->gameObject()->tag().find(Tag::Bubble) == std::string::npos) return;
    const uint32_t life = gameObject()->lifeId();
    invoke(kTargetWatchDelay, [this, life] {
        // A different lifeId means the object now serves as another ball, which this old timer
        // must not pop.
        if (gameObject()->lifeId() != life || !IsHanging) return;
        // Gone: back in the pool (or out again in another life), or dying now.
        BaseBubble* t = hitTargetRef_.get();
        const bool gone = !t || !t->gameObject()->activeInHierarchy() || t->IsDying();
        if (!gone) return;
        if (IField* ctl = Field()) ctl->DestroyBubble(this, true, true, false, 0, 1);
    });
}

// Does not end the turn itself; when reached through TurnToHanging, that method does so after its
// neighbour loop. Two or fewer bubbles break the combo, and the ball hangs only after 0.5 s.
void BubbleNormalColor::checkWithBubbleMagic(BaseBubble*) {
    IField* ctl = Field();
    if (!ctl || IsDying()) return;
    std::vector<BaseBubble*> cluster;
    for (IMatrixBubble* m : ctl->Matrix().GetColorCluster(this))
        if (BaseBubble* b = From(m)) cluster.push_back(b);
    if (cluster.size() >= 3) {
        // The ball that revealed the brick pops with the group it completed.
        ctl->DestroyBubble(this, true, true, false, 0, 1);
        for (BaseBubble* b : cluster) ctl->UnwatchTurns(b);
        ctl->DestroyCluster2(cluster, false, false);
        return;
    }
    ctl->BreakCombo();
    const uint32_t life = gameObject()->lifeId();
    invoke(0.5f, [this, life] {
        if (gameObject()->lifeId() != life || IsDying()) return;
        if (IField* c = Field()) c->HangBubble(this, bubbleMatrixPos, false);
    });
}

void BubbleNormalColor::OnExplodeEffect() { PlayPopEffects(color); }

// The tint is a parameter so that a derived bubble can pass its own. Without a field the effects
// still play, but silently.
void BubbleNormalColor::PlayPopEffects(Color tint) {
    for (ParticleSystem* p : explodeEffects)
        if (p) p->play();
    SpawnExplosions(&tint);
    if (IField* ctl = Field()) ctl->PlaySound(Sfx::BallPops);
}

void BubbleNormalColor::endTurn() {
    IField* ctl = Field();
    if (ctl && ctl->Cannon()) ctl->Cannon()->myResetShot();
}

}  // namespace hp
