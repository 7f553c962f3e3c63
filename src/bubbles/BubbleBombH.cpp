/*
 * Blows up a group of cells in two stages, a short warning and then the blast. Both triggers, a
 * landing ball (OnHit) and an outside blast (activeExplode), clear IsHanging and hand arm a
 * closure with the rest of the work. arm stores the cell in bubbleMatrixPos, shows the highlights
 * and runs the closure once the tremble ends. The closures read the cell back before anything is
 * destroyed.
 */
#include "bubbles/BubbleBombH.h"

#include "board/BubbleMatrixControllerHelper.h"
#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "bubbles/BubbleTemplates.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "platform/world/CircleCollider2D.h"

namespace hp {

namespace {
// Longer than the 0.12 s tremble (6 shakes of 0.02 s), so the highlights are still fading when the
// blast goes off.
constexpr float kHighlightFade = 0.45f;
}

GameObject* BubbleBombH::MakeTemplate(BubbleType type) {
    const bool big = type == BubbleType::BombH3;
    GameObject* o = BubbleTemplates::MakeBubble<BubbleBombH>(std::string(BubbleTypeName(type)),
                                                            big ? "Pictures/bubble_bomb_big" : "Pictures/bubble_bomb");
    o->getComponent<BubbleBombH>()->range = big ? 2 : 1;
    return o;
}

void BubbleBombH::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    // Both templates get the type BombH here; range, set in MakeTemplate and left alone by this
    // method, is what tells the big bomb apart.
    SetType(BubbleType::BombH);
    // activeExplode shrinks the radius to 0, so a reused bomb needs it restored.
    if (collider) collider->setRadius(BubbleTemplates::settings.colliderRadius);
}

void BubbleBombH::OnExplodeEffect() {
    BaseBubble::OnExplodeEffect();
    if (IField* ctl = Field()) ctl->PlaySound(range == 1 ? Sfx::Explosion1 : Sfx::Explosion2);
}

void BubbleBombH::arm(std::function<void()> blast) {
    IField* ctl = Field();
    bubbleMatrixPos = data.MatrixPosition;
    Explosions.emplace_back(ExplosionTypeName(ExplosionType::Bomb));
    // The cells of the blast light up and fade.
    const int columns = ctl->Geometry().Columns;
    for (const NullConnectBall& n : ctl->Matrix().GetAllNullNeighborsSelective(data.MatrixPosition, range)) {
        if (n.row < 0 || n.col < 0 || n.col >= BubbleMatrixControllerHelper::RowWidth(n.row, columns)) continue;
        GameObject* h = GameObject::create("BlastCell", transform()->parent());
        h->transform().setLocalPosition(BubbleMatrixControllerHelper::PositionForCell(n.row, n.col, ctl->Geometry()));
        auto* s = h->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/hex_highlight"));
        const float size = BubbleTemplates::settings.pictureSize;
        s->setSize({size, size});
        s->setSortingLayer("Effects");
        s->color = Color(1, 0.85f, 0.5f, 0.9f);
        Tweens::fade(s, 0, kHighlightFade).setEase(Ease::InQuad).onComplete([h] { GameObject::Destroy(h); });
    }
    // The tremble outlasts this call, so the bomb is held by a Ref that goes null once the pool
    // takes it back; the closures passed as blast capture a raw this and rely on that check.
    const BaseBubble::Ref self(this);
    auto busy = BusyGuard::token(ctl);
    ShakeAvatar(kShakeTime, kShakeStrength, kShakeRepeats, [self, busy, blast = std::move(blast)] {
        // Still the same bomb, not destroyed by another effect meanwhile.
        BaseBubble* b = self.get();
        if (b && !b->IsDying() && busy->field()) blast();
        // The cells the blast leaves are checked after the pops' fade: stay busy till then.
        Tweens::delay(0.25f).onComplete([busy] {});
    });
}

void BubbleBombH::activeExplode(std::function<void()>) {
    if (!IsHanging || IsDying() || !Field()) return;
    // Cleared before the tremble, so a second trigger during those 0.12 s fails the guard above
    // and the bomb blasts once.
    IsHanging = false;
    arm([this] {
        IField* ctl = Field();
        if (!ctl) return;
        const Vec2 cell = bubbleMatrixPos;
        OnExplodeEffect();
        if (Avatar) Avatar->setEnabled(false);
        if (collider) {
            collider->setEnabled(false);
            collider->setRadius(0);
        }
        ctl->Matrix().Remove(this);
        ctl->incTotalBallDestroyed();
        ctl->DestroyNeighborsBomb(cell, range);
        ctl->DestroyBubble(this);
    });
}

void BubbleBombH::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || !IsHanging || IsDying()) return;
    // Balls whose type is at or below BulletStart do not set the bomb off.
    if (static_cast<int>(hitTarget->GetDataType()) <= static_cast<int>(BubbleType::BulletStart)) return;
    IsHanging = false;
    ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    arm([this] {
        IField* f = Field();
        if (!f) return;
        const Vec2 cell = bubbleMatrixPos;
        OnExplodeEffect();
        f->DestroyNeighborsBomb(cell, range);
        f->DestroyBubble(this, true, true, false, 0, 1);
        // The shot is reset only after the blast; activeExplode leaves the cannon alone.
        if (f->Cannon()) f->Cannon()->myResetShot();
    });
}

}  // namespace hp
