/*
 * Runs the cannon's turn: loads balls, aims, launches, and decides when the level is won or lost.
 * storeBalls is the shared queue, with the current ball at its front. After SetUpGame and
 * SetUpStats, PrepareBall fills the queue and chained tweens bring the front ball to the seat.
 * Shoot launches it and reloads at once, while ResetShot starts the coroutines that wait for the
 * field to settle and report the result to the level hooks. The flags isSwitching,
 * isPrepareBallDone and canShoot, with the two shot counters, keep these overlapping steps from
 * firing at the wrong moment.
 */
#include "shooter/CannonController.h"

#include <algorithm>
#include <cmath>

#include "board/Utility.h"
#include "bubbles/BubbleKinds.h"
#include "field/BubbleController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tweens.h"
#include "platform/ui/Canvas.h"
#include "services/SoundController.h"
#include "platform/world/CharacterAnimator.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Physics2D.h"
#include "shooter/GuideLinerController.h"
#include "shooter/ICannonLevelHooks.h"
#include "shooter/PixelFrame.h"

namespace hp {

namespace {

constexpr float kHandOverJumpHeight = 0.12f;
constexpr float kCarryJumpDuration = 0.15f;
constexpr float kSideLineAngle = 25;
// Degrees taken off rotationLimit on either side while a Bomb3 is the current ball.
constexpr float kTripleBombLimitCut = 15;
// Seconds after which a launched ball no longer holds up the end of the turn.
constexpr float kLongestFlight = 5;

BubbleColor randomColor() { return static_cast<BubbleColor>(Random::range(1, 8)); }

Transform* avatarOf(const BaseBubble* b) {
    GameObject* o = b ? b->AvatarObject() : nullptr;
    return o ? &o->transform() : nullptr;
}

// Ends the tweens on the avatar, including the endless pulse that OnCurrentBallArrived starts, and
// restores the normal size, since a pulse cut off midway would leave the ball slightly too large.
// Jumps of the ball itself run on its own object and are not touched here.
void stopAvatar(BaseBubble* b) {
    if (Transform* a = avatarOf(b)) {
        Tweens::kill(a->gameObject());
        a->setLocalScale(b->InitAvatarScale);
    }
}

void showAvatar(BaseBubble* b, bool on) {
    if (b && b->Avatar) b->Avatar->setEnabled(on);
}

}  // namespace

// Gives the last part of the carry animation's name. Kinds marked byColour are named after the
// ball's colour, others use the fixed name from their BubbleKind. A red ball of such a kind gives
// "red", which StorageToCharacter joins to the default prefix as "carryball_red". An empty result
// means that no carry animation is played.
std::string CannonController::CarryName(BubbleType type, BubbleColor color) {
    const BubbleKind& kind = BubbleKinds::Of(type);
    if (kind.byColour) {
        switch (color) {
            case BubbleColor::Red: return "red";
            case BubbleColor::Blue: return "blue";
            case BubbleColor::Yellow: return "yellow";
            case BubbleColor::Green: return "green";
            case BubbleColor::Cyan: return "cyan";
            case BubbleColor::Orange: return "orange";
            case BubbleColor::Purple: return "purple";
            case BubbleColor::None: return "";
        }
        return "";
    }
    return std::string(kind.carryName);
}

// ---------------------------------------------------------------- life

void CannonController::awake() {
    Instance = this;
    IsOnRange = true;
    // The projectiles of one launch start on top of each other.
    Physics2D::IgnoreLayerCollision(int(BubbleLayer::CannonBase), int(BubbleLayer::CannonBase), true);
    if (BubbleController* f = Field()) f->SetCannon(this);
}

void CannonController::onDestroy() {
    // Another cannon may have registered with the field since, so the link is cut only while it
    // still points here.
    if (BubbleController* f = Field(); f && f->Cannon() == this) f->SetCannon(nullptr);
    if (Instance == this) Instance = nullptr;
}

// An assigned field wins over the shared instance. Both can be null, so callers test the result.
BubbleController* CannonController::Field() const { return field ? field : BubbleController::Instance; }

// Stricter than the checks inside Shoot: it also wants the previous turn fully over, with no ball
// in flight, no end-of-turn coroutine running, timeCounter run down and the field settled with
// bubbles left on it.
bool CannonController::ReadyToFire() const {
    const BubbleController* f = Field();
    return f && IsAvailable() && isPrepareBallDone && !storeBalls.empty() && checkShotIndex == shotIndex && canShoot &&
           !waitCamMoving && !HasBallInFlight() && timeCounter <= 0 && !isCoroutineRunning(coCheckWinLose) &&
           !isCoroutineRunning(mCoResetShot) && guideLiners[0] && f->IsSettled() && !f->BubblesList().empty();
}

GameState CannonController::State() const {
    // Without a level set up the state counts as Playing, so loading and character animations
    // still run. IsLevelRunning answers false in that case, so shots and swaps stay refused.
    return gameSetUp && levelHooks ? levelHooks->State() : GameState::Playing;
}

bool CannonController::IsLevelRunning() const { return levelHooks && levelHooks->isGameRunning(); }

void CannonController::PlaySound(std::string_view sfx) {
    SoundController::Play(sfx);
}

void CannonController::EnablePowerBar(bool on) {
    if (levelHooks) levelHooks->enablePowrerBar(on);
}

void CannonController::PlayAnim(const std::string& name, bool loop, float delay) {
    if (character.AnimController) character.AnimController->setAnimation(0, name, loop, 0, delay);
}

Transform* CannonController::Storage() { return storage ? storage : transform(); }
Transform* CannonController::BulletBase() { return bulletBase ? bulletBase : transform(); }
Transform* CannonController::CannonTransform() { return transform(); }

Vec2 CannonController::MuzzlePosition() const {
    return bulletBase ? bulletBase->position() : transform()->position();
}

Vec2 CannonController::SeatPosition() const { return transform()->position(); }

BaseBubble* CannonController::GetBubble(int index) const {
    return index >= 0 && size_t(index) < storeBalls.size() ? storeBalls[size_t(index)] : nullptr;
}

BubbleColor CannonController::getCurrentBubbleColor() const {
    const BaseBubble* b = CurrentBall();
    return b && b->GetDataType() == BubbleType::Color ? b->GetColor() : BubbleColor::None;
}

bool CannonController::HasBallInFlight() const {
    // A ball that no longer exists or has stopped moving does not count, even if update has not
    // removed its entry yet.
    for (const Flight& f : inFlight_)
        if (const BaseBubble* b = f.ball.get(); b && b->IsMoving) return true;
    return false;
}

// ---------------------------------------------------------------- set-up

void CannonController::SetUpGame() {
    isSwitching = false;
    canShoot = true;
    isPlayingGame = true;
    // Later code reads levelHooks unchecked wherever gameSetUp is true, so the hooks must stay set
    // from here on.
    gameSetUp = levelHooks != nullptr;
    numBallsRemain = levelHooks ? levelHooks->BallsLeft() : 0;
    // Equal counters mean that no shot is pending. Shoot raises shotIndex and OnMovingDone raises
    // checkShotIndex to match.
    checkShotIndex = shotIndex;
    if (levelHooks) numStoreBalls = levelHooks->BallsToLoad();
    if (BubbleController* f = Field()) f->SetCannon(this);
}

void CannonController::SetUpStats() {
    const Vec2 at = transform()->position();
    // Brings the colliders up to date with transforms moved this frame, so the ray below measures
    // the wall where it now stands.
    Physics2D::SyncTransforms();
    if (RaycastHit2D hit = Physics2D::Raycast(at, {1, 0}, 10, GuideLinerController::BorderMask())) {
        // Distance from the cannon to the wall on its right, for the guide lines: a cannon at x
        // 0.5 and a wall at x 2 give 1.5. If nothing is hit within 10 units the previous value
        // stays.
        borderX = std::fabs(hit.point.x - at.x);
    }
    ReleaseGuideLines();  // a save-me makes a new set; the old one goes back
    for (auto& line : guideLiners) line = MakeGuideLine();
    if (guideLiners[0]) {
        guideLiners[0]->SetUp(guideStartPosOffset, borderX);
        guideLiners[0]->transform()->setPosition(MuzzlePosition());
    }
    guideLineAngles = {0, 0, 0};
    ResetGuideLiners();
    EnablePowerBar(true);
}

// Prefers a pooled line and builds a bare object when the pool has no template. The component and
// its textures are added only if missing, since a reused line can already carry them. Returns null
// when no object could be had, so entries of guideLiners may be null.
GuideLinerController* CannonController::MakeGuideLine() {
    GameObject* o = nullptr;
    ObjectPool* pool = ObjectPool::main();
    if (pool && pool->hasTemplate(GuideLinerController::PoolName)) {
        o = pool->spawn(GuideLinerController::PoolName, transform());
    } else {
        o = GameObject::create(GuideLinerController::PoolName, transform());
    }
    if (!o) return nullptr;
    auto* line = o->getComponent<GuideLinerController>();
    if (!line) line = o->addComponent<GuideLinerController>();
    if (line->guideLineTextures.empty()) line->guideLineTextures = GuideLinerController::LoadTextures();
    return line;
}

void CannonController::ReleaseGuideLines() {
    ObjectPool* pool = ObjectPool::main();
    for (auto& line : guideLiners) {
        if (!line) continue;
        GameObject* o = line->gameObject();
        // An object the pool does not take back is destroyed instead, which covers lines created
        // without a template.
        if (!(pool && pool->despawn(o))) GameObject::Destroy(o);
        // Other methods test these entries for null before use, so a released line must not stay
        // behind in the array.
        line = nullptr;
    }
}

void CannonController::setStoreToFront() {
    if (canvasScore) canvasScore->setSortOrder(3);
    if (frontStore) frontStore->setSortOrder(3);
}

void CannonController::updateInfoGameWhenPlus3Ball() {
    // Blocks Shoot and SwitchBall until a ball hand-over or OnMovingDone clears the flag.
    isSwitching = true;
    checkShotIndex = shotIndex;
    if (gameSetUp) numStoreBalls = levelHooks->BallsToLoad();
}

void CannonController::HideOnWin() {
    // From now on ResetGuideLiners only hides the side lines and no longer refreshes the main one.
    isPlayingGame = false;
    EnablePowerBar(false);
    for (BaseBubble* b : storeBalls) showAvatar(b, false);
    setActiveGuilines(false);
}

// ---------------------------------------------------------------- loading

void CannonController::PrepareBall() {
    const int ballsLeft = gameSetUp ? levelHooks->BallsLeft() : 0;
    if (ballsLeft <= 0) {
        setActiveGuilines(false);
        return;
    }
    // BallsLeft includes the balls already in the queue, so only the difference can still be
    // spawned. With 9 left, one stored and room for two, 8 remain; one is spawned and 7 are left
    // over. With 1 left and one stored, nothing is added.
    numBallsRemain = ballsLeft - int(storeBalls.size());
    while (int(storeBalls.size()) < numStoreBalls && numBallsRemain > 0) {
        const BubbleColor c = ChooseNewBallColor();
        // A failed spawn ends the loop, which would otherwise repeat without the queue ever
        // growing.
        if (!SpawnBallAtStorage(BubbleType::Color, c)) break;
        --numBallsRemain;
    }
    CharacterToCannon();
    PlaySound(CannonSfx::SwitchBubble);
}

// Asks the field for a shootable colour, passing it the front ball, then falls back to the nearest
// single colour and finally to Red. The result is therefore a real colour even with an empty
// queue, an empty board or no field at all.
BubbleColor CannonController::ChooseNewBallColor() {
    BubbleController* f = Field();
    if (!f) return BubbleColor::Red;
    if (!storeBalls.empty()) {
        const BubbleColor c = f->getColorCanShoot(storeBalls.front());
        if (c != BubbleColor::None) return c;
    }
    Log::info("cant find any ball ");
    const BubbleColor c = f->GetNearestColorSingle();
    return c != BubbleColor::None ? c : BubbleColor::Red;
}

// Puts a new ball at the back of the queue and lets it pop up at the storage: invisible and at
// zero size first, then fading in over 0.1 s, jumping for 0.2 s and growing for 0.3 s. Returns
// null, with the queue unchanged, if the field cannot supply one.
BaseBubble* CannonController::SpawnBallAtStorage(BubbleType type, BubbleColor color) {
    BubbleController* f = Field();
    BaseBubble* b = f ? f->SpawnBubbleOfType(type, true) : nullptr;
    if (!b) return nullptr;
    b->transform()->setPosition(Storage()->position());
    if (Transform* a = avatarOf(b)) {
        b->Avatar->color = Color::white().withAlpha(0);
        a->setLocalScale(0.0f);
        Tweens::fade(b->Avatar, 1, 0.1f);
        Tweens::scale(a, b->InitAvatarScale, 0.3f).setEase(Ease::OutBack);
        Tweens::localJump(a, {0, 0}, 10, 1, 0.2f).setEase(Ease::OutBounce).onComplete([this] {
            // Marks loading as done when the jump ends. Shoot clears this flag and refuses to fire
            // until it is set again, here or in OnCurrentBallArrived.
            isPrepareBallDone = true;
        });
    } else {
        isPrepareBallDone = true;
    }
    // Special kinds are spawned with None and keep the look they came with.
    if (type == BubbleType::Color) b->SetColor(color);
    storeBalls.push_back(b);
    return b;
}

// First link of the hand-over: the front ball jumps to the seat, OnCurrentBallArrived follows,
// then StorageToCharacter moves the next ball to the hand. isSwitching stays on through the whole
// chain, so the player cannot fire or swap halfway. With an empty queue or a level that is not
// Playing, the chain does not start and the flag stays on.
void CannonController::CharacterToCannon() {
    isSwitching = true;
    if (storeBalls.empty() || State() != GameState::Playing) return;
    PlayAnim(character.PlaceAnim, false);
    BaseBubble* cur = storeBalls.front();
    // The avatar may have been hidden while the character carried this ball.
    showAvatar(cur, true);
    // Not pinned to the muzzle while it jumps there.
    isBallTweening = true;
    // Drops a jump still under way, such as one towards the hand, so that two tweens do not pull
    // the ball to different places.
    Tweens::kill(cur->gameObject());
    Tweens::jump(cur->transform(), SeatPosition(), kHandOverJumpHeight, 1, ballJumpDuration)
        .setEase(Ease::Linear)
        .setDelay(character.PlaceAnimDelay)
        .onComplete([this] { OnCurrentBallArrived(); });
}

void CannonController::OnCurrentBallArrived() {
    if (State() == GameState::Playing) PlayAnim("idle", true);
    // Must run before StorageToCharacter, which reads the carryBallName set here, and before
    // ResetGuideLiners, which takes its material from the ball's final colour.
    FixBallColor();
    isBallTweening = false;
    if (storeBalls.size() > 1) {
        // With a second ball waiting, the chain goes on and isSwitching is cleared only when that
        // ball reaches the hand.
        StorageToCharacter();
    } else if (!isPending) {
        isSwitching = false;
    }
    if (BaseBubble* cur = CurrentBall()) {
        if (Transform* a = avatarOf(cur)) {
            // Pulses between normal size and 1.1 times that size without end; stopAvatar stops it
            // before the ball is launched or swapped away.
            Tweens::scale(a, cur->InitAvatarScale * 1.1f, ballJumpDuration).setLoops(-1, LoopType::Yoyo);
        }
    }
    isPrepareBallDone = true;
    ResetGuideLiners();
}

void CannonController::StorageToCharacter() {
    BaseBubble* carried = GetBubble(carryBallIndex());
    if (!carried) return;
    const Vec2 hand = character.HandField ? character.HandField->position() : Storage()->position();
    Tweens::jump(carried->transform(), hand, kHandOverJumpHeight, 1, kCarryJumpDuration)
        .setEase(Ease::Linear)
        .onComplete([this, ref = BaseBubble::Ref(carried)] {
            // The ball can be gone by the time the jump ends, so the callback holds a Ref and
            // looks it up again. The avatar is hidden because the carry animation takes over from
            // here; with no carry name the ball stays visible.
            if (BaseBubble* b = ref.get(); b && !carryBallName.empty()) {
                showAvatar(b, false);
                if (State() == GameState::Playing) {
                    nameCarryAnimBall = character.CarryAnimPrefix + carryBallName;
                    PlayAnim(nameCarryAnimBall, true);
                }
            }
            if (!isPending) isSwitching = false;
        });
}

// Recolours the current and carried balls when their colour has vanished from the field, so the
// player is not left with a colour that matches nothing. Special balls are left alone, and nothing
// is recoloured while the field has no coloured bubble. The carry name is worked out afterwards,
// so it follows the new colour.
void CannonController::FixBallColor() {
    BubbleController* f = Field();
    BaseBubble* cur = CurrentBall();
    if (f && cur && f->HasColorBubble()) {
        auto fix = [&](BaseBubble* b, BubbleColor cluster) {
            if (!b || b->GetDataType() != BubbleType::Color || f->HasColor(b->GetColor())) return;
            // Fallback order: the colour of a cluster, then the nearest single bubble, then a
            // random colour.
            BubbleColor c = cluster;
            if (c == BubbleColor::None) c = f->GetNearestColorSingle();
            if (c == BubbleColor::None) c = randomColor();
            b->SetColor(c);
        };
        if (cur->GetDataType() == BubbleType::Color && !f->HasColor(cur->GetColor()))
            fix(cur, f->GetNearestColorCluster());
        BaseBubble* carried = GetBubble(carryBallIndex());
        if (carried && carried->GetDataType() == BubbleType::Color && !f->HasColor(carried->GetColor()))
            fix(carried, f->GetAnotherNearestColorCluster());
    }
    if (storeBalls.size() < 2) {
        carryBallName.clear();
    } else {
        const BaseBubble* carried = GetBubble(carryBallIndex());
        carryBallName = carried ? CarryName(carried->GetDataType(), carried->GetColor()) : "";
    }
}

// Goes further than FixBallColor: the colour may still be on the field and yet not be shootable.
// Only the current ball is changed, and the guide lines are refreshed to take on its new colour.
void CannonController::FixColorCanShoot() {
    BaseBubble* cur = CurrentBall();
    BubbleController* f = Field();
    if (!cur || !f || cur->GetDataType() != BubbleType::Color) return;
    if (!f->checkColorCanShoot(cur)) {
        BubbleColor c = f->getColorCanShootAsLastFound(nullptr);  // the check has just looked
        if (c == BubbleColor::None) c = f->GetNearestColorSingle();
        if (c == BubbleColor::None) c = BubbleColor::Red;
        cur->SetColor(c);
    }
    ResetGuideLiners();
}

// ---------------------------------------------------------------- swapping

void CannonController::SwitchBall() {
    if (isSwitching || !IsLevelRunning()) return;
    isSwitching = true;
    isBallTweening = true;
    if (isPending) {
        // While a shot is pending the swap is put off: OnMovingDone clears the flags and then
        // calls back here.
        onMovingDone = [this] { SwitchBall(); };
        return;
    }
    if (storeBalls.size() > 1) {
        if (BaseBubble* cur = storeBalls.front()) {
            stopAvatar(cur);
            Tweens::jump(cur->transform(), Storage()->position(), kHandOverJumpHeight, 1, 0.3f)
                .setEase(Ease::Linear);
        }
        // The carried ball comes up; the old current ball goes to the back.
        std::rotate(storeBalls.begin(), storeBalls.begin() + 1, storeBalls.end());
        CharacterToCannon();
    } else {
        isSwitching = false;
        isBallTweening = false;  // nothing moved: the ball stays pinned to the muzzle
    }
    PlaySound(CannonSfx::SwitchBubble);
}

// Makes a special ball the current one. A current colour ball is kept in the queue for later,
// while a current special ball is replaced and removed.
void CannonController::SwitchToSpecialBall(BubbleType type) {
    BaseBubble* cur = CurrentBall();
    if (cur && cur->GetDataType() != BubbleType::Color) {
        // A special bullet is current already: the new one takes its place, so
        // the store keeps its size and the ball count stays as it is.
        BaseBubble* next = SpawnBallAtStorage(type, BubbleColor::None);
        if (!next) return;
        storeBalls.pop_back();
        stopAvatar(cur);
        Tweens::kill(cur->gameObject());
        cur->KillWhenEndGame();
        storeBalls.front() = next;
        CharacterToCannon();
        return;
    }
    // Makes up for the ball that firing the special one will take off the count, so the player's
    // own balls are not used up.
    if (levelHooks) levelHooks->UpdateCurrentBall(+1);
    if (!SpawnBallAtStorage(type, BubbleColor::None)) return;
    // Moves the new ball into the carry slot, from where SwitchBall brings it to the front. With
    // that slot at index 1, blue, red, new becomes blue, new, red and after the rotation new, red,
    // blue.
    std::swap(storeBalls[size_t(carryBallIndex())], storeBalls.back());
    SwitchBall();
}

// ---------------------------------------------------------------- aiming

float CannonController::AngleTo(Vec2 pos, bool inPixel) const {
    // Both points must be in the same space, so the cannon's position is converted when the target
    // is given in pixels.
    const Vec2 from = inPixel ? PixelFrame::WorldToPixel(transform()->position()) : transform()->position();
    return Utility::GetAngleBetweenPos(from, pos);
}

void CannonController::Rotate(Vec2 pos, bool inPixel) { Rotate(AngleTo(pos, inPixel)); }

void CannonController::Rotate(float angle) {
    Angle = GetRotationLimit(angle);
    if (barrel) barrel->setLocalRotation(Angle);
}

// Clamps to the limit on either side and keeps the sign. With a rotationLimit of 75, a Bomb3 is
// held to 60, so -70 becomes -60, while other balls pass -70 unchanged. An empty queue leaves the
// angle unclamped.
float CannonController::GetRotationLimit(float a) const {
    if (storeBalls.empty()) return a;
    float limit = rotationLimit;
    if (const BaseBubble* cur = CurrentBall(); cur && cur->GetDataType() == BubbleType::Bomb3)
        limit -= kTripleBombLimitCut;
    if (std::fabs(a) > limit) return a > 0 ? limit : -limit;
    return a;
}

// Traces the path a shot at this angle would take without turning the barrel. The angle is clamped
// just as Rotate does, so the preview matches a real shot. Before the guide lines exist, default
// radius, step count and mask stand in for theirs.
GuideWalk::Result CannonController::PreviewShot(float angle) const {
    const GuideLinerController* line = guideLiners[0];
    const float radius = line ? line->radiusBall : 20.0f / float(Screen::kDesignWidth);
    const int steps = line ? line->numStep : Screen::kDesignHeight / 28;
    const LayerMask mask = line ? line->layerMask : GuideLinerController::ProbeMask();
    // Aim angles count from straight up, whereas the walk counts from the x axis, hence the added
    // 90.
    return GuideWalk::Walk(MuzzlePosition(), GetRotationLimit(angle) + 90.0f, guideStartPosOffset, radius, steps, mask);
}

// Fits the guide lines to the current ball: one line for a single ball, side lines for a ball that
// launches several.
void CannonController::ResetGuideLiners() {
    BaseBubble* cur = CurrentBall();
    if (!guideLiners[0]) return;  // the lines come with SetUpStats
    if (cur && isPlayingGame) {
        guideLineAngles[0] = 0;
        guideLiners[0]->RefreshDirectionGuide(LineAngle(0));
        guideLiners[0]->SetMaterial(cur->GetDataType(), cur->GetColor());
        if (cur->Quantity() > 1) {
            if (cur->AngleGap != 0) {
                for (int i = 1; i < std::min(cur->Quantity(), 3); ++i) {
                    GuideLinerController* line = guideLiners[size_t(i)];
                    if (!line) continue;
                    line->SetUp(guideStartPosOffset, borderX);
                    line->SetMaterial(cur->GetDataType(), cur->GetColor());
                    line->transform()->setPosition(MuzzlePosition());
                    line->gameObject()->setActive(true);
                }
            }
            guideLineAngles[1] = kSideLineAngle;
            guideLineAngles[2] = -kSideLineAngle;
            for (int i = 1; i < 3; ++i)
                if (guideLiners[size_t(i)]) guideLiners[size_t(i)]->RefreshDirectionGuide(LineAngle(i));
            // Leaves before the loop below, which would hide the side lines just set up.
            return;
        }
    }
    for (int i = 1; i < 3; ++i)
        if (guideLiners[size_t(i)]) guideLiners[size_t(i)]->gameObject()->setActive(false);
}

void CannonController::setActiveGuilines(bool flag) {
    for (GuideLinerController* line : guideLiners)
        if (line) line->gameObject()->setActive(flag);
}

void CannonController::setActiveMainGuiline() {
    if (guideLiners[0]) guideLiners[0]->gameObject()->setActive(true);
}

void CannonController::updateGuideLinePos() {
    for (int i = 0; i < 3; ++i) {
        GuideLinerController* line = guideLiners[size_t(i)];
        if (!line) continue;
        line->transform()->setPosition(MuzzlePosition());
        line->RefreshDirectionGuide(LineAngle(i));
    }
}

void CannonController::updateGuideLineAndStoreBallPos() {
    updateGuideLinePos();
    if (BaseBubble* cur = CurrentBall()) {
        Vec2 p = cur->transform()->position();
        // Only the height follows the muzzle; the ball keeps its own x.
        p.y = MuzzlePosition().y;
        cur->transform()->setPosition(p);
    }
}

// ---------------------------------------------------------------- firing

bool CannonController::Shoot(Vec2 pos, bool inPixel) {
    Rotate(pos, inPixel);
    if (!canShoot) return false;
    EnablePowerBar(!IsOnRange);
    BaseBubble* cur = CurrentBall();
    if (storeBalls.empty() || !cur || !IsOnRange || isSwitching || checkShotIndex != shotIndex ||
        !isPrepareBallDone)
        return false;
    // Never while the field scrolls or the level is not taking shots.
    if (waitCamMoving || !IsLevelRunning()) return false;

    BubbleController* f = Field();
    if (f) f->resetTotalBallDestroyedPerShot();
    isSwitching = true;
    isBallTweening = true;
    // Keeps the end-of-turn coroutines waiting for at least a second of frame time; they count it
    // down, not update.
    timeCounter = 1;
    isPending = true;
    ++shotIndex;

    const BubbleType type = cur->GetDataType();
    const int projectiles = std::clamp(cur->Quantity(), 1, 3);
    for (int i = 0; i < projectiles; ++i) {
        // The angle is measured from the x axis, so 90 degrees gives an impulse of (0,
        // shootingForce), straight up.
        const float theta = LineAngle(i) * kDeg2Rad;
        const Vec2 impulse = Vec2{std::cos(theta), std::sin(theta)} * shootingForce;
        // The first projectile is the loaded ball itself; the others are spawned at the muzzle,
        // and one that cannot be spawned is skipped without cancelling the shot.
        BaseBubble* ball = cur;
        if (i == 0) {
            stopAvatar(cur);
        } else {
            ball = f ? f->SpawnBubbleOfType(type, true) : nullptr;
            if (!ball) continue;
            ball->transform()->setPosition(MuzzlePosition());
        }
        if (ball->collider) ball->collider->setRadius(CannonController::kShotColliderRadius);
        ball->Move(impulse);
        inFlight_.push_back({BaseBubble::Ref(ball), Time::time()});
        PlaySound(type == BubbleType::Color ? CannonSfx::BallShot : CannonSfx::PowerupShot);
    }
    if (type != BubbleType::Color) {
        Log::info("special bullet fired: " + std::string(BubbleTypeName(type)) + " at frame " +
                  std::to_string(Time::frameCount()));
        if (levelHooks) levelHooks->OnSpecialBulletFired();
        if (f) f->DarkenBackground();
    }
    // Taken off once per shot, however many projectiles it had, and before PrepareBall, which
    // reads the new count.
    if (levelHooks) levelHooks->UpdateCurrentBall(-1);

    // Closes the pending phase straight away instead of when the ball lands, so the next ball can
    // be handed over during the flight. OnMovingDone ignores calls made without this flag.
    IsPendingForcedDone = true;
    OnMovingDone();

    // Must come before PrepareBall, because a ball without an avatar sets the flag back to true
    // immediately.
    isPrepareBallDone = false;
    storeBalls.erase(storeBalls.begin());
    PrepareBall();
    return true;
}

void CannonController::OnMovingDone() {
    if (BubbleController* f = Field()) f->enableBallCollidersInCamera();
    if (!IsPendingForcedDone) return;
    IsPendingForcedDone = false;
    if (!IsLevelRunning() || !isPending) return;
    // Both flags are cleared before the deferred call runs; a SwitchBall stored there would
    // otherwise return or defer itself again.
    isSwitching = false;
    isPending = false;
    ++checkShotIndex;
    if (onMovingDone) {
        // Moved out and emptied first, so the callback may store a new one without it being wiped
        // afterwards.
        auto deferred = std::move(onMovingDone);
        onMovingDone = nullptr;
        deferred();
    }
}

// ---------------------------------------------------------------- end of turn

void CannonController::myResetShot() {
    if (BubbleController* f = Field()) f->changeColorAllWarpBalls();
    ResetShot(0);
}

// The delay argument is ignored; the coroutine waits a fixed 0.1 s. Each call restarts that wait,
// so several calls close together lead to one reset.
void CannonController::ResetShot(float /*delay*/) {
    if (mCoResetShot.valid()) stopCoroutine(mCoResetShot);
    mCoResetShot = startCoroutine(coResetShot());
}

Co CannonController::coResetShot() {
    co_await wait(0.1f);
    if (levelHooks && levelHooks->IsBallAvailable()) {
        canShoot = true;
        EnablePowerBar(true);
        FixColorCanShoot();
    } else {
        canShoot = false;
        EnablePowerBar(false);
    }
    if (IsLevelRunning()) {
        // waitBallEffectWhenNoMoreTarget keeps its coroutine in the same handle, so starting
        // either check stops the other and the two do not both end the game.
        if (coCheckWinLose.valid()) stopCoroutine(coCheckWinLose);
        coCheckWinLose = startCoroutine(waitCheckCheckWinLose());
    }
}

// Waits for the turn to come to rest, then picks one of three results: play on, lose or win. The
// empty field is tested before the ball count, so clearing the board with the last ball is a win.
Co CannonController::waitCheckCheckWinLose() {
    BubbleController* f = Field();
    if (!f) co_return;
    f->CheckToMoveDownAllRow();
    // A ball still in the air can change the outcome: the turn is not over until it rests.
    while (timeCounter > 0 || f->BusyCount() > 0 || HasBallInFlight()) {
        timeCounter -= Time::deltaTime();
        co_await nextFrame();
    }
    f->checkEffectWithTotalBallDestroyedPerShot();
    while (waitCamMoving) co_await nextFrame();
    // Checked a second time because the effects above may have changed the field since the first
    // call.
    f->CheckToMoveDownAllRow();
    if (!f->checkNoMoreBubbleOnStage()) {
        if (levelHooks && levelHooks->IsBallAvailable()) {
            FixColorCanShoot();
        } else {
            EnablePowerBar(false);
            if (levelHooks) levelHooks->EndGame(GameState::Lose);
        }
        co_return;
    }
    while (f->FallingCount() > 0) co_await nextFrame();
    EnablePowerBar(false);
    if (levelHooks) levelHooks->EndGame(GameState::Win);
}

// Replaces the normal end-of-turn check with one that clears the remaining field and then ends the
// level as won, without looking at the ball count.
void CannonController::waitBallEffectWhenNoMoreTarget() {
    if (coCheckWinLose.valid()) stopCoroutine(coCheckWinLose);
    coCheckWinLose = startCoroutine(coWaitNoMoreTarget());
}

Co CannonController::coWaitNoMoreTarget() {
    BubbleController* f = Field();
    if (!f) co_return;
    while (timeCounter > 0 || !f->IsQuiet() || waitCamMoving || HasBallInFlight()) {
        timeCounter -= Time::deltaTime();
        co_await nextFrame();
    }
    f->DestroyAllTheRest();
    // The rest of the field starts to fall after a moment: wait for it to go, then for the falls.
    while (f->BusyCount() > 0 || !f->BubblesList().empty()) co_await nextFrame();
    while (f->FallingCount() > 0) co_await nextFrame();
    if (levelHooks) levelHooks->EndGame(GameState::Win);
}

// ---------------------------------------------------------------- every frame

void CannonController::update(float /*dt*/) {
    // Holds the current ball on the seat as the cannon moves, except during a tween, which this
    // would override every frame.
    if (BaseBubble* cur = CurrentBall(); cur && !isBallTweening) cur->transform()->setPosition(SeatPosition());
    if (!isSwitching && IsLevelRunning()) {
        for (int i = 0; i < 3; ++i) {
            GuideLinerController* line = guideLiners[size_t(i)];
            if (line && line->gameObject()->activeSelf()) line->RefreshDirectionGuide(LineAngle(i));
        }
    }
    // Forget balls that have landed or gone back to the pool, and any that
    // never came to rest in the time a flight can take.
    const float now = Time::time();
    std::erase_if(inFlight_, [now](const Flight& f) {
        const BaseBubble* b = f.ball.get();
        // The time limit keeps a ball that never stops from blocking the next shot and the end of
        // the turn: one launched at 10 s is dropped once the clock passes 15 s.
        return !b || !b->IsMoving || now - f.launchedAt > kLongestFlight;
    });
}

}  // namespace hp
