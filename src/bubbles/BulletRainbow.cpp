/*
 * Lands a ball in a grid cell, gathers the colour clusters next to it and destroys those that are
 * large enough. OnTargetCollision has to place the ball in the matrix before it searches, and then
 * takes one of three ends: the groups pop, a swallowing neighbour is hit, or the ball settles into
 * its cell and destroys itself. One shared busy token covers the landing and, in the last case,
 * the settling move as well.
 */
#include "bubbles/BulletRainbow.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "board/BubbleMatrixControllerHelper.h"
#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "common/BulletSoundNames.h"
#include "common/Global.h"
#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

std::vector<BubbleColor> BulletRainbow::ColorsForLevel(int level) {
    std::vector<BubbleColor> c{BubbleColor::Red, BubbleColor::Orange, BubbleColor::Green, BubbleColor::Cyan};
    // Level 25 gives four colours, 26 to 100 give five, and 101 gives the empty list, which Joins
    // reads as a match for every colour.
    if (level > 100) return {};
    if (level > 25) c.push_back(BubbleColor::Purple);
    return c;
}

bool BulletRainbow::Joins(BubbleColor c) const {
    return arrColors.empty() || std::find(arrColors.begin(), arrColors.end(), c) != arrColors.end();
}

void BulletRainbow::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    BaseBubble::SetUpData(std::move(d), willReplaceExplosion);
    SetType(BubbleType::Rainbow);
    arrColors = ColorsForLevel(Global::Level);
}

void BulletRainbow::OnTargetCollision(BaseBubble* hitTarget) {
    if (!IsMoving) return;
    IsMoving = false;
    IField* ctl = Field();
    if (!ctl) return;
    auto busy = BusyGuard::token(ctl);
    ctl->CollectBubble(this);
    StopShotEffect();
    if (collider) collider->setEnabled(false);

    Vec2 cell;
    if (hitTarget && hitTarget->HasCell()) {
        cell = BubbleMatrixControllerHelper::CellForCollision2(*this, *hitTarget, ctl->Matrix(), ctl->Geometry());
    } else {
        if (HasBody()) Rigid2D->setVelocity({0, 0});
        cell = BubbleMatrixControllerHelper::CellForPosition(transform()->localPosition(), ctl->Geometry());
    }
    bubbleMatrixPos = cell;
    transform()->setLocalRotation(0);
    SetUpPos(cell);
    // In the grid, so that the group searches pass through it (never over a living bubble).
    const int row = int(cell.x), col = int(cell.y);
    try {
        // An occupied cell is left as it is. An out_of_range from either call is swallowed, and
        // the landing carries on with the neighbour search.
        if (!ctl->Matrix().GetBubble(row, col)) ctl->Matrix().Insert(this, row, col, false, false);
    } catch (const std::out_of_range&) {
    }

    // Collected in full before anything is destroyed, so that popping one group cannot change the
    // search for the next.
    std::vector<IField::BubbleList> groups;
    BaseBubble* swallower = nullptr;
    for (IMatrixBubble* m : ctl->Matrix().GetNeighbors(cell, 1)) {
        BaseBubble* n = From(m);
        if (!n || n == this || n->IsDying()) continue;
        if (HasUsableColor(n->GetDataType()) && n->GetColor() != BubbleColor::None && Joins(n->GetColor())) {
            IField::BubbleList g;
            for (IMatrixBubble* gm : ctl->Matrix().GetColorCluster(n))
                if (BaseBubble* b = From(gm)) g.push_back(b);
            // With the rainbow counted in the cluster, two bubbles of a colour make 3 and pop,
            // while a single one makes 2 and stays.
            if (g.size() > 2) {
                for (BaseBubble* b : g) ctl->UnwatchTurns(b);
                groups.push_back(std::move(g));
            }
        } else if (n->IsHanging && n->Kind().swallowsLandings && n->ReactsToHits()) {
            swallower = n;
        }
    }

    ICannonHooks* cannon = ctl->Cannon();
    if (groups.empty()) {
        if (swallower) {
            swallower->OnHit(this);
            if (!IsDying()) SelfDestroy();  // a kind that did not take it after all
            if (cannon) cannon->myResetShot();
            return;
        }
        const Vec2 p = BubbleMatrixControllerHelper::PositionForCell(cell, ctl->Geometry());
        Tweens::localMove(transform(), p, 0.05f)
            .setEase(Ease::OutBack)
            .setTarget(gameObject())
            .onKill([this, busy, life = gameObject()->lifeId()] {
                // The pop hangs on the end of the tween, so that cutting the move short does not
                // leave the ball standing. The life id is compared because the object may hold
                // another bubble by then, and the captured token keeps the board busy until this
                // callback is dropped.
                if (gameObject()->lifeId() == life) SelfDestroy();
            });
        if (cannon) cannon->myResetShot();
        return;
    }
    ctl->DestroyBubble(this, true, true, false, 0, 1);
    for (const IField::BubbleList& g : groups) ctl->DestroyCluster(g, true, false, {}, kExplosion, 1, nullptr);
    ctl->PlaySound(BulletSfx::Rainbow);
    if (cannon) cannon->myResetShot();
}

void BulletRainbow::SelfDestroy(const std::vector<BaseBubble*>&) {
    if (IField* ctl = Field()) ctl->DestroyBubble(this, true, true, true, 0, 1);
}

}  // namespace hp
