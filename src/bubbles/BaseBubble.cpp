/*
 * Carries a ball through launch, flight, landing, spring wave and death. Move() switches the body
 * on, collisions bounce it or stop it and work out a landing cell, and the Kill() variants end its
 * life by a fade or a falling copy before RecycleSelf() returns the object to the pool. Because
 * pooled objects are used again, death and delayed calls are tied to the object's life id. The
 * board is fetched through Field() at each use and may be null, so steps that need it are skipped
 * without one.
 */
#include "bubbles/BaseBubble.h"

#include <algorithm>
#include <cmath>

#include "board/BubbleMatrixControllerHelper.h"
#include "board/BubbleColorHelper.h"
#include "board/ILevelHooks.h"
#include "board/Utility.h"
#include "bubbles/BubbleKinds.h"
#include "bubbles/FallingBall.h"
#include "common/SoundNames.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Tweens.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Collision2D.h"
#include "platform/world/ParticleSystem.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

namespace {

// A spring that swings out, back past its rest and settles: 0 at both ends.
float defaultSpringCurve(float t) {
    t = clampf(t, 0, 1);
    // A quarter of the way through this gives 0.35 * 1 * 0.75 = 0.26 outwards; at three quarters
    // it gives 0.35 * -1 * 0.25 = -0.09, the smaller swing back.
    return 0.35f * std::sin(2 * kPi * t) * (1 - t);
}

constexpr float kPopFade = 0.2f;
// Longer than kPopFade, so that coFade() can finish, with the connection check at its end, before
// the object is recycled.
constexpr float kRecycleDelay = 0.5f;
constexpr float kSpringLength = 0.3f;
constexpr float kSpringStep = 0.02f;
constexpr float kSpringSpreadDelay = 0.05f;
// Field bubbles below the flying ball plus this (world units) become solid.
constexpr float kColliderLookAhead = 0.1f;

}  // namespace

BaseBubble::BaseBubble() : curveSpring(defaultSpringCurve) {}

// Built on first use and kept until SetUpPos() or StopForDeath() clears it.
const std::string& BaseBubble::LocationKey() {
    if (locationKey.empty())
        locationKey = BubbleMatrix::GetPositionKey(BubbleMatrixControllerHelper::ToCellCoord(data.MatrixPosition.x),
                                                   BubbleMatrixControllerHelper::ToCellCoord(data.MatrixPosition.y));
    return locationKey;
}

void BaseBubble::SetUpPos(Vec2 location) {
    // One coordinate of -1000 is enough to mean no cell; the text is then empty and hangingPos
    // keeps its old value.
    const bool noCell = location.x == -1000 || location.y == -1000;
    txtPos = noCell ? std::string() : std::to_string(int(location.x)) + "," + std::to_string(int(location.y));
    locationKey.clear();
    data.MatrixPosition = location;
    bubbleMatrixPos = location;
    // Takes the place where the bubble stands now rather than computing it from the cell, so the
    // bubble must be in position before this call. CoStablize() returns a hanging bubble here.
    if (!noCell) hangingPos = transform()->localPosition();
}

Vec2 BaseBubble::GetWorldPosition() const { return transform()->position(); }

// A null bubble equals nothing, while two bubbles that both carry the same no-cell mark compare
// equal.
bool BaseBubble::Equals(const BaseBubble* other) const {
    return other && other->data.MatrixPosition == data.MatrixPosition;
}

// Prepares a pooled bubble for a new life: the picture is shown again at full colour and scale,
// since coFade() left it transparent.
void BaseBubble::SetUpData(BaseBubbleData d, bool willReplaceExplosion) {
    data = std::move(d);
    willGiveScore = true;
    WillResetCombo = false;
    swallowed = false;
    HitSpecial = false;
    if (Avatar) {
        Avatar->setEnabled(true);
        Avatar->gameObject()->setActive(true);
        Avatar->color = Color::white();
        Avatar->transform()->setLocalScale(InitAvatarScale);
    }
    Explosions.clear();
    // With willReplaceExplosion the list stays empty, and SpawnExplosions() spawns nothing until
    // names are added.
    if (!willReplaceExplosion) Explosions.emplace_back(ExplosionTypeName(ExplosionType::Normal));
}

const BubbleKind& BaseBubble::Kind() const { return BubbleKinds::Of(data.Type); }

std::optional<BubbleColor> BaseBubble::SetUpFromDocument(int) { return std::nullopt; }

void BaseBubble::OnHit(BaseBubble*) {}

void BaseBubble::activeExplode(std::function<void()>) {}

bool BaseBubble::GroupPop(bool, bool, bool, float, float, Transform*) { return false; }

void BaseBubble::SetType(BubbleType type) { data.Type = type; }

void BaseBubble::SetColor(BubbleColor color) {
    // The colour is recorded even when there is no board, palette or avatar; just the picture
    // change depends on them.
    data.Color = color;
    const IField* f = Field();
    if (const BubbleColorHelper* palette = f ? f->Palette() : nullptr; Avatar && palette)
        Avatar->setSprite(palette->GetBubbleColorSprite(color));
}

// ---------------------------------------------------------------- flight

void BaseBubble::Move(Vec2 force) {
    // A launch starts a new life: nothing scheduled for the ball in the cannon acts on the flying ball.
    gameObject()->renewLife();
    Rigidbody2D* rb = AddBody();
    rb->setBodyType(RigidbodyType2D::Dynamic);
    // No gravity keeps the flight straight between bounces, and bullet mode makes the physics
    // sweep the fast ball's path so that it does not pass through thin colliders.
    rb->setGravityScale(0);
    rb->setBullet(true);
    // The body component is kept between flights, and SetVelocity() adds an impulse, which would
    // stack on any speed left over.
    rb->setVelocity({0, 0});
    rb->setFreezeRotation(true);
    // The mass again now that the collider rides on the body (attaching it
    // recomputes the mass from the shape's area).
    rb->setMass(rb->mass());
    SetVelocity(force);
    IsMoving = true;
    // Wakes fixedUpdate(), which puts itself to rest when it finds the ball still. IsMoving must
    // be true by then.
    restHooks(kFixedUpdateHook, false);
    OnShotEffect();
}

// The velocity field holds the impulse, not the speed: from rest, an impulse of (0, 10) on a mass
// of 2 gives a speed of (0, 5). A zero force clears the field but leaves the body's own speed
// alone.
void BaseBubble::SetVelocity(Vec2 instantForce) {
    velocity = instantForce;
    if (instantForce != Vec2{} && HasBody()) Rigid2D->addForce(instantForce, ForceMode2D::Impulse);
}

// A hanging bubble snaps back to its recorded place, while a flying ball stays where it touched.
void BaseBubble::CoStablize() {
    RemoveBody();
    if (IsHanging) {
        transform()->setLocalRotation(0);
        transform()->setLocalPosition(hangingPos);
    }
}

void BaseBubble::OnShotEffect() {
    if (!onShotEffects) {
        ObjectPool* pool = ObjectPool::main();
        GameObject* trail = pool ? pool->spawn("BallTrail", transform()) : nullptr;
        if (!trail) return;
        trail->transform().setLocalPosition({0, 0});
        onShotEffects = trail->getComponent<ParticleSystem>();
        if (!onShotEffects) return;
    }
    onShotEffects->gameObject()->setActive(true);
    onShotEffects->play();
}

// Several paths call this for one ball, so the pointer is cleared first and a repeated call
// returns at once.
void BaseBubble::StopShotEffect() {
    if (!onShotEffects) return;
    ParticleSystem* trail = onShotEffects;
    onShotEffects = nullptr;
    trail->stop();
    GameObject* obj = trail->gameObject();
    ObjectPool* pool = ObjectPool::main();
    // A trail the pool does not count as spawned cannot be despawned, so it is hidden and stays a
    // child of the ball.
    if (!pool || !pool->isSpawned(obj)) {
        obj->setActive(false);
        return;
    }
    // Left behind where the ball stopped, to fade, then back to the pool.
    obj->transform().setParent(transform()->parent(), true);
    pool->despawnAfter(obj, 0.4f);
}

void BaseBubble::fixedUpdate(float) {
    if (!IsMoving) {
        // A still bubble leaves the fixed pass until it is sent moving again (Move).
        restHooks(kFixedUpdateHook, true);
        return;
    }
    if (IField* f = Field()) f->EnableCollidersBelow(transform()->position().y + kColliderLookAhead);
}

void BaseBubble::onCollisionEnter2D(const Collision2D& c) {
    const std::string& tag = c.otherTag();
    if (tag == Tag::Border) {
        // A mirror bounce that keeps the speed, whatever the contact did to the body.
        if (IsMoving && Vec2::dot(velocity, c.normal) < 0) {
            // With velocity (-3, 4) and a wall normal of (1, 0) the dot product is -3 and the ball
            // turns to (3, 4). Another contact with that wall gives +3, so it is not turned back
            // into it.
            velocity = Vec2::reflect(velocity, c.normal);
            // Divided by the mass because velocity stores an impulse while the body expects a
            // speed.
            if (HasBody()) Rigid2D->setVelocity(velocity / Rigid2D->mass());
        }
        if (IField* f = Field()) f->PlaySound(Sfx::BubbleBounce);
    } else if (tag == Tag::BorderTop) {
        CoStablize();
        OnTargetCollision(nullptr);
    } else if (tag == Tag::Bubble) {
        BaseBubble* other = c.gameObject ? c.gameObject->getComponent<BaseBubble>() : nullptr;
        // A ball without a cell (in the cannon or in flight) is never a landing target.
        if (!other || !other->HasCell()) return;
        CoStablize();
        SetVelocity({0, 0});
        OnTargetCollision(other);
    }
}

// Works out the landing cell into bubbleMatrixPos but does not hang the ball; data.MatrixPosition
// changes in SetUpPos(). A null hitTarget means the top border, where the cell comes from the
// ball's own local position instead of from a neighbour.
void BaseBubble::OnTargetCollision(BaseBubble* hitTarget) {
    StopShotEffect();
    IField* ctl = Field();
    if (!ctl) return;
    if (hitTarget) {
        bubbleMatrixPos = BubbleMatrixControllerHelper::CellForCollision(*hitTarget, ctl->Matrix(), ctl->Geometry());
    } else {
        if (HasBody()) Rigid2D->setVelocity({0, 0});
        bubbleMatrixPos = BubbleMatrixControllerHelper::CellForPosition(transform()->localPosition(), ctl->Geometry());
    }
}

// ---------------------------------------------------------------- death

bool BaseBubble::IsDying() const { return gameObject() && killedLife_ == gameObject()->lifeId(); }

// Remembers the id of the life that ended rather than a flag, so a new life id makes the bubble
// killable again with nothing to reset. The Kill() variants and KillWhenEndGame() all pass through
// here, so a second call in one life has no effect.
bool BaseBubble::BeginDeath() {
    if (IsDying()) return false;
    killedLife_ = gameObject()->lifeId();
    return true;
}

void BaseBubble::StopForDeath() {
    IsMoving = false;
    locationKey.clear();
    SetVelocity({0, 0});
}

void BaseBubble::Kill(bool exploded, float delay, float dropForce, Transform* dropFromObject, bool byChecking) {
    if (!BeginDeath()) return;  // this life has already ended
    IField* ctl = Field();
    // Set before Explode(), because coFade() reads it later to decide whether to run a connection
    // check.
    dropByChecking = byChecking;
    StopForDeath();
    // Follows BeginDeath(), so a target is taken off the count once per life.
    if (Kind().isTarget && ctl) {
        if (ctl->Level()) ctl->Level()->UpdateTargetBall(-1);
        ctl->PlaySound(Sfx::TargetBall);
    }
    const Vec2 worldPos = transform()->position();
    if (exploded) {
        Explode();
        OnExplodeEffect();
        // The object may be in another life when the delay ends; comparing ids keeps this call
        // from recycling the ball that now uses it.
        const uint32_t life = gameObject()->lifeId();
        invoke(kRecycleDelay, [this, life] {
            if (gameObject()->lifeId() == life) RecycleSelf();
        });
        if (ctl) ctl->incTotalBallDestroyed();
    } else {
        // The copy takes its position, parent and picture from this bubble, so it must be made
        // before RecycleSelf().
        SpawnFallingCopy(dropForce, dropFromObject);
        // Bubbles dropped by a connection check do not start another one. The exploding branch
        // leaves its check to coFade().
        if (!dropByChecking && ctl) ctl->CheckBubbleConnections(data.MatrixPosition);
        RecycleSelf();
    }
    if (IsHanging && willGiveScore && ctl && ctl->Level()) ctl->Level()->GainBubbleScore(1, exploded, worldPos, delay);
    StopShotEffect();
}

// Short form of the exploding death: it fades, counts for the power bar and recycles after the
// delay, but plays no explosion effects and gives no score.
void BaseBubble::Kill() {
    if (!BeginDeath()) return;
    IField* ctl = Field();
    StopForDeath();
    if (Kind().isTarget && ctl) {
        if (ctl->Level()) ctl->Level()->UpdateTargetBall(-1);
        ctl->PlaySound(Sfx::TargetBall);
    }
    Explode();
    const uint32_t life = gameObject()->lifeId();
    invoke(kRecycleDelay, [this, life] {
        if (gameObject()->lifeId() == life) RecycleSelf();
    });
    if (ctl) ctl->incTotalBallDestroyed();
}

// Clears the bubble at once, with no fade, falling copy, score, target count or connection check.
void BaseBubble::KillWhenEndGame() {
    if (!BeginDeath()) return;
    StopForDeath();
    RecycleSelf();
}

// Throws a separate pooled ball in the bubble's place, so the bubble itself can be recycled
// immediately. Without a pool or a board no copy appears.
void BaseBubble::SpawnFallingCopy(float dropForce, Transform* dropFromObject) {
    IField* ctl = Field();
    ObjectPool* pool = ObjectPool::main();
    if (!pool || !ctl) return;
    GameObject* copy = pool->spawn("AvatarBall", transform()->position(), transform()->parent());
    if (!copy) return;
    auto* falling = copy->getComponent<FallingBall>();
    if (falling) {
        falling->Track(ctl);
        falling->Show(Avatar);
    }

    const float d = dropForceDefault;
    Vec2 impulse;
    // With no source object the throw is random and dropForce is unused: for d = 10, x lies
    // between -10 and 10 and y between 10 and 20, so the copy first hops upwards.
    if (!dropFromObject) {
        impulse = {Random::range(0.0f, 2 * d) - d, Random::range(d, 2 * d)};
    } else {
        // The angle is a number of degrees handed to cos and sin as it stands:
        // stored throws depend on this rule, so it is kept.
        const float a = Utility::GetAngleBetweenPos(transform()->position(), dropFromObject->position()) + 90.0f;
        // For a source straight above, a is 0 + 90 = 90, which cos and sin read as radians, giving
        // -0.45 and 0.89. At dropForce 1 the upward y is doubled, so the impulse is (-0.45, 1.79)
        // times d; a downward y would be halved.
        float x = std::cos(a) * dropForce;
        float y = std::sin(a) * dropForce;
        y = y < 0 ? y * 0.5f : y * 2.0f;
        impulse = Vec2{x, y} * d;
    }
    if (falling) falling->Throw(impulse);
}

void BaseBubble::Explode() {
    // A coroutine needs an active object; an inactive bubble gets no fade and so no connection
    // check from it.
    if (!gameObject()->activeInHierarchy()) return;
    startCoroutine(coFade());
}

Co BaseBubble::coFade() {
    float t = 0;
    while (t < kPopFade) {
        // Alpha falls in a line with time: 0.05 s into the 0.2 s fade it is 1 - 0.25 = 0.75.
        if (Avatar) Avatar->color = Color(1, 1, 1, 1 - t / kPopFade);
        co_await nextFrame();
        t += Time::deltaTime();
    }
    // The loop can end without having drawn the last step, so full transparency is set here.
    if (Avatar) Avatar->color = Color(1, 1, 1, 0);
    // Runs after the fade, so neighbours that lost their hold drop once the bubble has vanished.
    if (IField* f = Field(); f && !dropByChecking) f->CheckBubbleConnections(data.MatrixPosition);
}

void BaseBubble::OnExplodeEffect() {
    for (ParticleSystem* p : explodeEffects)
        if (p) p->play();
    SpawnExplosions(nullptr);
}

// Effects share the bubble's parent and local position, so they appear on top of it and outlast
// its recycling. Names the pool cannot supply are skipped, and a null tint keeps an effect's own
// colour.
void BaseBubble::SpawnExplosions(const Color* tint) {
    ObjectPool* pool = ObjectPool::main();
    if (!pool) return;
    for (const std::string& name : Explosions) {
        GameObject* fx = pool->spawn(name, transform()->parent());
        if (!fx) continue;
        fx->transform().setLocalPosition(transform()->localPosition());
        if (tint)
            if (auto* ps = fx->getComponent<ParticleSystem>()) ps->setStartColor(*tint);
    }
}

void BaseBubble::RecycleSelf() {
    // The trail is a child of the ball, so it must be detached before the ball goes back to the
    // pool.
    StopShotEffect();
    IsHanging = false;
    RemoveBody();
    if (Avatar) {
        Avatar->transform()->setLocalPosition({0, 0});
        Avatar->transform()->setLocalScale(InitAvatarScale);
    }
    if (collider) {
        collider->setRadius(30);
        collider->setEnabled(true);
    }
    ObjectPool* pool = ObjectPool::main();
    // Without a pool, or when the pool refuses the object, it is switched off instead.
    if (!pool || !pool->despawn(gameObject())) gameObject()->setActive(false);
}

// ---------------------------------------------------------------- spring wave

void BaseBubble::EffectSpring(Vec2 dir) {
    if (!gameObject()->activeInHierarchy() || !Avatar) return;
    // Two springs at once would both write the avatar's local position, so the earlier one is
    // stopped.
    stopCoroutine(springCo_);
    springCo_ = startCoroutine(coSpring(dir));
}

Co BaseBubble::coSpring(Vec2 dir) {
    // Steps of 0.02 s; the curve is read at the time actually elapsed, so the
    // movement lasts 0.3 s whatever the frame rate rounds the waits to.
    const double start = Time::timeAsDouble();
    float t = 0, a = 0;
    // The small tolerance avoids one more step when rounding leaves t just under 0.3.
    while (t < kSpringLength - 1e-4f) {
        if (Avatar) Avatar->transform()->setLocalPosition(dir * a);
        co_await wait(kSpringStep);
        t = static_cast<float>(Time::timeAsDouble() - start);
        // A late frame can push t past the end; the cap at 1 then reads the curve's rest value.
        a = curveSpring ? curveSpring(std::min(t / kSpringLength, 1.0f)) : 0;
    }
    if (Avatar) Avatar->transform()->setLocalPosition({0, 0});
    isEffectSpring = false;
}

// One step of the wave: centerPoint is the bubble that passed it on and p0 the point where it
// began. The spread is started separately from the swing, so a bubble lying on p0 still passes the
// wave on.
void BaseBubble::checkRoundConnectEffSpring(Vec2 centerPoint, Vec2 p0) {
    if (isEffectSpring || !gameObject()->activeInHierarchy()) return;
    startCoroutine(coSpreadSpring(p0));
    const Vec2 here = transform()->position();
    const Vec2 d = here - centerPoint;
    const float r = Vec2::distance(here, p0);
    // The push points away from centerPoint and weakens with distance from p0: 2 / 4 = 0.5 at
    // distance 4, 0.25 at distance 8. The lower limit on r prevents a division by zero.
    if (r >= 0.001f) EffectSpring(d.normalized() * (2.0f / r));
}

Co BaseBubble::coSpreadSpring(Vec2 p0) {
    // This pause makes the wave travel outwards ring by ring; the board is fetched after it
    // because it may have gone meanwhile.
    co_await wait(kSpringSpreadDelay);
    IField* ctl = Field();
    if (!ctl) co_return;
    const Vec2 here = transform()->position();
    for (IMatrixBubble* m : ctl->Matrix().GetNeighbors(data.MatrixPosition, 1)) {
        BaseBubble* n = From(m);
        if (!n || !n->gameObject()->activeInHierarchy()) continue;
        // Joining is what ends the recursion: bubbles already in the wave are passed over, and a
        // full wave stops the spread from here.
        const IField::SpringJoin joined = ctl->JoinSpringWave(n);
        if (joined == IField::SpringJoin::Full) co_return;
        if (joined == IField::SpringJoin::Already) continue;
        n->checkRoundConnectEffSpring(here, p0);
    }
}

void BaseBubble::ShowPicture(const std::string& name) {
    if (Avatar) Avatar->setSprite(Resources::loadTexture(name));
}

void BaseBubble::ShakeAvatar(float duration, float strength, int repetitions, std::function<void()> done) {
    if (!Avatar) {
        // Without a picture there is nothing to wait for, so done runs immediately and the
        // caller's sequence goes on.
        if (done) done();
        return;
    }
    Transform* t = Avatar->transform();
    // Copied for the callback, which restores the resting scale before done runs, wherever the
    // shake left it.
    const Vec2 rest = InitAvatarScale;
    Tweens::shakeScale(t, duration, strength, 10, 90)
        .setLoops(repetitions, LoopType::Yoyo)
        .setTarget(Avatar->gameObject())
        .onComplete([t, rest, done = std::move(done)] {
            t->setLocalScale(rest);
            if (done) done();
        });
}

// Gives null for a null pointer or for a matrix entry that is not a BaseBubble, so callers must
// test the result.
BaseBubble* BaseBubble::From(IMatrixBubble* b) { return dynamic_cast<BaseBubble*>(b); }

}  // namespace hp
