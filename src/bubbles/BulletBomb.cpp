/*
 * Runs a one-time landing: SetUpData queues the blast effect on the ball, and OnTargetCollision
 * destroys the ball, then the touched bubble, then that bubble's neighbours, before it resets the
 * shot.
 */
#include "bubbles/BulletBomb.h"

#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "common/BulletSoundNames.h"
#include "platform/world/CircleCollider2D.h"

namespace hp {

void BulletBomb::SetUpData(BaseBubbleData d, bool) {
    BaseBubble::SetUpData(std::move(d), true);
    SetType(BubbleType::Bomb);
    Explosions.emplace_back(kExplosion);
}

void BulletBomb::OnTargetCollision(BaseBubble* hitTarget) {
    if (!IsMoving) return;
    IsMoving = false;
    BaseBubble::OnTargetCollision(hitTarget);
    IField* ctl = Field();
    if (!ctl) return;
    ctl->CollectBubble(this);
    ctl->DestroyBubble(this, true, true, true, 0, 1);
    if (hitTarget && hitTarget->HasCell() && !hitTarget->IsDying()) {
        // Read before the bubble is destroyed, because the neighbour removal below is still
        // centred on this cell.
        const Vec2 cell = hitTarget->GetMatrixPos();
        bubbleMatrixPos = cell;
        hitTarget->Explosions.emplace_back(kExplosion);
        ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
        // The guard gets a null field when holdsBusy_ is false; its scope closes before the shot
        // is reset.
        BusyGuard busy(holdsBusy_ ? ctl : nullptr);
        ctl->DestroyNeighbors(cell, range, true, {}, kExplosion, 1, nullptr);
    }
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
    PlayExplosionSound();
}

void BulletBomb::PlayExplosionSound() {
    if (IField* ctl = Field()) ctl->PlaySound(BulletSfx::Bomb);
}

}  // namespace hp
