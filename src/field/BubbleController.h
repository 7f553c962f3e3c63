#pragma once
// The board controller of the level screen: it owns the grid geometry, the
// bubble matrix and the list of hanging bubbles of the level being played.
// It builds the starting field from the level document, creates bubbles for
// the field and for the cannon from the object pool, hangs landed bubbles,
// destroys bubbles singly and in groups (popping a matched group one bubble
// every 0.05 s), drops bubbles cut off from the top, scrolls the view as the
// field grows and shrinks, counts combos and fills the power bar, praises a
// good shot and answers the cannon's questions about colours and reachable
// cells. Bubbles see it only as their IField (handed to each bubble it
// spawns); the parts above the field may reach it as BubbleController::Instance
// while the level screen lives.
//
// Calls into the cannon, the level flow, the level screen and the audio go
// through the hook interfaces installed with SetCannon, SetLevel, SetUI and
// SetSound; a missing hook is skipped.
//
// Removal is by object: a destroy removes the very bubble it was given from
// the grid and from the list, never whatever stands in its cell now, and a
// repeated destroy of a bubble in the same life does nothing. A ball is never
// hung over a living bubble (it takes the nearest free cell).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/BubbleMatrix.h"
#include "board/BubbleMatrixGeometry.h"
#include "common/BubbleTypes.h"
#include "board/IBubbleMatrixHost.h"
#include "board/IField.h"
#include "board/NullConnectBall.h"
#include "field/FieldLayout.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/world/LayerMask.h"
#include "platform/world/PhysicsWorld.h"
#include "platform/world/ShapeChanges.h"

namespace hp {

class BaseBubble;
class GameObject;
class Transform;
class ICannonHooks;
class ILevelHooks;
class IFieldUI;
struct XMLLevel;

class BubbleController : public Component, public IBubbleMatrixHost, public IField {
public:
    using BubbleList = IField::BubbleList;

    static BubbleController* Instance;

    explicit BubbleController(FieldLayout layout = {});
    ~BubbleController() override;

    // ---- layout (settings of the level screen) ----
    float topBorder = 0;
    int initRows = 0;
    int rowsOnScreen = 12;
    int columns = 11;
    float cellSize = 64;
    float cellOffsetY = 7;
    float topOffset = 150;
    float leftOffset = 0, rightOffset = 0;  // not read
    Transform* anchor = nullptr;       // the top border line (moves with the camera)
    Transform* spawnField = nullptr;   // container of every hanging bubble
    Transform* borderLeft = nullptr;
    Transform* borderRight = nullptr;
    Transform* borderTop = nullptr;
    Transform* camera = nullptr;       // the level camera (scrolled to keep the field in view)
    Vec2 spawnFieldSize{720, 1280};
    std::string explosionTemplate = "effect_win_bonus";

    // ---- state ----
    BubbleColor NearestColor = BubbleColor::None;  // not used by the game
    float SpawnFieldTopPosY = 0;
    bool IsComboActive = false, IsNewTurn = false;  // not used by the game
    int totalBallDestroyed = 0;
    int totalBallDestroyedPerShot = 0;
    bool isActiveCombo = false;
    int comboScore = 0;
    // Probe radius of the reachability test: 18 design pixels in world units.
    float radiusBall = 0;
    bool isPlayingSoundFillEff = false;
    float clusterExplodeDelay = 0.02f;
    float dropByConnectionDelay = 0.3f;  // not used by the game
    float defaultEffectDuration = 0.5f;
    float cameraDistance = 0;
    bool isMoving = false;
    std::string layerDefault = "Default";
    LayerMask layerMask;
    Vec2 mirrorTarget;

    // ---- hooks ----
    void SetCannon(ICannonHooks* c) { cannon_ = c; }
    void SetLevel(ILevelHooks* l) { level_ = l; }
    void SetUI(IFieldUI* u) { ui_ = u; }
    ICannonHooks* Cannon() const override { return cannon_; }
    ILevelHooks* Level() const override { return level_; }
    IFieldUI* UI() const override { return ui_; }
    // Plays a sound of the bank by name (nothing without an audio hook).
    void PlaySound(std::string_view sfx) const override;
    const BubbleColorHelper* Palette() const override;

    // ---- set-up and spawning ----
    void SetUpLevel(const XMLLevel& levelData);
    // A bubble of `type` from the pool, on the cannon (under its Storage) or in the field.
    BaseBubble* SpawnBubbleOfType(BubbleType type, bool isOnCannonBase) override;
    // Places a bubble at the centre of cell (row x, column y) and hangs it there.
    void ArrangeBubbleCell(BaseBubble* bubble, int x, int y, bool init = false);
    // Hangs a bubble into cell matrixPos (row, column); a taken cell gives the nearest free one.
    void HangBubble(BaseBubble* bubble, Vec2 matrixPos, bool isInit = false) override;
    // Moves a bubble into the spawn field, keeping its world position.
    void CollectBubble(BaseBubble* bubble) override;
    void disableBallColliders();
    void enableBallCollidersInCamera();
    void SetCameraDistance();
    float getTopBorderY() const;
    float getWorldTopBorderY() const;
    const BubbleList& BubblesList() const override { return bubblesList; }
    int rowsOnScreenFix() const;

    // ---- destruction and drops ----
    void DestroyBubble(BaseBubble* bubble, bool explodes, bool selfKill = true, bool dropByChecking = false,
                       float effectDelay = 0, float dropForce = 1, Transform* dropFromObject = nullptr) override;
    // The same removal ending the bubble with the short Kill().
    void DestroyBubble(BaseBubble* bubble) override;
    void DestroyBubbleAtCell(int x, int y, bool explode, bool selfKill = true) override;
    void DestroyCluster(const BubbleList& cluster, bool explodes, bool dropByConnectionCheck = false,
                        const std::vector<BubbleType>& exceptTypes = {},
                        std::string_view explosionType = "SparkExplosion2D", float dropForce = 1,
                        Transform* dropFromObject = nullptr) override;
    void DestroyNeighbors(Vec2 targetLocation, int range, bool explode, const std::vector<BubbleType>& exceptTypes = {},
                          std::string_view explosionType = "SparkExplosion2D", float dropForce = 1,
                          Transform* dropFromObject = nullptr) override;
    // The chain-reaction removal used by the bomb bubbles.
    void DestroyClusterBomb(const BubbleList& cluster) override;
    void DestroyNeighborsBomb(Vec2 targetLocation, int range) override;
    // Removal of a whole row (schedules the move-down check 1 s later).
    void DestroyClusterHorizontal(int row) override;
    void DestroyClusterHorizontal(const BubbleList& cluster, bool explodes, bool dropByConnectionCheck = false,
                                  const std::vector<BubbleType>& exceptTypes = {},
                                  std::string_view explosionType = "SparkExplosion2D", float dropForce = 1,
                                  Transform* dropFromObject = nullptr);
    // Removal of every visible hanging bubble of one colour, with the flower's effect.
    void DestroyClusterByColor(BubbleColor color) override;
    // The timed popping of a matched group: one member every 0.05 s, then the connection checks.
    void DestroyCluster2(const BubbleList& cluster, bool explodes, bool dropByConnectionCheck = false) override;
    // Drops the bubbles next to `location` that no longer reach the top.
    void CheckBubbleConnections(Vec2 location) override;
    // Drops every bubble still hanging, after 0.25 s.
    void DestroyAllTheRest();
    bool checkNoMoreBubbleOnStage() const;
    // The end-of-level show of the balls left over; `callback` 0.7 s after the last launch.
    void ShowBubbleSpamEffect(int bubblesLeft, std::function<void()> callback);
    // The most balls the end-of-level show flies one by one (3 s of them).
    static constexpr int kMaxBonusFlights = 30;

    // ---- scrolling ----
    void MoveUp(std::function<void()> onMoveFinished);
    void MoveUp() override { MoveUp(std::function<void()>{}); }
    void CheckToMoveDown(int rowIndex);
    // CheckToMoveDown after 0.01 s.
    void CoCheckToMoveDown(int row) override;
    void CheckToMoveDownAllRow() override;
    // The camera height that shows row `a` as the lowest visible row.
    float CameraTargetForRow(int a) const;

    // ---- combos and counts ----
    void activeCombo(bool flag) override;
    void incCombo(Vec2 pos) override;
    void BreakCombo() override { activeCombo(false); }
    void incTotalBallDestroyed() override;
    void incTotalBallDestroyedClassic();
    void incTotalBallDestroyedWithMonkey();
    void resetTotalBallDestroyedPerShot() { totalBallDestroyedPerShot = 0; }
    void checkEffectWithTotalBallDestroyedPerShot();
    // Picks the power bar rule (the monkey character's or the classic one).
    void SetPowerBarRule(bool withMonkey);

    // ---- colours ----
    BubbleColor GetNearestColorCluster();
    BubbleColor GetAnotherNearestColorCluster();
    BubbleColor GetNearestColorSingle();
    BubbleColor GetColorOnStage() const override;
    // The colours the level started with, in the order they first appeared.
    const std::vector<BubbleColor>& ColorsOnStage() const { return listColorsOnStage; }
    // The free cells of the last colour query that a straight shot reaches, lowest first.
    const std::vector<NullConnectBall>& ShootableCells() const { return listCanShot; }
    bool HasColorBubble() const override;
    bool HasColor(BubbleColor color) const;
    bool checkColorCanShoot(const BaseBubble* currentBubble);
    BubbleColor getColorCanShoot(const BaseBubble* currentBubble = nullptr);
    // The same, from the cells the last check or refresh found (nothing has
    // moved since: a check that failed asking at once for another colour).
    BubbleColor getColorCanShootAsLastFound(const BaseBubble* currentBubble = nullptr);
    // A straight line from the muzzle to `target` (spawn-field space) is not blocked.
    bool checkCanMoveToCanonBall(Vec2 target);
    // The end of a turn for every bubble watching turns (the warp bubbles change colour).
    void changeColorAllWarpBalls();
    void DarkenBackground() override;
    void WatchTurns(BaseBubble* bubble) override;
    void UnwatchTurns(const BaseBubble* bubble) override;
    // The bubbles watching turns, in the order they started.
    const BubbleList& WarpBalls() const { return listWarpBalls; }

    // ---- the spring wave ----
    void StartSpringWave(BaseBubble* first) override;
    SpringJoin JoinSpringWave(BaseBubble* bubble) override;
    const BubbleList& SpringWave() const { return listBubblesEffSpring; }
    // The most bubbles a wave takes in (one more may join at its last step).
    static constexpr size_t kSpringMaxBubbles = 20;
    void EnableCollidersBelow(float worldY) override;

    // ---- the grid ----
    const BubbleMatrixGeometry& Geometry() const override { return geometry_; }
    BubbleMatrix& Matrix() override { return *matrix_; }
    const BubbleMatrix& Matrix() const { return *matrix_; }
    int CurrentLevel() const override;
    float WorldTopBorderY() const override { return getWorldTopBorderY(); }
    BubbleColor RandomColor() override;
    const FieldLayout& Layout() const { return layout_; }
    // World height below which a falling copy is taken back uncaught.
    float FallingKillY() const override;

    // ---- the states a turn waits on ----
    // No board sequence runs and no dropped bubble is still falling.
    bool IsQuiet() const { return BusyCount() == 0 && FallingCount() == 0; }
    // Quiet, and the view is not scrolling either: the field is at rest for the next shot.
    bool IsSettled() const { return IsQuiet() && !isMoving; }

    void awake() override;
    void onDestroy() override;

private:
    Co coDestroyCluster2(std::vector<std::pair<BaseBubble*, uint32_t>> group);
    Co coDestroyAllTheRest();
    Co coShowBubbleSpamEffect(int bubblesLeft, std::function<void()> callback);
    void moveCamera(float targetY, std::function<void()> onArrived);
    // Removes one bubble object from bubblesList; false when it was not there.
    bool unlist(const BaseBubble* bubble);
    bool isVisible(const BaseBubble& b) const;
    void refreshShootableCells();
    // The reachability probe itself (the colliders already in place).
    bool probeLine(Vec2 target, const PhysicsWorld::QueryBoxes* boxes = nullptr);
    // Where the probes start: the muzzle, or where the layout puts it.
    Vec2 probeStart() const;
    // The answers of the last refreshShootableCells and what they were found against:
    // the colliders' shapes and which of them stop a probe, the muzzle and the probe's
    // size. A turn asks several times, and between turns only a few shapes come or go:
    // a cell aimed at the same point from the same muzzle, whose line passes none of
    // them, answers as before.
    struct ProbeAnswer {
        int key;  // the cell's row * 1024 + column
        Vec2 goal;
        bool reachable;
    };
    struct ProbeMemo {
        std::vector<uint32_t> setup;  // the muzzle, the probe's size and layers
        ShapeChanges::Look shapes;
        std::vector<ProbeAnswer> answers;  // by key
        std::vector<ProbeAnswer> next;     // the list a refresh fills (the last but one, kept for its room)
    };
    ProbeMemo probeMemo_;
    // One ball of the end-of-level show, worth `balls` balls left (0: only for show).
    void launchSpamBall(int balls);
    // Switches on the walls' upper reach (the field hangs deeper than the walls alone cover).
    void extendWalls();
    // Sets off a bubble whose kind is set off when caught in a destroyed group
    // (a row bomb also checks its row for a move down); false for other kinds.
    bool setOffPowerInGroup(BaseBubble* b);

    FieldLayout layout_;
    BubbleMatrixGeometry geometry_;
    std::unique_ptr<BubbleMatrix> matrix_;
    BubbleList bubblesList;
    BubbleList listBubblesEffSpring;
    BubbleList listWarpBalls;
    std::vector<BubbleColor> listColorsOnStage;
    // Free cells next to colour bubbles, and those of them a straight shot reaches.
    std::vector<NullConnectBall> list, listCanShot;
    std::function<void()> actIncTotalBallDestroyed;
    ICannonHooks* cannon_ = nullptr;
    ILevelHooks* level_ = nullptr;
    IFieldUI* ui_ = nullptr;
    std::vector<int> fallbackLogged_;
    CoHandle fillSoundCo_;
};

}  // namespace hp
