/*
 * Keeps one Box2D fixture in step with a collider component. Most changes lead to rebuild, which
 * removes the old fixture and makes a new one on the object's rigidbody, or on a static body owned
 * by the collider; syncPlacement later moves that static body after its transform. Work that
 * arrives while the world is locked is postponed, and carries the collider's id so it can check
 * that the collider still exists.
 */
#include "platform/world/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/world/PhysicsWorld.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

namespace {
constexpr float S = kPhysicsScale;
// The tolerance keeps rounding noise in world transforms from causing rebuilds and moves.
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f; }
}  // namespace

Collider2D::~Collider2D() {
    // Reached with a fixture only when objects are torn down wholesale (at exit),
    // where the parents' counts of watchers no longer matter and may be gone:
    // only the world forgets this collider.
    if (watching_) {
        watching_ = false;
        PhysicsWorld::get().noteWatching(this, &gameObject()->transform(), false);
    }
    destroyFixture();
    destroyStaticBody();
    if (id_) PhysicsWorld::get().unregisterCollider(id_);
}

void Collider2D::ensureRegistered() {
    if (!id_) id_ = PhysicsWorld::get().registerCollider(this);
}

void Collider2D::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    shapeChanged();
}
void Collider2D::setOffset(Vec2 o) {
    if (o == offset_) return;
    offset_ = o;
    shapeChanged();
}
void Collider2D::setFriction(float f) {
    friction_ = f;
    // Material values can change on a live fixture, so no rebuild is needed; without one, the next
    // rebuild reads the stored value.
    if (fixture_) fixture_->SetFriction(f);
}
void Collider2D::setBounciness(float b) {
    bounciness_ = b;
    if (fixture_) fixture_->SetRestitution(b);
}

void Collider2D::shapeChanged() {
    // With no fixture there is nothing to remake: the next rebuild reads the new values anyway.
    if (fixture_) rebuild();
}

Vec2 Collider2D::worldCenter() const {
    const Transform* t = transform();
    return t->localToWorld(offset_);
}

bool Collider2D::overlapPoint(Vec2 world) const {
    return fixture_ && fixture_->TestPoint(b2Vec2(world.x * S, world.y * S));
}

void Collider2D::onEnable() { rebuild(); }
void Collider2D::onDisable() {
    PhysicsWorld::get().whenUnlocked([this, id = id_] {
        // The collider may be gone by the time this runs, so its pointer is only compared until
        // the id lookup confirms it.
        if (PhysicsWorld::get().colliderById(id) != this) return;
        destroyFixture();
        destroyStaticBody();
    });
}
void Collider2D::onDestroy() {
    destroyFixture();
    destroyStaticBody();
}

void Collider2D::dropFixture() {
    fixture_ = nullptr;
    body_ = nullptr;
    setWatching(false);
}

void Collider2D::abandonWorld() {
    fixture_ = nullptr;
    body_ = nullptr;
    watching_ = false;
}

void Collider2D::setWatching(bool on) {
    // Skipping repeats keeps watch and unwatch calls paired.
    if (on == watching_) return;
    watching_ = on;
    Transform& t = gameObject()->transform();
    if (on) t.watch();
    else t.unwatch();
    PhysicsWorld::get().noteWatching(this, &t, on);
}

void Collider2D::destroyFixture() {
    if (!fixture_) return;
    b2Fixture* f = fixture_;
    Rigidbody2D* rb = body_;
    // Cleared before Box2D is called, since destroying a fixture can end contacts and run
    // callbacks, which then find this collider no longer live.
    fixture_ = nullptr;
    body_ = nullptr;
    setWatching(false);
    PhysicsWorld::get().noteEdit();
    f->GetBody()->DestroyFixture(f);
    // The body has lost a shape, so its mass is worked out again.
    if (rb) rb->applyMass();
}

void Collider2D::destroyStaticBody() {
    if (!staticBody_) return;
    PhysicsWorld::get().box2d().DestroyBody(staticBody_);
    staticBody_ = nullptr;
}

void Collider2D::rebuild() {
    PhysicsWorld& world = PhysicsWorld::get();
    // Comes before the lock check because the postponed call identifies the collider by this id.
    ensureRegistered();
    if (world.locked()) {
        world.whenUnlocked([this, id = id_] {
            if (PhysicsWorld::get().colliderById(id) == this) rebuild();
        });
        return;
    }
    destroyFixture();
    GameObject* obj = gameObject();
    if (!obj || !isActiveAndEnabled() || obj->destroyPending()) {
        destroyStaticBody();
        return;
    }
    const Transform& t = obj->transform();
    cachedPos_ = t.position();
    cachedRot_ = t.rotation();
    cachedScale_ = t.lossyScale();
    cachedLayer_ = obj->layer();
    syncedStamp_ = Transform::changeStamp();

    Rigidbody2D* rb = obj->getComponent<Rigidbody2D>();
    b2Body* target = nullptr;
    // A rigidbody that has no Box2D body yet counts as absent, and the collider stands on its own
    // static body meanwhile.
    if (rb && rb->body()) {
        destroyStaticBody();
        target = rb->body();
    } else {
        if (!staticBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            staticBody_ = world.box2d().CreateBody(&def);
        }
        // A body has position and angle but no scale, so scale is built into the shape instead.
        staticBody_->SetTransform(b2Vec2(cachedPos_.x * S, cachedPos_.y * S), cachedRot_ * kDeg2Rad);
        target = staticBody_;
        rb = nullptr;
    }
    std::unique_ptr<b2Shape> shape = makeShape(cachedScale_);
    // A shape too small to build leaves the collider registered but not live.
    if (!shape) return;
    b2FixtureDef fd;
    // CreateFixture clones the shape, so the local one may be freed on return.
    fd.shape = shape.get();
    fd.isSensor = isTrigger_;
    fd.friction = friction_;
    fd.restitution = bounciness_;
    fd.restitutionThreshold = 0.01f;  // bounce at any speed when bouncy
    fd.density = 1.0f;
    fd.userData.pointer = id_;
    world.noteEdit();
    fixture_ = target->CreateFixture(&fd);
    body_ = rb;
    setWatching(fixture_ != nullptr);
    if (rb) rb->applyMass();
}

// Called only when the transform or a parent changed since the last look
// (syncedStamp_): unchanged, the comparisons below would come out as they did
// then, with nothing to do.
void Collider2D::syncPlacement() {
    const Transform& t = gameObject()->transform();
    const Vec2 s = t.lossyScale();
    // Scale is baked into the fixture's geometry, so moving the body cannot account for it.
    if (!near(s, cachedScale_)) {  // the shape itself changes size
        rebuild();
        return;
    }
    // Stamped before the static check, so a collider riding on a rigidbody also counts as looked
    // at; its body is not moved here.
    syncedStamp_ = Transform::changeStamp();
    if (!staticBody_) return;
    const Vec2 p = t.position();
    const float r = t.rotation();
    if (near(p, cachedPos_) && std::fabs(r - cachedRot_) < 1e-5f) return;
    cachedPos_ = p;
    cachedRot_ = r;
    PhysicsWorld::get().noteEdit();
    staticBody_->SetTransform(b2Vec2(p.x * S, p.y * S), r * kDeg2Rad);
}

}  // namespace hp
