/*
 * Runs the bubble field: it builds a level's grid, hangs and destroys bubbles, scrolls the camera
 * as rows clear, counts pops and works out which cells a shot can reach. The matrix knows the
 * cells and bubblesList holds the hanging bubbles; HangBubble and DestroyBubble keep the two in
 * step, and the group methods end in DestroyBubble or in a kind's own reaction. SetCameraDistance
 * has to run after SetUpLevel has placed the field and before the first scroll. Group steps mostly
 * work on snapshots, because a pooled bubble can begin a new life meanwhile.
 */
#include "field/BubbleController.h"

#include <algorithm>
#include <array>

#include "board/BubbleColorHelper.h"
#include "board/BubbleMatrixControllerHelper.h"
#include "board/BusyGuard.h"
#include "board/ICannonHooks.h"
#include "board/IFieldUI.h"
#include "board/ILevelHooks.h"
#include "common/SoundNames.h"
#include "services/SoundController.h"
#include "bubbles/BaseBubble.h"
#include "bubbles/BubbleKinds.h"
#include "bubbles/BubbleTemplates.h"
#include "levels/XMLLevel.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Collider2D.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/Physics2D.h"

namespace hp {

// Set in awake and cleared only by the controller it points to, so it is null before the first
// awake.
BubbleController* BubbleController::Instance = nullptr;

namespace {

using Helper = BubbleMatrixControllerHelper;

// Seconds coDestroyCluster2 pauses after each bubble it pops.
constexpr float kClusterPopInterval = 0.05f;
// Seconds between a row, colour or cluster destruction and the check that scrolls the field, which
// leaves the pops time to empty their rows.
constexpr float kMoveDownCheckDelay = 1.0f;
// Camera speed in local units per second, not a duration: a scroll of 600 units takes 2 seconds.
constexpr float kCameraSpeed = 300.0f;
// Seconds during which further pops do not start the power bar's fill sound again.
constexpr float kFillSoundLength = 0.3f;
// World units a probe advances per step; with kProbeSteps at 100 it reaches goals less than 3
// units away.
constexpr float kProbeStep = 0.03f;
constexpr int kProbeSteps = 100;
// Steps 0 to 20 skip the obstacle test, so bubbles within about 0.63 units of the muzzle do not
// block a probe.
constexpr int kProbeFirstObstacleStep = 21;

bool excepted(const std::vector<BubbleType>& exceptTypes, BubbleType t) {
    return std::find(exceptTypes.begin(), exceptTypes.end(), t) != exceptTypes.end();
}

// A bubble with the life it had when a list was taken: a later step acts on
// it only while it is still in that life.
using Snapshot = std::vector<std::pair<BaseBubble*, uint32_t>>;

// Accepts lists of BaseBubble as well as lists of matrix entries, which are converted with From.
// Entries that yield no bubble are dropped, so positions in the result can differ from those in
// the source list.
template <class List>
Snapshot snapshot(const List& bubbles) {
    Snapshot out;
    out.reserve(bubbles.size());
    for (auto* m : bubbles) {
        BaseBubble* b = nullptr;
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::decay_t<decltype(m)>>>, BaseBubble>)
            b = m;
        else
            b = BaseBubble::From(m);
        if (b) out.emplace_back(b, b->gameObject()->lifeId());
    }
    return out;
}

// Returns the bubble only if its object still has the recorded life id, and null once the pool has
// reused it. The stored pointer is followed before that test, so the component itself must still
// be allocated.
BaseBubble* alive(const std::pair<BaseBubble*, uint32_t>& e) {
    GameObject* o = e.first->gameObject();
    return o && o->lifeId() == e.second ? e.first : nullptr;
}

}  // namespace

// Copies the layout's measures into the working fields and makes an empty matrix, so that matrix_
// is never null before SetUpLevel runs. Physics queries are limited to the Hanging layer, which
// leaves balls on the cannon out of the probes.
BubbleController::BubbleController(FieldLayout layout) : layout_(std::move(layout)) {
    rowsOnScreen = layout_.rowsOnScreen;
    columns = layout_.columns;
    cellSize = layout_.cellSize;
    cellOffsetY = layout_.cellOffsetY;
    topOffset = layout_.topOffset;
    spawnFieldSize = layout_.spawnFieldSize;
    explosionTemplate = layout_.spamExplosion;
    layerMask = LayerMask::layer(static_cast<int>(BubbleLayer::Hanging));
    matrix_ = std::make_unique<BubbleMatrix>(0, columns, this);
    geometry_.Columns = columns;
    geometry_.CellSize = cellSize;
    geometry_.CellOffsetY = cellOffsetY;
    geometry_.RowsOnScreen = rowsOnScreen;
}

BubbleController::~BubbleController() {
    Retire();
    // Another controller may have taken over Instance by now; the test keeps its pointer intact.
    // onDestroy does the same, for whichever of the two runs first.
    if (Instance == this) Instance = nullptr;
}

void BubbleController::awake() {
    Instance = this;
    if (borderLeft) borderLeft->setLocalPosition({-layout_.wallX * cellSize, 0});
    if (borderRight) borderRight->setLocalPosition({layout_.wallX * cellSize, 0});
    // 18 design pixels in world units. The design width, not the device's
    // pixels: the probe must not shrink on a sharper screen.
    radiusBall = 18.0f / layout_.screenResolution.x;
    layerDefault = std::string(PictureLayer::Default);
    SetPowerBarRule(layout_.monkeyPowerBar);
}

void BubbleController::onDestroy() {
    Retire();
    if (Instance == this) Instance = nullptr;
}

const BubbleColorHelper* BubbleController::Palette() const { return BubbleColorHelper::Instance; }

// Adds a bubble to those whose OnTurnEnded is called each turn. A second request for the same
// bubble is ignored, otherwise it would react twice per turn.
void BubbleController::WatchTurns(BaseBubble* bubble) {
    if (bubble && std::find(listWarpBalls.begin(), listWarpBalls.end(), bubble) == listWarpBalls.end())
        listWarpBalls.push_back(bubble);
}

void BubbleController::UnwatchTurns(const BaseBubble* bubble) { std::erase(listWarpBalls, bubble); }

// Begins a new wave by forgetting the members of the previous one; a null first bubble leaves the
// wave empty.
void BubbleController::StartSpringWave(BaseBubble* first) {
    listBubblesEffSpring.clear();
    if (first) listBubblesEffSpring.push_back(first);
}

// Fullness is tested before membership, so once the wave is full even a member gets Full. The test
// is greater-than, so the list can grow to kSpringMaxBubbles + 1 entries, the first bubble
// included.
IField::SpringJoin BubbleController::JoinSpringWave(BaseBubble* bubble) {
    if (listBubblesEffSpring.size() > kSpringMaxBubbles) return SpringJoin::Full;
    if (std::find(listBubblesEffSpring.begin(), listBubblesEffSpring.end(), bubble) != listBubblesEffSpring.end())
        return SpringJoin::Already;
    listBubblesEffSpring.push_back(bubble);
    return SpringJoin::Joined;
}

void BubbleController::EnableCollidersBelow(float worldY) {
    // Only hanging bubbles: one set off (a fire bubble riding its blade) keeps its collider off.
    for (BaseBubble* b : bubblesList)
        if (b->IsHanging && b->collider && !b->collider->enabled() && b->transform()->position().y < worldY)
            b->collider->setEnabled(true);
}

// Chooses how a popped bubble counts towards the power bar. The rule is stored as a function, so
// incTotalBallDestroyed need not know which one is active.
void BubbleController::SetPowerBarRule(bool withMonkey) {
    if (withMonkey)
        actIncTotalBallDestroyed = [this] { incTotalBallDestroyedWithMonkey(); };
    else
        actIncTotalBallDestroyed = [this] { incTotalBallDestroyedClassic(); };
}

void BubbleController::PlaySound(std::string_view sfx) const {
    SoundController::Play(sfx);
}

int BubbleController::CurrentLevel() const { return level_ ? level_->Level() : 1; }

// The upper bound is exclusive, as the list indexing in GetColorOnStage relies on, so this yields
// colour values 1 to 7 and never None.
BubbleColor BubbleController::RandomColor() { return static_cast<BubbleColor>(Random::range(1, 8)); }

// World height below which falling bubbles count as gone: the camera's lower edge minus a margin.
// Without a camera the field's position serves as the centre, and without either it is 0.
float BubbleController::FallingKillY() const {
    const float base = camera ? camera->position().y : (spawnField ? spawnField->position().y : 0.0f);
    return base - layout_.cameraOrthographicSize() - layout_.fallingKillDepth;
}

// ====================================================================== set-up

void BubbleController::SetUpLevel(const XMLLevel& levelData) {
    initRows = levelData.Rows;
    columns = levelData.Columns;
    // The level may have another number of columns, so the matrix is rebuilt rather than emptied.
    // The old bubbles are only forgotten here, not returned to the pool.
    matrix_ = std::make_unique<BubbleMatrix>(0, columns, this);
    bubblesList.clear();

    geometry_ = BubbleMatrixGeometry{};
    geometry_.topBorder = topBorder;
    geometry_.depth = 0;
    geometry_.Rows = initRows;
    geometry_.Columns = columns;
    geometry_.CellSize = cellSize;
    geometry_.AnchorPoint = getTopBorderY();
    geometry_.RowsOnScreen = rowsOnScreen;
    geometry_.CellOffsetY = cellOffsetY;

    topBorder = layout_.screenResolution.y * 0.5f - topOffset;
    listWarpBalls.clear();
    listColorsOnStage.clear();

    for (const XMLTile& tile : levelData.Tiles) {
        // A document can hold any number as the tile kind; an unknown one is skipped with a
        // warning and the rest of the level still loads.
        if (!IsBubbleTypeValue(tile.ID)) {
            Log::warn("SetUpLevel: tile of unknown kind " + std::to_string(tile.ID) + " skipped");
            continue;
        }
        BaseBubble* bubble = SpawnBubbleOfType(static_cast<BubbleType>(tile.ID), false);
        if (!bubble) continue;
        // A kind that reports a colour adds it to listColorsOnStage once, so each colour present
        // has the same chance in GetColorOnStage however many bubbles carry it.
        if (const std::optional<BubbleColor> c = bubble->SetUpFromDocument(tile.Color))
            if (std::find(listColorsOnStage.begin(), listColorsOnStage.end(), *c) == listColorsOnStage.end())
                listColorsOnStage.push_back(*c);
        // X is the row and Y the column, the order the matrix uses throughout.
        ArrangeBubbleCell(bubble, tile.X, tile.Y);
    }
    // The total has to be known before play starts, because the power bar fills after a third of
    // it. It counts bubbles that were really hung, not tiles in the document.
    if (level_) level_->setTotalBallInLevel(static_cast<int>(bubblesList.size()));
    // Gives turn watchers their first reaction, after all tiles are in place so that they see the
    // finished grid.
    changeColorAllWarpBalls();

    const float h = geometry_.RowPitch();
    // Number of row pitches by which the field is shifted so that its lowest rows are in view.
    // With 12 rows on screen, a 6-row field whose farthest row is 5 gets 12 - 6 = 6; a 20-row
    // field whose farthest row is 19, with anchor row 0, gets 19 + 0 - 20 + 1 = 0.
    // CameraTargetForRow uses the same term, so the two must be changed together.
    const int n = matrix_->FarthestRow() + 1 < rowsOnScreen ? rowsOnScreen - initRows
                                                             : matrix_->FarthestRow() + matrix_->AnchorRow() - initRows + 1;
    const float c = h * static_cast<float>(n);
    if (spawnField) {
        spawnField->setLocalPosition({0, c});
        // The field's first child marks the centre line of row 0.
        float firstChildY = 0;
        if (spawnField->childCount() > 0) {
            Transform* first = spawnField->child(0);
            // Only a marker is moved to row 0; if the first child is a bubble, its position is
            // read but left alone.
            if (!first->gameObject()->getComponent<BaseBubble>())
                first->setLocalPosition({0, Helper::PositionForCell(0, 0, geometry_).y});
            firstChildY = first->localPosition().y;
        }
        SpawnFieldTopPosY = c + firstChildY;
        if (borderTop) {
            // The height computed below is in the space of the field's parent, so the border is
            // moved under that parent first. Afterwards it becomes a child of the field and
            // travels with it.
            if (borderTop->parent() != spawnField->parent()) borderTop->setParent(spawnField->parent(), true);
            borderTop->setLocalPosition({0, SpawnFieldTopPosY + 0.5f * geometry_.CellSize});
            borderTop->setParent(spawnField, true);
        }
    }
    // Colliders stay off until enableBallCollidersInCamera or EnableCollidersBelow turns them on.
    disableBallColliders();
    // Drops the shootable cells of the previous level, which getColorCanShootAsLastFound would
    // otherwise still read.
    list.clear();
    listCanShot.clear();
}

// Takes a bubble from the pool and wipes what its previous life left behind. It is not yet in the
// matrix or in bubblesList; HangBubble does that. Returns null without a pool, without an object
// or if the object has no BaseBubble.
BaseBubble* BubbleController::SpawnBubbleOfType(BubbleType type, bool isOnCannonBase) {
    ObjectPool* pool = ObjectPool::main();
    if (!pool) return nullptr;
    Transform* parent = spawnField;
    if (isOnCannonBase && cannon_ && cannon_->Storage()) parent = cannon_->Storage();
    const std::string name(BubbleTypeName(type));
    GameObject* obj = nullptr;
    if (pool->hasTemplate(name)) {
        obj = pool->spawn(name, parent);
    } else {
        const int v = static_cast<int>(type);
        // Each kind without a template is logged once, not for every bubble of a level; the plain
        // bubble then takes on the kind through SetType below.
        if (std::find(fallbackLogged_.begin(), fallbackLogged_.end(), v) == fallbackLogged_.end()) {
            fallbackLogged_.push_back(v);
            Log::info("SpawnBubbleOfType: no template \"" + name + "\" yet, using the plain bubble");
        }
        obj = pool->spawn(BubbleTemplates::kPlain, parent);
    }
    if (!obj) return nullptr;
    BaseBubble* bubble = obj->getComponent<BaseBubble>();
    if (!bubble) {
        // The object is already taken from the pool, so it has to go back before giving up.
        pool->despawn(obj);
        return nullptr;
    }
    obj->setLayer(static_cast<int>(isOnCannonBase ? BubbleLayer::CannonBase : BubbleLayer::Hanging));
    // Targets are counted as they are spawned for the field; a ball for the cannon does not raise
    // the number to clear.
    if (!isOnCannonBase && BubbleKinds::Of(type).isTarget && level_) level_->UpdateTargetBall(1);
    bubble->SetField(this);
    bubble->IsHanging = !isOnCannonBase;
    bubble->IsMoving = false;
    if (bubble->Avatar)
        bubble->Avatar->setSortingLayer(std::string(isOnCannonBase ? PictureLayer::Default : PictureLayer::HangingChild));
    obj->transform().setLocalRotation(0);
    // Blank data goes in first, because the type and the cell set afterwards would be overwritten
    // by it. kNoCell marks the bubble as not being in the grid yet.
    bubble->SetUpData(BaseBubbleData{}, false);
    bubble->SetType(type);
    bubble->SetUpPos(BaseBubbleData::kNoCell);
    bubble->Radius = geometry_.CellSize;
    bubble->StopShotEffect();
    return bubble;
}

// Places the bubble at the cell's centre first; HangBubble moves it again if it has to pick
// another cell. The last parameter is not used.
void BubbleController::ArrangeBubbleCell(BaseBubble* bubble, int x, int y, bool) {
    if (!bubble) return;
    bubble->transform()->setLocalPosition(Helper::PositionForCell(x, y, geometry_));
    HangBubble(bubble, Vec2(float(x), float(y)), true);
}

// Enters a bubble into the grid and into bubblesList and gives it the layer the probes look for.
// The position is rounded to a cell, with the row in x and the column in y. If the grid has no
// room, the bubble stays unhung and only a warning is logged.
void BubbleController::HangBubble(BaseBubble* bubble, Vec2 matrixPos, bool isInit) {
    // A destroyed ball is never hung again.
    if (!bubble || bubble->IsDying()) return;
    Vec2 cell{float(Helper::ToCellCoord(matrixPos.x)), float(Helper::ToCellCoord(matrixPos.y))};
    IMatrixBubble* there = nullptr;
    const int r = int(cell.x), c = int(cell.y);
    // The row's own width is used, because rows need not all have the same number of cells.
    const bool inside = r >= 0 && r < matrix_->RowLimit() && c >= 0 && c < Helper::RowWidth(r, columns);
    if (inside) there = matrix_->GetBubble(cell);
    // Another cell is needed in three cases: the cell lies outside the grid, another bubble holds
    // it, or it is empty but the matrix does not offer it as free. A bubble that already holds the
    // cell may be hung there again.
    if (!inside || (there && there != bubble) || (!there && matrix_->NearestFreeCell(cell) != cell)) {
        // Never over a living bubble (nor outside the grid): the nearest free cell.
        const Vec2 free = matrix_->NearestFreeCell(cell);
        // This pair is the matrix's answer for no free cell; it must not reach Insert as a
        // position.
        if (free == Vec2{-1000, -1000}) {
            Log::warn("HangBubble: the grid is full");
            return;
        }
        Log::info("HangBubble: cell " + BubbleMatrix::GetPositionKey(r, c) + " is taken, hanging at " +
                  BubbleMatrix::GetPositionKey(int(free.x), int(free.y)));
        cell = free;
        bubble->transform()->setLocalPosition(Helper::PositionForCell(cell, geometry_));
    }
    matrix_->Insert(bubble, int(cell.x), int(cell.y), true, isInit);
    // A bubble hung below the row the walls reach needs longer walls beside it.
    if (int(cell.x) > layout_.wallReachRow()) extendWalls();
    bubble->IsHanging = true;
    bubble->gameObject()->setLayer(static_cast<int>(BubbleLayer::Hanging));
    if (bubble->Avatar) bubble->Avatar->setSortingLayer(std::string(PictureLayer::HangingChild));
    // Hanging a bubble again must not list it twice, or a destroyed bubble would leave a second
    // entry behind and the list would not become empty.
    if (std::find(bubblesList.begin(), bubblesList.end(), bubble) == bubblesList.end()) bubblesList.push_back(bubble);
}

// Switches on the inactive wall parts tagged as border. Parts already active are left alone, so
// repeated calls do no harm.
void BubbleController::extendWalls() {
    for (Transform* wall : {borderLeft, borderRight}) {
        if (!wall) continue;
        for (Transform* part : wall->children())
            if (part->gameObject()->tag() == Tag::Border && !part->gameObject()->activeSelf())
                part->gameObject()->setActive(true);
    }
}

void BubbleController::CollectBubble(BaseBubble* bubble) {
    if (bubble && spawnField) bubble->transform()->setParent(spawnField, true);
}

void BubbleController::disableBallColliders() {
    for (BaseBubble* b : bubblesList)
        if (b->collider) b->collider->setEnabled(false);
}

// Bubbles at or above the top border get their collider switched off, not merely left as it was.
// Without an anchor the border is at 1e9, so every listed bubble is enabled.
void BubbleController::enableBallCollidersInCamera() {
    const float top = getWorldTopBorderY();
    for (BaseBubble* b : bubblesList)
        if (b->collider) b->collider->setEnabled(b->transform()->position().y < top);
}

// Records the height of the field relative to the camera, the base for all later scroll targets.
// Calling it in the middle of a scroll would shift every target computed afterwards.
void BubbleController::SetCameraDistance() {
    cameraDistance = (spawnField ? spawnField->localPosition().y : 0) - (camera ? camera->localPosition().y : 0);
}

float BubbleController::getTopBorderY() const { return anchor ? anchor->localPosition().y : layout_.topBorder(); }

float BubbleController::getWorldTopBorderY() const { return anchor ? anchor->position().y : 1e9f; }

// Rows that really fill the screen: with 12 rows on screen and farthest row 4 this is 5, so a
// short field does not count empty rows below it.
int BubbleController::rowsOnScreenFix() const { return std::min(rowsOnScreen, matrix_->FarthestRow() + 1); }

bool BubbleController::isVisible(const BaseBubble& b) const {
    return b.transform()->position().y <= getWorldTopBorderY();
}

// ====================================================================== destruction

bool BubbleController::unlist(const BaseBubble* bubble) {
    auto it = std::find(bubblesList.begin(), bubblesList.end(), bubble);
    if (it == bubblesList.end()) return false;
    bubblesList.erase(it);
    return true;
}

// Takes the bubble out of play before it is killed, so whatever Kill triggers sees a grid without
// it. With selfKill false it only leaves the grid, the list and physics, and the caller has to end
// it.
void BubbleController::DestroyBubble(BaseBubble* bubble, bool explodes, bool selfKill, bool dropByChecking,
                                     float effectDelay, float dropForce, Transform* dropFromObject) {
    // Nothing for no bubble, nor for one already destroyed in this life.
    if (!bubble || bubble->IsDying()) return;
    if (bubble->collider) bubble->collider->setEnabled(false);
    if (bubble->Avatar) bubble->Avatar->setSortingLayer(layerDefault);
    matrix_->Remove(bubble);  // only if the cell holds this very bubble
    unlist(bubble);
    // The cannon is told as soon as the last bubble is off the list, before that bubble's own Kill
    // runs.
    if (bubblesList.empty() && cannon_) cannon_->myResetShot();
    if (selfKill) bubble->Kill(explodes, effectDelay, dropForce, dropFromObject, dropByChecking);
    // Cleared after Kill, which therefore still sees the bubble as hanging.
    bubble->IsHanging = false;
}

// The same order of steps, but with Kill's default arguments in place of the caller's choices.
void BubbleController::DestroyBubble(BaseBubble* bubble) {
    if (!bubble || bubble->IsDying()) return;
    if (bubble->collider) bubble->collider->setEnabled(false);
    if (bubble->Avatar) bubble->Avatar->setSortingLayer(layerDefault);
    matrix_->Remove(bubble);
    unlist(bubble);
    if (bubblesList.empty() && cannon_) cannon_->myResetShot();
    bubble->Kill();
    bubble->IsHanging = false;
}

// An empty cell is ignored, so callers may pass cells without testing them.
void BubbleController::DestroyBubbleAtCell(int x, int y, bool explode, bool selfKill) {
    if (BaseBubble* b = BaseBubble::From(matrix_->GetBubble(x, y)))
        DestroyBubble(b, explode, selfKill, false, 0, 1, nullptr);
}

// Destroys a group one after another. Each bubble takes the first path that fits: skipped as an
// excepted type, set off as a power, popped in the kind's own way, or plainly destroyed.
void BubbleController::DestroyCluster(const BubbleList& cluster, bool explodes, bool dropByConnectionCheck,
                                      const std::vector<BubbleType>& exceptTypes, std::string_view explosionType,
                                      float dropForce, Transform* dropFromObject) {
    const Snapshot group = snapshot(cluster);
    for (size_t i = 0; i < group.size(); ++i) {
        // An earlier bubble in the loop may have set this one off and sent it back to the pool.
        BaseBubble* b = alive(group[i]);
        if (!b) continue;
        if (!exceptTypes.empty() && excepted(exceptTypes, b->GetDataType())) continue;
        // Recorded before any of the paths below, so that the chosen reaction already finds the
        // explosion type.
        b->Explosions.emplace_back(explosionType);
        if (setOffPowerInGroup(b)) continue;
        // The delay follows the place in the group, and skipped bubbles keep theirs. With
        // clusterExplodeDelay at 0.05 the third bubble waits 0.1 seconds even if the second was
        // excepted.
        const float delay = clusterExplodeDelay * static_cast<float>(i);
        // The ice layer breaks, the magic brick reveals itself: the kind's own group pop.
        if (b->Kind().popsInGroupItself && b->GroupPop(explodes, true, dropByConnectionCheck, delay, 1, nullptr))
            continue;
        DestroyBubble(b, explodes, true, dropByConnectionCheck, delay, dropForce, dropFromObject);
    }
}

// Returns true if the kind reacts to being in a group by exploding itself; the caller then must
// not destroy it as well.
bool BubbleController::setOffPowerInGroup(BaseBubble* b) {
    const BubbleKind& kind = b->Kind();
    if (!kind.setOffInGroup) return false;
    // Read before the explosion, which may take the bubble out of its cell.
    const int row = Helper::ToCellCoord(b->GetMatrixPos().x);
    b->activeExplode();
    if (kind.checksRowWhenSetOff) CoCheckToMoveDown(row);
    return true;
}

// Collects the matrix neighbours within range, then hands them to DestroyCluster without the
// connection-check flag.
void BubbleController::DestroyNeighbors(Vec2 targetLocation, int range, bool explode,
                                        const std::vector<BubbleType>& exceptTypes, std::string_view explosionType,
                                        float dropForce, Transform* dropFromObject) {
    BubbleList cluster;
    for (IMatrixBubble* m : matrix_->GetNeighbors(targetLocation, range))
        if (BaseBubble* b = BaseBubble::From(m)) cluster.push_back(b);
    DestroyCluster(cluster, explode, false, exceptTypes, explosionType, dropForce, dropFromObject);
}

void BubbleController::DestroyClusterBomb(const BubbleList& cluster) {
    const Snapshot group = snapshot(cluster);
    for (size_t i = 0; i < group.size(); ++i) {
        BaseBubble* b = alive(group[i]);
        // Tested in addition to the life: a blast set off earlier in this loop can take a bubble
        // off the grid while it is still in the same life.
        if (!b || !b->IsHanging) continue;
        // Bombs use their own flag, setOffByBlast, not setOffInGroup, so a kind can react to a
        // blast and yet be destroyed plainly in a group, or the reverse.
        if (b->Kind().setOffByBlast)
            b->activeExplode();
        else
            DestroyBubble(b, true, true, false, clusterExplodeDelay * static_cast<float>(i), 1, nullptr);
    }
}

void BubbleController::DestroyNeighborsBomb(Vec2 targetLocation, int range) {
    BubbleList cluster;
    for (IMatrixBubble* m : matrix_->GetNeighbors(targetLocation, range))
        if (BaseBubble* b = BaseBubble::From(m)) cluster.push_back(b);
    DestroyClusterBomb(cluster);
}

// Clears one row with the normal explosion. The scroll check waits, because set-off bubbles may
// take others with them in the meantime.
void BubbleController::DestroyClusterHorizontal(int row) {
    BubbleList cluster;
    for (IMatrixBubble* m : matrix_->GetBubbleRow(row))
        if (BaseBubble* b = BaseBubble::From(m)) cluster.push_back(b);
    DestroyClusterHorizontal(cluster, true, false, {}, ExplosionTypeName(ExplosionType::Normal), 1, nullptr);
    invoke(kMoveDownCheckDelay, [this] { CheckToMoveDownAllRow(); });
}

// Works like DestroyCluster except that popsInGroupItself is not consulted: a kind with its own
// group pop is destroyed outright here unless it is set off as a power.
void BubbleController::DestroyClusterHorizontal(const BubbleList& cluster, bool explodes, bool dropByConnectionCheck,
                                                const std::vector<BubbleType>& exceptTypes,
                                                std::string_view explosionType, float dropForce,
                                                Transform* dropFromObject) {
    const Snapshot group = snapshot(cluster);
    for (size_t i = 0; i < group.size(); ++i) {
        BaseBubble* b = alive(group[i]);
        if (!b) continue;
        if (!exceptTypes.empty() && excepted(exceptTypes, b->GetDataType())) continue;
        b->Explosions.emplace_back(explosionType);
        if (setOffPowerInGroup(b)) continue;
        DestroyBubble(b, explodes, true, dropByConnectionCheck, clusterExplodeDelay * static_cast<float>(i), dropForce,
                      dropFromObject);
    }
}

void BubbleController::DestroyClusterByColor(BubbleColor color) {
    // Gathered first, because DestroyBubble erases from bubblesList and would upset a loop over
    // it. Bubbles above the top border are spared even if the colour matches.
    BubbleList taken;
    for (BaseBubble* b : bubblesList)
        if (isVisible(*b) && b->IsHanging && HasUsableColor(b->GetDataType()) && b->GetColor() == color) taken.push_back(b);
    const std::string_view normal = ExplosionTypeName(ExplosionType::Normal);
    for (size_t n = 0; n < taken.size(); ++n) {
        BaseBubble* b = taken[n];
        // The flower explosion replaces any normal one already recorded, so the bubble does not
        // show both.
        std::erase(b->Explosions, std::string(normal));
        b->Explosions.emplace_back(ExplosionTypeName(ExplosionType::Flower));
        DestroyBubble(b, true, true, false, clusterExplodeDelay * static_cast<float>(n), 1, nullptr);
    }
    invoke(kMoveDownCheckDelay, [this] { CheckToMoveDownAllRow(); });
}

// The snapshot is taken before the coroutine starts, so the caller's list need not outlive this
// call. The two flags are not used.
void BubbleController::DestroyCluster2(const BubbleList& cluster, bool, bool) {
    startCoroutine(coDestroyCluster2(snapshot(cluster)));
    invoke(kMoveDownCheckDelay, [this] { CheckToMoveDownAllRow(); });
}

// Pops the group with a pause after each bubble, then drops what has lost its hold. The group is
// passed by value because the coroutine still reads it after the caller has returned. Skipped
// bubbles cost no pause: five popped bubbles take 0.25 seconds.
Co BubbleController::coDestroyCluster2(Snapshot group) {
    BusyGuard busy(static_cast<IField*>(this));  // lowered however the sequence ends
    std::vector<Vec2> positions;
    for (size_t i = 0; i < group.size(); ++i) {
        BaseBubble* b = alive(group[i]);
        // During the pauses other effects may have taken this bubble, so its state is checked
        // again right before its turn.
        if (!b || !b->IsHanging || b->IsDying()) continue;
        const float delay = clusterExplodeDelay * static_cast<float>(i);
        if (b->Kind().popsInGroupItself) {
            // A false answer means the kind did not handle the pop, so the plain destruction has
            // to follow.
            if (!b->GroupPop(true, true, false, delay, 1, nullptr)) DestroyBubble(b, true, true, false, delay, 1, nullptr);
        } else {
            // The cell must be noted before the bubble is destroyed; the connection check below
            // starts from it.
            positions.push_back(b->GetMatrixPos());
            DestroyBubble(b, true, true, true, delay, 1, nullptr);
        }
        co_await wait(kClusterPopInterval);
    }
    // Connections are tested only after the whole group is gone, since a bubble can still hang
    // from a member that has not popped yet.
    for (Vec2 cell : positions) CheckBubbleConnections(cell);
    // The colours within reach may have changed, so the cannon's balls are looked at last.
    if (cannon_) cannon_->FixColorCanShoot();
}

// Drops the bubbles the matrix reports as isolated for this cell. They are destroyed without an
// explosion, each a little later than the one before.
void BubbleController::CheckBubbleConnections(Vec2 location) {
    const Snapshot isolated = snapshot(matrix_->GetIsolatedBubbles(location));
    for (size_t i = 0; i < isolated.size(); ++i) {
        BaseBubble* b = alive(isolated[i]);
        if (!b || !b->IsHanging) continue;
        DestroyBubble(b, false, true, false, clusterExplodeDelay * static_cast<float>(i), 1, nullptr);
    }
}

void BubbleController::DestroyAllTheRest() { startCoroutine(coDestroyAllTheRest()); }

// Clears the field from the front of the list. The list is read afresh in each round, because
// destroying one bubble can remove others.
Co BubbleController::coDestroyAllTheRest() {
    co_await wait(0.25f);
    while (!bubblesList.empty()) {
        BaseBubble* first = bubblesList.front();
        DestroyBubble(first, false, true, true, 0, 1, nullptr);
        // DestroyBubble does nothing for a bubble that is already dying and leaves it listed;
        // without this erase the loop would never end.
        if (!bubblesList.empty() && bubblesList.front() == first) bubblesList.erase(bubblesList.begin());
    }
}

bool BubbleController::checkNoMoreBubbleOnStage() const {
    Log::info("num bubble " + std::to_string(bubblesList.size()));
    return bubblesList.empty();
}

void BubbleController::ShowBubbleSpamEffect(int bubblesLeft, std::function<void()> callback) {
    startCoroutine(coShowBubbleSpamEffect(bubblesLeft, std::move(callback)));
}

// Sends one ball from the cannon into the field for the closing show. A number above 0 says how
// many leftover balls it stands for and is scored; 0 is pure decoration, with no collider, score
// or launch sound. Without a pool or a cannon nothing is launched.
void BubbleController::launchSpamBall(int balls) {
    const bool scored = balls > 0;
    ObjectPool* pool = ObjectPool::main();
    Transform* cannonT = cannon_ ? cannon_->CannonTransform() : nullptr;
    Transform* muzzle = cannon_ ? cannon_->BulletBase() : nullptr;
    if (!pool || !cannonT) return;
    GameObject* obj = pool->spawn(BubbleTypeName(BubbleType::Color), cannonT);
    BaseBubble* ball = obj ? obj->getComponent<BaseBubble>() : nullptr;
    if (!ball) return;
    ball->SetField(this);
    obj->setLayer(static_cast<int>(BubbleLayer::CannonBase));
    obj->transform().setPosition(muzzle ? muzzle->position() : cannonT->position());
    // Starts 300 local units below the muzzle, so the ball rises into view.
    obj->transform().setLocalPosition(obj->transform().localPosition() - Vec2{0, 300});
    ball->SetUpData(BaseBubbleData{}, false);
    ball->SetType(BubbleType::Color);
    ball->SetColor(static_cast<BubbleColor>(Random::range(1, 8)));
    ball->SetUpPos(BaseBubbleData::kNoCell);
    if (ball->collider) ball->collider->setEnabled(scored);
    ball->IsHanging = false;
    // The target lies within 40 percent of the field's width to either side of the centre and at
    // 40 to 80 percent of its height.
    const Vec2 target{Random::range(-0.4f, 0.4f) * spawnFieldSize.x, Random::range(0.4f, 0.8f) * spawnFieldSize.y};
    const std::string fx = explosionTemplate;
    Tweens::localMove(&obj->transform(), target, 0.4f).onComplete([this, ball, scored, balls, fx] {
            // The position and parent are read before KillWhenEndGame, after which the ball may no
            // longer be where it burst.
            const Vec2 at = ball->transform()->position();
            if (ObjectPool* p = ObjectPool::main()) p->spawn(fx, at, ball->transform()->parent());
            ball->KillWhenEndGame();
            if (scored && level_) level_->UpdateScore(at, level_->ScoreRemain() * balls, 0);
            PlaySound(Sfx::CompleteBallXs);
        });
    ball->OnShotEffect();
    if (scored) {
        // The counter drops at launch while the score comes on landing, so the display counts down
        // as the balls leave.
        if (level_) level_->UpdateCurrentBall(-balls);
        PlaySound(Sfx::CompleteBallShots);
    }
}

Co BubbleController::coShowBubbleSpamEffect(int bubblesLeft, std::function<void()> callback) {
    // 10 to 18 decorative balls, as the upper bound is exclusive.
    const int numRands = Random::range(10, 19);
    // One ball flies per ball left, up to kMaxBonusFlights; beyond that each
    // flight carries a share of them, so the show lasts a few seconds at most.
    const int flights = std::min(bubblesLeft, kMaxBonusFlights);
    for (int i = 0; i < flights; ++i) {
        // Splits the balls without losing any: 25 balls over 10 flights give 2 each, and the first
        // 25 % 10 = 5 flights carry one more. With no balls left the loop is not entered, so there
        // is no division by zero.
        launchSpamBall(bubblesLeft / flights + (i < bubblesLeft % flights ? 1 : 0));
        co_await wait(0.1f);
    }
    for (int i = 0; i < numRands; ++i) {
        launchSpamBall(0);
        co_await wait(0.1f);
    }
    // A flight takes 0.4 seconds, so the last ball has landed and scored before the callback runs.
    co_await wait(0.7f);
    if (callback) callback();
}

// ====================================================================== scrolling

float BubbleController::CameraTargetForRow(int a) const {
    // Camera height that brings row a to the bottom of the view. A smaller row gives a larger
    // value: when the farthest row goes from 19 to 16, the camera rises by three row pitches.
    return cameraDistance - geometry_.RowPitch() * static_cast<float>(a + matrix_->AnchorRow() - initRows + 1);
}

void BubbleController::moveCamera(float targetY, std::function<void()> onArrived) {
    if (!camera) {
        // Without a camera the move counts as finished at once; otherwise the cannon would wait
        // for an arrival that never comes.
        if (onArrived) onArrived();
        return;
    }
    // A scroll under way is dropped, so that two tweens do not pull the camera to different
    // heights.
    Tweens::kill(camera->gameObject());
    Tweens::localMoveY(camera, targetY, kCameraSpeed).setSpeedBased().setEase(Ease::OutQuad).onComplete(std::move(onArrived));
}

// Scrolls to the lowest row and holds the cannon meanwhile. The caller's function runs last, when
// the cannon has already been released.
void BubbleController::MoveUp(std::function<void()> onMoveFinished) {
    if (cannon_) cannon_->SetWaitCamMoving(true);
    const int farthest = matrix_->FarthestRow();
    const int a = rowsOnScreen < farthest + 1 ? farthest : rowsOnScreen;
    moveCamera(CameraTargetForRow(a), [this, onMoveFinished = std::move(onMoveFinished)] {
        isMoving = false;
        if (cannon_) {
            cannon_->OnMovingDone();
            cannon_->SetWaitCamMoving(false);
        }
        if (onMoveFinished) onMoveFinished();
    });
}

// Scrolls after a row has been cleared, but only if that row lay beyond the rows that fill the
// screen and is now empty. With 12 rows on screen, farthest row 14 and anchor row 0, row 11 causes
// no scroll (11 >= 11), while an empty row 15 moves the camera to row 14.
void BubbleController::CheckToMoveDown(int rowIndex) {
    if (level_ && !level_->isGameRunning()) return;
    if (rowsOnScreenFix() - 1 >= rowIndex - matrix_->AnchorRow() || !matrix_->IsRowEmpty(rowIndex)) {
        isMoving = false;
        // The cannon is told even when nothing moves, since it may be waiting for this check to
        // end.
        if (cannon_) cannon_->OnMovingDone();
        return;
    }
    // The lower limit keeps a short field from being scrolled further once its top rows fill the
    // screen.
    const int a = std::max(rowsOnScreen - 1, matrix_->FarthestRow());
    isMoving = true;
    if (cannon_) cannon_->SetWaitCamMoving(true);
    moveCamera(CameraTargetForRow(a), [this] {
        isMoving = false;
        if (cannon_) {
            cannon_->SetWaitCamMoving(false);
            cannon_->OnMovingDone();
            // The muzzle has moved relative to the field, so the guide line is recomputed after
            // arrival.
            cannon_->updateGuideLineAndStoreBallPos();
        }
    });
}

// Puts the check a moment later, so that the explosion started by the caller can clear the row
// before IsRowEmpty looks at it.
void BubbleController::CoCheckToMoveDown(int row) {
    invoke(0.01f, [this, row] { CheckToMoveDown(row); });
}

// One empty row beyond the screen is reason enough to scroll. The target comes from the farthest
// row, not from the row found, so a single move covers all cleared rows and the search stops
// there.
void BubbleController::CheckToMoveDownAllRow() {
    for (int row = 0; row < geometry_.Rows; ++row) {
        if (rowsOnScreenFix() - 1 >= row - matrix_->AnchorRow() || !matrix_->IsRowEmpty(row)) continue;
        const int a = std::max(rowsOnScreen - 1, matrix_->FarthestRow());
        isMoving = true;
        if (cannon_) cannon_->SetWaitCamMoving(true);
        moveCamera(CameraTargetForRow(a), [this] {
            isMoving = false;
            if (cannon_) {
                cannon_->SetWaitCamMoving(false);
                cannon_->OnMovingDone();
            }
        });
        return;
    }
}

// ====================================================================== combos and counts

void BubbleController::activeCombo(bool flag) {
    // Switching combos off also ends the running count, so the next combo starts at x1.
    isActiveCombo = flag;
    if (!flag) comboScore = 0;
}

void BubbleController::incCombo(Vec2 p) {
    if (!isActiveCombo) return;
    ++comboScore;
    const float camY = camera ? camera->localPosition().y : 0;
    // Turns the field position into one relative to the camera and lifts it by 60: at height 500
    // with the camera at 200 the text appears at 360.
    if (ui_) ui_->showTextEffectCombo("Combo\nx" + std::to_string(comboScore), p - Vec2{0, camY - 60});
}

void BubbleController::incTotalBallDestroyed() {
    if (actIncTotalBallDestroyed) actIncTotalBallDestroyed();
}

// Counts a pop; after a third of the level's bubbles the bar is full, a power ball is granted in a
// random slot, and the count starts again. The division is whole: with 50 bubbles the 16th pop
// fills the bar. Below 3 bubbles the threshold is 0 and every pop fills it.
void BubbleController::incTotalBallDestroyedClassic() {
    const int T = level_ ? level_->totalBallInLevel() : 0;
    ++totalBallDestroyed;
    ++totalBallDestroyedPerShot;
    if (totalBallDestroyed >= T / 3) {
        totalBallDestroyed = 0;
        if (level_) level_->SetAvailablePowerBall(true);
        // Slots run from 0 to 3. The number is kept for the callback, so the ball lands in the
        // slot the star flew to.
        const int slot = Random::range(0, 4);
        if (ui_)
            ui_->showStarEffectFolllowPowerButton(slot, [this, slot] {
                // Checked again because this runs when the star's effect ends, not now.
                if (ui_) ui_->AddBallToSlot(slot);
                PlaySound(Sfx::PowerUpAdd);
            });
        PlaySound(Sfx::PowerUpFull);
    }
    // Many bubbles pop at nearly the same time; the flag lets one fill sound through every 0.3
    // seconds.
    if (!isPlayingSoundFillEff) {
        PlaySound(Sfx::PowerUpFill);
        isPlayingSoundFillEff = true;
        fillSoundCo_ = invoke(kFillSoundLength, [this] { isPlayingSoundFillEff = false; });
    }
    // An empty level (T = 0) has no bar to fill.
    const float fill = T > 0 ? std::min(static_cast<float>(totalBallDestroyed) * 3.0f / static_cast<float>(T), 1.0f) : 0.0f;
    if (ui_) ui_->UpdateCombo(fill);
}

// Unlike the classic rule, the count is not reset here, so the bar stays full and further pops
// repeat the full-bar calls until something else resets it.
void BubbleController::incTotalBallDestroyedWithMonkey() {
    const int T = level_ ? level_->totalBallInLevel() : 0;
    ++totalBallDestroyed;
    ++totalBallDestroyedPerShot;
    if (totalBallDestroyed >= T / 3) {
        if (level_) level_->SetAvailablePowerBall(true);
        PlaySound(Sfx::PowerUpFull);
    }
    if (!isPlayingSoundFillEff) {
        PlaySound(Sfx::PowerUpFill);
        isPlayingSoundFillEff = true;
        fillSoundCo_ = invoke(kFillSoundLength, [this] { isPlayingSoundFillEff = false; });
    }
    // With 50 bubbles, 15 pops show 0.9 and 17 give 1.02, which is cut to 1. An empty level shows
    // a full bar.
    float x = T > 0 ? static_cast<float>(totalBallDestroyed) * 3.0f / static_cast<float>(T) : 1.0f;
    if (x >= 1) {
        if (ui_) ui_->showEffectFullPowerMonkey();
        x = 1;
    }
    if (ui_) ui_->UpdateCombo(x);
}

// Praises a big shot according to its pops. The limits are tested from the highest down, so 17
// shows only the text for 15 and more. Below 6 nothing is shown and the count is left as it is.
void BubbleController::checkEffectWithTotalBallDestroyedPerShot() {
    const int n = totalBallDestroyedPerShot;
    if (n >= 20) {
        if (level_) level_->showConfettiEffect();
    } else if (n >= 15) {
        if (level_) level_->showTextEffect("Awesome!", Color::rgb8(255, 140, 0, 255));
    } else if (n >= 10) {
        if (level_) level_->showTextEffect("Great!", Color::rgb8(88, 171, 19, 255));
    } else if (n >= 6) {
        if (level_) level_->showTextEffect("Cool", Color::rgb8(0, 170, 255, 255));
    }
    if (n >= 6) totalBallDestroyedPerShot = 0;
}

// ====================================================================== colours

BubbleColor BubbleController::GetNearestColorCluster() { return matrix_->GetNearestColorCluster(BubbleColor::None); }

// Repeats the cluster search with the matrix's nearestColor in place of None, so the answer
// depends on what that field holds when this is called.
BubbleColor BubbleController::GetAnotherNearestColorCluster() {
    return matrix_->GetNearestColorCluster(matrix_->nearestColor);
}

BubbleColor BubbleController::GetNearestColorSingle() { return matrix_->GetNearestColorSingle(BubbleColor::None); }

BubbleColor BubbleController::GetColorOnStage() const {
    // The colours come from the level's set-up; if none were collected, any of the 7 colours may
    // come up.
    if (listColorsOnStage.empty()) return static_cast<BubbleColor>(Random::range(1, 8));
    return listColorsOnStage[static_cast<size_t>(Random::range(0, static_cast<int>(listColorsOnStage.size())))];
}

// Tests the kind, not the stored colour, since a bubble without a usable colour may still hold a
// value there.
bool BubbleController::HasColorBubble() const {
    return std::any_of(bubblesList.begin(), bubblesList.end(),
                       [](const BaseBubble* b) { return HasUsableColor(b->GetDataType()); });
}

bool BubbleController::HasColor(BubbleColor color) const {
    return std::any_of(bubblesList.begin(), bubblesList.end(), [color](const BaseBubble* b) {
        return HasUsableColor(b->GetDataType()) && b->GetColor() == color;
    });
}

// Rebuilds both lists: list gets the free cells next to colour bubbles, listCanShot those that a
// straight probe from the muzzle reaches. Answers from the previous look are reused while the
// start, radius and mask are unchanged and no changed shape lies near the path.
void BubbleController::refreshShootableCells() {
    list.clear();
    listCanShot.clear();
    matrix_->getAllPosNullAndConnectWithBubble(getWorldTopBorderY(), list);
    std::stable_sort(list.begin(), list.end());
    // Bubbles may have moved since the last physics step; without this the shapes would be tested
    // at their old places.
    Physics2D::SyncTransforms();
    // The world does not change while the cells are probed: each probe tests the listed shapes.
    const PhysicsWorld::QueryBoxes boxes = PhysicsWorld::get().queryBoxes(layerMask);
    // What the answers kept from the last look were found against, and what changed since.
    const Vec2 start = probeStart();
    // Kept as bit patterns, so that any change at all, however small, counts as a different setup.
    const std::array<uint32_t, 4> setup{floatBits(start.x), floatBits(start.y), floatBits(radiusBall), layerMask.bits};
    // Each shape is tagged with whether it blocks, because a bubble can change its kind without
    // moving and that alters the answers too.
    ShapeChanges::Look shapes = ShapeChanges::look(boxes, [](const Collider2D& c) {
        const BaseBubble* b = c.gameObject()->getComponent<BaseBubble>();
        return b && b->Kind().blocksProbe ? 1u : 0u;
    });
    // On the first look the stored setup is empty, so the lengths differ and every cell is probed.
    const bool kept = std::equal(setup.begin(), setup.end(), probeMemo_.setup.begin(), probeMemo_.setup.end());
    ShapeChanges::Changes changed;
    // Has to come before the stored shapes are replaced below. If the setup differs, changed stays
    // empty, which is harmless because kept also bars every reuse.
    if (kept) changed = ShapeChanges::between(probeMemo_.shapes, shapes);
    probeMemo_.setup.assign(setup.begin(), setup.end());
    probeMemo_.shapes = std::move(shapes);
    // A probe meets a shape only within its radius of the shape (the boxes carry their own margin).
    const double reach = double(radiusBall) * kPhysicsScale + 0.06;
    const auto same = [](Vec2 a, Vec2 b) {
        return floatBits(a.x) == floatBits(b.x) && floatBits(a.y) == floatBits(b.y);
    };
    const auto byKey = [](const ProbeAnswer& a, int key) { return a.key < key; };
    // Only the answers looked at now are kept: one not looked at missed this look's changes.
    // A free cell next to several colour bubbles is listed once per bubble: probe it once.
    std::vector<ProbeAnswer>& answers = probeMemo_.next;
    answers.clear();
    for (const NullConnectBall& e : list) {
        // One number per cell, unique while columns stay below 1024: row 3, column 5 gives 3077.
        const int key = e.row * 1024 + e.col;
        auto it = std::find_if(answers.begin(), answers.end(), [key](const ProbeAnswer& a) { return a.key == key; });
        if (it == answers.end()) {
            const Vec2 goal = spawnField ? spawnField->localToWorld(e.pos) : e.pos;
            const auto& old = probeMemo_.answers;
            // The binary search needs the old answers sorted by key, which the sort after the loop
            // provides.
            const auto known = std::lower_bound(old.begin(), old.end(), key, byKey);
            const std::array<Vec2, 2> path{start, goal};
            // The goal is compared as well as the key, because scrolling moves a cell in the world
            // while its row and column stay the same.
            const bool answer = kept && known != old.end() && known->key == key && same(known->goal, goal) &&
                                        !ShapeChanges::pathMeets(path, changed, reach)
                                    ? known->reachable
                                    : probeLine(e.pos, &boxes);
            answers.push_back({key, goal, answer});
            // push_back may have moved the storage, so the iterator is taken anew.
            it = answers.end() - 1;
        }
        if (it->reachable) listCanShot.push_back(e);
    }
    std::sort(answers.begin(), answers.end(), [](const ProbeAnswer& a, const ProbeAnswer& b) { return a.key < b.key; });
    // The old answers become the buffer for the next look, which saves allocating it again.
    probeMemo_.answers.swap(answers);
    std::stable_sort(listCanShot.begin(), listCanShot.end());
}

// Tells whether the ball's colour matches a reachable cell. The lists are refreshed even without a
// ball, so later readers find them up to date.
bool BubbleController::checkColorCanShoot(const BaseBubble* currentBubble) {
    refreshShootableCells();
    if (listCanShot.empty() || !currentBubble) return false;
    const BubbleColor c = currentBubble->GetColor();
    return std::any_of(listCanShot.begin(), listCanShot.end(), [c](const NullConnectBall& e) { return e.color == c; });
}

BubbleColor BubbleController::getColorCanShoot(const BaseBubble* currentBubble) {
    refreshShootableCells();
    return getColorCanShootAsLastFound(currentBubble);
}

// Answers from the lists as they stand, without probing again. It prefers the first reachable
// colour that differs from the current ball's; if all are the same, that colour is returned. With
// no reachable cell the result is None.
BubbleColor BubbleController::getColorCanShootAsLastFound(const BaseBubble* currentBubble) {
    if (listCanShot.empty()) return BubbleColor::None;
    if (currentBubble) {
        const BubbleColor c = currentBubble->GetColor();
        for (const NullConnectBall& e : listCanShot)
            if (e.color != c) return e.color;
    }
    return listCanShot[static_cast<size_t>(Random::range(0, static_cast<int>(listCanShot.size())))].color;
}

// Probes a single field position against the live physics world, without the kept answers.
bool BubbleController::checkCanMoveToCanonBall(Vec2 target) {
    Physics2D::SyncTransforms();
    return probeLine(target);
}

Vec2 BubbleController::probeStart() const {
    if (Transform* muzzle = cannon_ ? cannon_->BulletBase() : nullptr) return muzzle->position();
    // Without a cannon: where the layout puts the muzzle.
    const Vec2 camWorld = camera ? camera->position() : Vec2{};
    return camWorld + Vec2{0, layout_.muzzleY * layout_.worldScale};
}

// Walks in a straight line from the muzzle to the target, given in the field's local space, and
// reports whether a ball gets there. With boxes it tests the prepared shapes; without them it asks
// the physics world at each step. A goal out of reach within the steps counts as blocked.
bool BubbleController::probeLine(Vec2 target, const PhysicsWorld::QueryBoxes* boxes) {
    const Vec2 goal = spawnField ? spawnField->localToWorld(target) : target;
    Vec2 pos = probeStart();
    for (int n = 0; n < kProbeSteps; ++n) {
        const Vec2 d = goal - pos;
        const float dist = d.length();
        // Reaching the goal is tested before obstacles and also keeps dist from being zero in the
        // division below.
        if (dist < kProbeStep) return true;
        if (n >= kProbeFirstObstacleStep) {
            // Any blocking bubble met stops the ball: the order they are found in does not count.
            static std::vector<Collider2D*> met;
            if (boxes) PhysicsWorld::overlapCircleBoxes(*boxes, pos, radiusBall, met);
            else met = Physics2D::OverlapCircleAll(pos, radiusBall, layerMask);
            for (Collider2D* c : met) {
                const BaseBubble* b = c->gameObject()->getComponent<BaseBubble>();
                // Bubbles of a kind that does not block are passed through, and so are shapes that
                // are not bubbles.
                if (b && b->Kind().blocksProbe) return false;
            }
        }
        // Scales the remaining way to exactly one step of kProbeStep.
        pos += d * (kProbeStep / dist);
    }
    return false;
}

void BubbleController::changeColorAllWarpBalls() {
    const BubbleList watchers = listWarpBalls;  // a turn's reaction may change the list
    for (BaseBubble* b : watchers) b->OnTurnEnded();
}

// Dims the background for the length of an effect and brightens it again. The level is checked a
// second time because it may be gone when the delay ends.
void BubbleController::DarkenBackground() {
    if (!level_) return;
    level_->ChangeBgBrightness(true);
    invoke(defaultEffectDuration, [this] {
        if (level_) level_->ChangeBgBrightness(false);
    });
}

}  // namespace hp
