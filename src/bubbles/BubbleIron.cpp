/*
 * Takes over a ball that lands beside the iron and runs the swallow on timers. OnHit filters the
 * ball, counts it and freezes it at once; tweens then draw it in, and a last callback removes it
 * from the board, recycles it and destroys a full iron. Either bubble may be recycled while the
 * timers run, so the callbacks check its life before they touch it.
 */
#include "bubbles/BubbleIron.h"

#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "bubbles/BubbleTemplates.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "platform/world/CircleCollider2D.h"

namespace hp {

void BubbleIron::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Iron);
    willGiveScore = false;
    swallowedCount = 0;
}

void BubbleIron::ShowAvatar() {
    if (Avatar) Tweens::fade(Avatar, 1, 0.01f);
}

void BubbleIron::OnHit(BaseBubble* ball) {
    IField* ctl = Field();
    if (!ball || !ctl || ball->IsHanging || ball->IsDying() || !IsHanging || IsDying()) return;
    const BubbleType t = ball->GetDataType();
    if (t != BubbleType::Color && t != BubbleType::Rainbow) return;
    // The count rises when a swallow starts, so a fourth ball is refused even while the third is
    // still being drawn in.
    if (swallowedCount >= swallowLimit) return;
    if (!ball->collider || !ball->collider->enabled()) return;  // already being swallowed

    ++swallowedCount;
    ball->swallowed = true;
    // The disabled collider is also the mark tested above: a second report of the same ball is not
    // counted.
    ball->collider->setEnabled(false);
    ball->SetVelocity({0, 0});
    ball->IsMoving = false;
    if (Avatar) Tweens::fade(Avatar, 0, 0.01f);
    if (ObjectPool* pool = ObjectPool::main(); pool && Avatar)
        if (GameObject* fx = pool->spawn("effect_metal", Avatar->transform())) {
            fx->transform().setLocalPosition({0, 0});
            // One unit of the effect is the picture's size, whatever the avatar's own scale.
            const Vec2 s = InitAvatarScale;
            const float size = BubbleTemplates::settings.pictureSize;
            // The effect is a child of the avatar, so its scale is multiplied by the avatar's.
            // With a picture size of 80 and an avatar scale of 0.5 it gets 160, which comes out as
            // 80 again; a zero scale is not divided by.
            fx->transform().setLocalScale(Vec2{s.x != 0 ? size / s.x : size, s.y != 0 ? size / s.y : size});
        }
    if (ctl->Cannon()) ctl->Cannon()->ResetShot(0);
    ctl->PlaySound(Sfx::Metal);
    const uint32_t life = gameObject()->lifeId();
    invoke(kHiddenTime, [this, life] {
        if (gameObject()->lifeId() == life) ShowAvatar();
    });

    // The ball is drawn in, times from the hit.
    Transform* bt = ball->transform();
    // The move runs from 0.1 to 0.4 s, the greying from 0.3 to 0.6, the shrinking from 0.4 to 0.6
    // and the fade from 0.5 to 0.6, so all are over by kSwallowTime.
    Tweens::localMove(bt, transform()->localPosition(), 0.3f).setDelay(0.1f).setEase(Ease::InQuad);
    if (ball->Avatar) {
        Tweens::color(ball->Avatar, Color::rgb8(128, 128, 128), 0.3f).setDelay(0.3f);
        Tweens::scale(ball->Avatar->transform(), ball->InitAvatarScale * 0.2f, 0.2f).setDelay(0.4f);
        Tweens::fade(ball->Avatar, 0, 0.1f).setDelay(0.5f);
    }
    // The end of the swallow, checked against the lives of both (either may
    // have been destroyed by something else meanwhile).
    const BaseBubble::Ref ballRef(ball), ironRef(this);
    auto busy = BusyGuard::token(ctl);
    Tweens::delay(kSwallowTime).onComplete([ballRef, ironRef, busy] {
        BaseBubble* b = ballRef.get();
        BaseBubble* i = ironRef.get();
        IField* f = busy->field();
        if (b) {
            // The ball leaves the matrix before it is recycled, so no cell keeps a ball that is
            // back in the pool.
            if (f) f->Matrix().Remove(b);
            b->RecycleSelf();
        }
        auto* iron = static_cast<BubbleIron*>(i);
        if (!iron || !f || iron->IsDying() || iron->swallowedCount < iron->swallowLimit) return;
        f->DestroyBubble(iron, true, true, false, 0.2f, 1);
        f->PlaySound(Sfx::MetalVanish);
    });
}

}  // namespace hp
