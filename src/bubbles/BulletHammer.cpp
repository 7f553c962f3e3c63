#include "bubbles/BulletHammer.h"

#include <memory>

#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "common/BulletSoundNames.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/world/CircleCollider2D.h"

namespace hp {

void BulletHammer::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Hammer);
}

void BulletHammer::OnTargetCollision(BaseBubble* hitTarget) {
    if (!IsMoving) return;
    IsMoving = false;
    BaseBubble::OnTargetCollision(hitTarget);
    IField* ctl = Field();
    if (!ctl) return;
    ctl->CollectBubble(this);
    if (Avatar) Avatar->setEnabled(false);
    if (collider) collider->setEnabled(false);
    if (hitTarget && hitTarget->HasCell() && !hitTarget->IsDying()) {
        const Vec2 cell = hitTarget->GetMatrixPos();
        bubbleMatrixPos = cell;
        if (ObjectPool* pool = ObjectPool::main()) {
            Transform* parent = hitTarget->transform()->parent();
            if (GameObject* fx = pool->spawn("effect_hammer", parent)) {
                fx->transform().setLocalPosition(hitTarget->transform()->localPosition());
                // The blow's rig is drawn in cell units: one unit is one cell of the field.
                fx->transform().setLocalScale(ctl->Geometry().CellSize);
            }
        }
        ctl->PlaySound(BulletSfx::Hammer);
        // The board stays busy until the blow has landed, however the wait ends.
        std::shared_ptr<BusyGuard> busy = BusyGuard::token(ctl);
        const uint32_t life = gameObject()->lifeId();
        invoke(effectDelay, [this, life, busy, cell, target = BaseBubble::Ref(hitTarget)] {
            if (gameObject()->lifeId() == life) Blow(target, cell);
        });
    } else {
        // Nothing to strike: the hammer pops and goes back to the pool.
        ctl->DestroyBubble(this, true, true, true, 0, 1);
    }
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
}

void BulletHammer::Blow(BaseBubble::Ref target, Vec2 cell) {
    IField* ctl = Field();
    if (!ctl) return;
    // The bubble struck 0.7 s ago may have gone meanwhile (or its object may hold another bubble now).
    if (BaseBubble* t = target.get(); t && t->IsHanging && !t->IsDying() && t->GetMatrixPos() == cell)
        ctl->DestroyBubble(t, false, true, false, 0, power, transform());
    ctl->DestroyNeighbors(cell, range, false, {}, ExplosionTypeName(ExplosionType::Normal), power, transform());
    ctl->DestroyBubble(this, true, true, true, 0, 1);
}

}  // namespace hp
