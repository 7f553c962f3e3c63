#pragma once
// The board of the level screen as the bubbles see it: the grid and its
// geometry, the hanging bubbles, hanging, destroying and dropping bubbles,
// the scroll checks, the combo and power-bar counts, the spring wave of a
// landing and the hooks into the cannon, the level flow, the level screen and
// the audio. The board controller implements it; bubbles reach it only
// through the handle they are given when the board spawns them, never through
// a global, and they change the board's state only through these operations.
//
// The busy and falling counters live here and are raised and lowered only by
// a BusyGuard, so every raise has its lowering. A Ref notices when the board
// has gone with its scene.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "board/BubbleMatrix.h"
#include "board/BubbleMatrixGeometry.h"
#include "common/BubbleTypes.h"
#include "platform/Math.h"

namespace hp {

class BaseBubble;
class BubbleColorHelper;
class ICannonHooks;
class IFieldUI;
class ILevelHooks;
class Transform;

class IField {
public:
    using BubbleList = std::vector<BaseBubble*>;

    // A reference to a board: get() is null once the board has gone.
    class Ref {
    public:
        Ref() = default;
        explicit Ref(IField* f) : self_(f ? f->self_ : nullptr) {}
        IField* get() const {
            auto s = self_.lock();
            return s ? *s : nullptr;
        }

    private:
        std::weak_ptr<IField*> self_;
    };

    // The counters a BusyGuard holds up.
    enum class Counter { Busy, Falling };
    // What JoinSpringWave did.
    enum class SpringJoin { Full, Already, Joined };

    virtual ~IField() = default;

    // ---- the grid ----
    virtual BubbleMatrix& Matrix() = 0;
    virtual const BubbleMatrixGeometry& Geometry() const = 0;
    // The hanging bubbles, in the order they were hung.
    virtual const BubbleList& BubblesList() const = 0;
    // The ball pictures by colour (null without one).
    virtual const BubbleColorHelper* Palette() const = 0;

    // ---- hooks (null when not installed) ----
    virtual ICannonHooks* Cannon() const = 0;
    virtual ILevelHooks* Level() const = 0;
    virtual IFieldUI* UI() const = 0;
    // Plays a sound of the bank by name (nothing without an audio hook).
    virtual void PlaySound(std::string_view sfx) const = 0;

    // ---- spawning and hanging ----
    // A bubble of `type` from the pool, on the cannon (under its Storage) or in the field.
    virtual BaseBubble* SpawnBubbleOfType(BubbleType type, bool isOnCannonBase) = 0;
    // Hangs a bubble into cell matrixPos (row, column); a taken cell gives the nearest free one.
    virtual void HangBubble(BaseBubble* bubble, Vec2 matrixPos, bool isInit = false) = 0;
    // Moves a bubble into the spawn field, keeping its world position.
    virtual void CollectBubble(BaseBubble* bubble) = 0;

    // ---- destruction and drops ----
    virtual void DestroyBubble(BaseBubble* bubble, bool explodes, bool selfKill = true, bool dropByChecking = false,
                               float effectDelay = 0, float dropForce = 1, Transform* dropFromObject = nullptr) = 0;
    // The same removal ending the bubble with the short Kill().
    virtual void DestroyBubble(BaseBubble* bubble) = 0;
    virtual void DestroyBubbleAtCell(int x, int y, bool explode, bool selfKill = true) = 0;
    virtual void DestroyCluster(const BubbleList& cluster, bool explodes, bool dropByConnectionCheck = false,
                                const std::vector<BubbleType>& exceptTypes = {},
                                std::string_view explosionType = "SparkExplosion2D", float dropForce = 1,
                                Transform* dropFromObject = nullptr) = 0;
    virtual void DestroyNeighbors(Vec2 targetLocation, int range, bool explode,
                                  const std::vector<BubbleType>& exceptTypes = {},
                                  std::string_view explosionType = "SparkExplosion2D", float dropForce = 1,
                                  Transform* dropFromObject = nullptr) = 0;
    // The chain-reaction removal used by the bomb bubbles.
    virtual void DestroyClusterBomb(const BubbleList& cluster) = 0;
    virtual void DestroyNeighborsBomb(Vec2 targetLocation, int range) = 0;
    // Removal of a whole row (schedules the move-down check 1 s later).
    virtual void DestroyClusterHorizontal(int row) = 0;
    // Removal of every visible hanging bubble of one colour, with the flower's effect.
    virtual void DestroyClusterByColor(BubbleColor color) = 0;
    // The timed popping of a matched group: one member every 0.05 s, then the connection checks.
    virtual void DestroyCluster2(const BubbleList& cluster, bool explodes, bool dropByConnectionCheck = false) = 0;
    // Drops the bubbles next to `location` that no longer reach the top.
    virtual void CheckBubbleConnections(Vec2 location) = 0;

    // ---- scrolling ----
    // The move-down check of one row after 0.01 s.
    virtual void CoCheckToMoveDown(int row) = 0;
    virtual void CheckToMoveDownAllRow() = 0;

    // ---- turn, combo and counts ----
    virtual void incCombo(Vec2 pos) = 0;
    // Starts (true) or ends (false) counting a combo.
    virtual void activeCombo(bool flag) = 0;
    // The combo ends (a ball hung without popping).
    virtual void BreakCombo() = 0;
    // One more bubble destroyed for the power bar.
    virtual void incTotalBallDestroyed() = 0;
    virtual void DarkenBackground() = 0;
    // A colour the level started with, drawn at random.
    virtual BubbleColor GetColorOnStage() const = 0;
    // The bubble is told at the end of every turn (BaseBubble::OnTurnEnded) until unwatched.
    virtual void WatchTurns(BaseBubble* bubble) = 0;
    virtual void UnwatchTurns(const BaseBubble* bubble) = 0;

    // ---- the spring wave of a landing ----
    // A new wave, started by `first`.
    virtual void StartSpringWave(BaseBubble* first) = 0;
    // Adds a bubble to the current wave unless the wave is full or has it already.
    virtual SpringJoin JoinSpringWave(BaseBubble* bubble) = 0;

    // ---- flight and falls ----
    // Field colliders below world height `worldY` become solid (a flying ball climbs).
    virtual void EnableCollidersBelow(float worldY) = 0;
    // World height below which a falling copy is taken back uncaught.
    virtual float FallingKillY() const = 0;
    // World height of the top of the visible field (the top border line).
    virtual float WorldTopBorderY() const = 0;

    // Board sequences still running; the cannon waits until it is 0.
    int BusyCount() const { return busy_; }
    // Dropped bubbles still falling.
    int FallingCount() const { return falling_; }

protected:
    IField() : self_(std::make_shared<IField*>(this)) {}
    IField(const IField&) = delete;
    IField& operator=(const IField&) = delete;
    // Every Ref and BusyGuard taken from this board lets go of it (the board is going).
    void Retire() { self_.reset(); }

private:
    friend class BusyGuard;
    std::shared_ptr<IField*> self_;
    int busy_ = 0;
    int falling_ = 0;
};

}  // namespace hp
