/*
 * Clears the bubble's row after a short tremble. OnHit and activeExplode both drop IsHanging
 * first, which makes any later trigger return early, and then share strike; OnHit also destroys
 * the ball. strike holds a busy token through the shake, and its callback shows the flash,
 * destroys the bubble and then clears the row.
 */
#include "bubbles/BubbleLightning.h"

#include "board/BubbleMatrixControllerHelper.h"
#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "bubbles/BubbleTemplates.h"
#include "bubbles/RecycleToObjectPool.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp {

GameObject* BubbleLightning::MakeEffectTemplate() {
    GameObject* o = GameObject::create(std::string(kEffect));
    auto* s = o->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/lightning_bolt"));
    s->setSize({720, 110});
    s->setSortingLayer("Effects");
    // The same time as the fade, so the flash goes back to the pool as it becomes invisible.
    o->addComponent<RecycleToObjectPool>()->time = kEffectTime;
    return o;
}

void BubbleLightning::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Lightning);
}

void BubbleLightning::OnExplodeEffect() {
    BaseBubble::OnExplodeEffect();
    IField* ctl = Field();
    if (ObjectPool* pool = ObjectPool::main())
        if (GameObject* fx = pool->spawn(std::string(kEffect), transform()->parent())) {
            // Only the height is taken from the bubble; x is 0, so the bolt is centred on the
            // parent.
            fx->transform().setLocalPosition({0, transform()->localPosition().y});
            if (auto* s = fx->getComponent<SpriteRenderer>()) {
                // A reused flash still has the zero alpha of its last fade and would not be seen
                // without this.
                s->color = Color::white();
                Tweens::fade(s, 0, kEffectTime).setEase(Ease::InQuad);
            }
        }
    if (ctl) ctl->PlaySound(Sfx::Lightning);
}

void BubbleLightning::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || !IsHanging || IsDying()) return;
    // Only a shot sets it off (a lightning left unhanging and unstruck would stay forever).
    if (static_cast<int>(hitTarget->GetDataType()) <= static_cast<int>(BubbleType::BulletStart)) return;
    IsHanging = false;
    ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    strike(true);
}

void BubbleLightning::activeExplode(std::function<void()>) {
    if (!IsHanging || IsDying() || !Field()) return;
    IsHanging = false;
    strike(false);
}

void BubbleLightning::strike(bool fromShot) {
    IField* ctl = Field();
    // Busy from the start of the tremble, so nothing ends the turn before the row goes.
    auto busy = BusyGuard::token(ctl);
    // If the bubble is recycled during the tremble, the reference comes back null and the row is
    // left alone.
    const BaseBubble::Ref self(this);
    ShakeAvatar(kShakeTime, kShakeStrength, kShakeRepeats, [self, busy, fromShot] {
        BaseBubble* b = self.get();
        IField* f = busy->field();
        if (!b || !f || b->IsDying()) return;
        Log::info(fromShot ? "LightningBall" : "LightningBall_2");
        // Read before the bubble is destroyed, while its matrix position still holds.
        const int row = BubbleMatrixControllerHelper::ToCellCoord(b->GetMatrixPos().x);
        b->OnExplodeEffect();
        f->DestroyBubble(b, true, true, false, 0, 1);
        f->DestroyClusterHorizontal(row);
        // A strike set off by a blast leaves the cannon alone, since no landed ball is behind it.
        if (fromShot && f->Cannon()) f->Cannon()->myResetShot();
        // The cells the row leaves are checked 0.2 s later (the fade): stay busy till then.
        Tweens::delay(0.25f).onComplete([busy] {});
    });
}

}  // namespace hp
