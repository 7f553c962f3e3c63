/*
 * Shows a looping spin in flight and, after a hit, climbs the grid by chained tweens.
 * OnTargetCollision destroys the hit bubble and starts DestroyUpper with a count of 1; each step
 * moves one row up, clears that cell and calls DestroyUpper again, until the count reaches
 * affectLimit and SelfDestroy ends the ball. Setup, self-destruction and recycling all go through
 * StopSpin, so that a reused object does not carry on an old spin.
 */
#include "bubbles/BulletShuriken.h"

#include <memory>

#include "board/BubbleMatrixControllerHelper.h"
#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "bubbles/BubbleTemplates.h"
#include "common/BulletSoundNames.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "platform/world/CircleCollider2D.h"

namespace hp {

GameObject* BulletShuriken::MakeTemplate() {
    GameObject* o = BubbleTemplates::MakeBubble<BulletShuriken>("Shuriken", "Pictures/bullet_shuriken");
    auto* self = o->getComponent<BulletShuriken>();
    GameObject* spinning = GameObject::create("ActiveAvatar", &o->transform());
    auto* sprite = spinning->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/bullet_shuriken"));
    const float size = BubbleTemplates::settings.pictureSize;
    sprite->setSize({size, size});
    sprite->setSortingLayer(std::string(PictureLayer::HangingChild));
    // Hidden until OnShotEffect swaps it with the ordinary picture; SetUpData swaps the two back
    // for the next use.
    spinning->setActive(false);
    self->activeAvatar = sprite;
    return o;
}

void BulletShuriken::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Shuriken);
    affectLimit = 5;
    StopSpin();
    if (Avatar) Avatar->gameObject()->setActive(true);
}

void BulletShuriken::OnShotEffect() {
    BaseBubble::OnShotEffect();
    if (!activeAvatar) return;
    activeAvatar->gameObject()->setActive(true);
    activeAvatar->transform()->setLocalRotation(0);
    // Speed-based, so the third argument is a rate and not a duration: one 360 degree turn takes
    // 360 / 1600 = 0.225 s. The linear ease keeps the rate even where the loop restarts.
    spin_ = Tweens::localRotate(activeAvatar->transform(), 360, kSpinSpeed)
                .setSpeedBased()
                .setEase(Ease::Linear)
                .setLoops(-1, LoopType::Restart)
                .setTarget(gameObject());
    if (Avatar) Avatar->gameObject()->setActive(false);
}

void BulletShuriken::StopSpin() {
    spin_.kill();
    spin_ = {};
    if (activeAvatar) activeAvatar->gameObject()->setActive(false);
}

void BulletShuriken::OnTargetCollision(BaseBubble* hitTarget) {
    if (!IsMoving) return;
    IsMoving = false;
    IField* ctl = Field();
    if (!ctl) return;
    if (collider) collider->setEnabled(false);
    ICannonHooks* cannon = ctl->Cannon();
    if (!hitTarget || !hitTarget->HasCell() || hitTarget->IsDying()) {
        StopShotEffect();
        SelfDestroy();
        if (cannon) cannon->myResetShot();
        return;
    }
    ctl->CollectBubble(this);
    BaseBubble::OnTargetCollision(hitTarget);
    transform()->setLocalRotation(0);
    const Vec2 cell = hitTarget->GetMatrixPos();
    bubbleMatrixPos = cell;
    ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    DestroyUpper(1, cell);
    if (cannon) cannon->myResetShot();
}

void BulletShuriken::DestroyUpper(int affected, Vec2 currentCell) {
    IField* ctl = Field();
    if (!ctl || IsDying()) return;
    // The hit bubble is already counted, so with a limit of 5 the counts 1 to 4 each make a step
    // and the call with 5 ends the ball.
    if (affected >= affectLimit) {
        SelfDestroy();
        return;
    }
    // From row 5, column 3 direction 0 leads to row 4, column 3, and from there direction 5 leads
    // to row 3, column 3: the path zigzags but keeps its column.
    const int row = BubbleMatrixControllerHelper::ToCellCoord(currentCell.x);
    // One row up with the same column number: up-left on an odd row, up-right on an even one.
    const Vec2 next = BubbleMatrixControllerHelper::GetAdjacenceLocation((row & 1) ? 0 : 5, currentCell);
    auto busy = BusyGuard::token(ctl);
    ctl->PlaySound(BulletSfx::Shuriken);
    const Vec2 p = BubbleMatrixControllerHelper::PositionForCell(next, ctl->Geometry());
    const uint32_t life = gameObject()->lifeId();
    Tweens::localMove(transform(), p, kStepTime)
        .setEase(Ease::OutQuad)
        .setTarget(gameObject())
        .onComplete([this, busy, life, affected, next] {
            // The move takes time, so the object may have been recycled or have started dying
            // meanwhile; either one ends the chain here.
            if (gameObject()->lifeId() != life || IsDying()) return;
            IField* f = Field();
            if (!f) return;
            const int r = BubbleMatrixControllerHelper::ToCellCoord(next.x);
            const int c = BubbleMatrixControllerHelper::ToCellCoord(next.y);
            // The climb can leave the grid: a hit on row 2 visits rows 1, 0, -1 and -2. The steps
            // above row 0 still move and sound but destroy nothing.
            if (r >= 0 && c >= 0 && c < f->Matrix().Columns()) f->DestroyBubbleAtCell(r, c, true, true);
            // Released by hand because this closure keeps its shared copy until the tween drops
            // it. The next step takes a token of its own.
            busy->release();
            DestroyUpper(affected + 1, next);
        });
}

void BulletShuriken::SelfDestroy() {
    StopSpin();
    if (IField* ctl = Field()) ctl->DestroyBubble(this, true, true, true, 0, 1);
}

void BulletShuriken::RecycleSelf() {
    StopSpin();
    BaseBubble::RecycleSelf();
}

}  // namespace hp
