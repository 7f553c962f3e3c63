/*
 * Clears a path up through the field with a flying blade. Either trigger takes the bubble off the
 * grid, hides it and starts DestroyUpper, which moves the blade one cell by tween, deals with the
 * bubble standing there and calls itself for the next cell, until the blade passes the top. Only
 * then does the run destroy the fire bubble itself, since each step needs it alive. The blade is a
 * separate object, kept by id in bladeId_.
 */
#include "bubbles/BubbleFire.h"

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

using Helper = BubbleMatrixControllerHelper;

void BubbleFire::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Fire);
    if (Avatar) Avatar->setEnabled(true);
    bladeId_ = 0;
}

// Looked up by id on each use, so callers must expect null once the blade is gone.
GameObject* BubbleFire::Shuriken() const { return bladeId_ ? GameObject::findById(bladeId_) : nullptr; }

void BubbleFire::activeExplode(std::function<void()>) {
    if (!IsHanging || IsDying() || !Field()) return;
    IsHanging = false;
    launchBlade();
}

void BubbleFire::OnHit(BaseBubble* hitTarget) {
    IField* ctl = Field();
    if (!hitTarget || !ctl || !IsHanging || IsDying()) return;
    if (static_cast<int>(hitTarget->GetDataType()) <= static_cast<int>(BubbleType::BulletStart)) return;
    ctl->DestroyBubble(hitTarget, true, true, false, 0, 1);
    IsHanging = false;
    launchBlade();
    if (ctl->Cannon()) ctl->Cannon()->myResetShot();
}

void BubbleFire::launchBlade() {
    IField* ctl = Field();
    bubbleMatrixPos = data.MatrixPosition;
    // Off the grid at once on both paths: nothing lands on it, blasts skip it.
    if (collider) collider->setEnabled(false);
    ctl->Matrix().Remove(this);

    GameObject* blade = GameObject::create("Shuriken", transform()->parent());
    blade->transform().setLocalPosition(transform()->localPosition());
    // The spin sits on a child so that it turns the picture without touching the parent, which the
    // step tween moves.
    GameObject* spin = GameObject::create("Spin", &blade->transform());
    auto* s = spin->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/blade"));
    const float size = BubbleTemplates::settings.pictureSize * 1.15f;
    s->setSize({size, size});
    s->setSortingLayer("Effects");
    Tweens::localRotate(&spin->transform(), 360, kSpinSpeed).setSpeedBased().setEase(Ease::Linear).setLoops(-1);
    bladeId_ = blade->instanceId();
    if (Avatar) Avatar->setEnabled(false);
    DestroyUpper(data.MatrixPosition, transform()->position().y);
}

void BubbleFire::endBlade() {
    if (GameObject* blade = Shuriken()) {
        // The spin loops without end, so its tween has to be stopped before the objects go.
        Tweens::killTree(blade);
        GameObject::Destroy(blade);
    }
    bladeId_ = 0;
}

void BubbleFire::DestroyUpper(Vec2 currentCell, float py) {
    IField* ctl = Field();
    GameObject* blade = Shuriken();
    // Above the visible field (or above the grid's first row): the run is over.
    if (!ctl || !blade || py > ctl->WorldTopBorderY() || currentCell.x < 0) {
        endBlade();
        if (!ctl) return;
        ctl->DestroyBubble(this, true, true, false, 0, 1);
        // The last cells are checked after the pops' fade: stay busy till then.
        Tweens::delay(0.25f).onComplete([busy = BusyGuard::token(ctl)] {});
        return;
    }
    const int row = Helper::ToCellCoord(currentCell.x);
    // From row 2 the blade steps to rows 1, 0 and -1, unless the top border stops it sooner; the
    // row test comes at the start of the following call.
    const Vec2 next = Helper::GetAdjacenceLocation(Helper::IsOddRow(row) ? 0 : 5, currentCell);
    const Vec2 to = Helper::PositionForCell(next, ctl->Geometry());
    // Each step holds its own token, and the next one is taken inside this step's callback, so the
    // board does not turn idle between steps.
    auto busy = BusyGuard::token(ctl);
    const BaseBubble::Ref self(this);
    ctl->PlaySound(Sfx::Shuriken);
    Tweens::localMove(&blade->transform(), to, kStepTime).setEase(Ease::Linear).onComplete([self, busy, next, to] {
        auto* fire = static_cast<BubbleFire*>(self.get());
        IField* f = busy->field();
        if (!fire || !f || fire->IsDying()) return;
        GameObject* b = fire->Shuriken();
        if (!b) return;
        // The hidden bubble follows the blade, so its own pop at the end happens where the blade
        // stopped.
        fire->transform()->setLocalPosition(to);
        const int r = Helper::ToCellCoord(next.x), c = Helper::ToCellCoord(next.y);
        if (BaseBubble* hit = BaseBubble::From(f->Matrix().GetBubble(r, c)); hit && hit != fire && !hit->IsDying()) {
            if (hit->Kind().setOffByBlast)
                hit->activeExplode();
            else
                f->DestroyBubble(hit, true, true, false, 0, 1);
        }
        fire->DestroyUpper(next, b->transform().position().y);
    });
}

}  // namespace hp
