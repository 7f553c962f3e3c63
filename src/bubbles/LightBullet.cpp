/*
 * Turns a landing into a row removal: OnTargetCollision destroys the bullet, then the touched
 * bubble, spawns the flash at that height and hands the row to the board. The bullet's own pop
 * brings in OnExplodeEffect, which adds the thunder.
 */
#include "bubbles/LightBullet.h"

#include "board/BubbleMatrixControllerHelper.h"
#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "common/BulletSoundNames.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"

namespace hp {

void LightBullet::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::LightBullet);
}

void LightBullet::OnTargetCollision(BaseBubble* hitTarget) {
    if (!IsMoving) return;
    IsMoving = false;
    BaseBubble::OnTargetCollision(hitTarget);
    IField* ctl = Field();
    if (!ctl) return;
    ctl->CollectBubble(this);
    // Taken before the bullet is destroyed, so that the flash has a parent whatever the pop does
    // to the bullet's transform.
    Transform* field = transform()->parent();
    // The bullet pops; its pop plays the thunder (OnExplodeEffect).
    ctl->DestroyBubble(this, true, true, true, 0, 1);
    int row = 0;
    float flashY = BubbleMatrixControllerHelper::PositionForCell(0, 0, ctl->Geometry()).y;
    if (hitTarget && hitTarget->HasCell() && !hitTarget->IsDying()) {
        // Row, parent and height are read while the touched bubble is still in place; without a
        // living target the defaults above stand.
        row = BubbleMatrixControllerHelper::ToCellCoord(hitTarget->GetMatrixPos().x);
        field = hitTarget->transform()->parent();
        flashY = hitTarget->transform()->localPosition().y;
        ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    }
    if (ObjectPool* pool = ObjectPool::main())
        if (GameObject* fx = pool->spawn(kFlash, field)) fx->transform().setLocalPosition({0, flashY});
    {
        // The block ends the guard's hold before the shot is reset.
        BusyGuard busy(ctl);
        ctl->DestroyClusterHorizontal(row);
    }
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
}

void LightBullet::OnExplodeEffect() {
    BaseBubble::OnExplodeEffect();
    if (IField* ctl = Field()) ctl->PlaySound(BulletSfx::Lightning);
}

}  // namespace hp
