/*
 * Keeps an object's motion settings and mirrors them into a Box2D body that lives while the
 * component is enabled. Setters store the value first and then hand it to the live body, so what
 * is set earlier takes effect when createBody builds one. pushTransform carries moves of the
 * transform to the body and pullTransform carries the body's motion back; both share writtenPos_
 * and writtenRot_, the last placement the two agreed on. Body changes that Box2D refuses during a
 * step go through whenUnlocked. Lengths are scaled by S, and angles are degrees here but radians
 * in Box2D.
 */
#include "platform/world/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/world/Collider2D.h"
#include "platform/world/PhysicsWorld.h"

namespace hp {

namespace {
constexpr float S = kPhysicsScale;
b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { destroyBody(); }

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    type_ = t;
    // The queued call reads type_ when it runs, so the latest type set wins, and it checks body_
    // again because the body may be gone by then. SetType recomputes the mass from the shapes,
    // hence applyMass.
    if (body_) PhysicsWorld::get().whenUnlocked([this] { if (body_) { body_->SetType(toB2(type_)); applyMass(); } });
}
void Rigidbody2D::setGravityScale(float g) {
    gravityScale_ = g;
    if (body_) body_->SetGravityScale(g);
}
void Rigidbody2D::setBullet(bool on) {
    bullet_ = on;
    if (body_) body_->SetBullet(on);
}
void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (body_) {
        body_->SetFixedRotation(on);  // Box2D recomputes the mass from the shapes here
        applyMass();
    }
}
void Rigidbody2D::setMass(float m) {
    // The floor keeps the division by mass_ in addForce finite.
    mass_ = std::max(m, 1e-4f);
    applyMass();
}
void Rigidbody2D::setDrag(float d) {
    drag_ = std::max(0.0f, d);
    if (body_) body_->SetLinearDamping(drag_);
}
void Rigidbody2D::setSimulated(bool on) {
    simulated_ = on;
    if (body_) PhysicsWorld::get().whenUnlocked([this] { if (body_) body_->SetEnabled(simulated_); });
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x / S, v.y / S};
}
void Rigidbody2D::setVelocity(Vec2 v) {
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x * S, v.y * S));
}
float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngular_;
}
void Rigidbody2D::setAngularVelocity(float dps) {
    pendingAngular_ = dps;
    if (body_) body_->SetAngularVelocity(dps * kDeg2Rad);
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
    if (!body_) {
        // Without a body an impulse becomes a velocity change for the body to start with: 0.2 on a
        // mass of 0.5 adds 0.4 units per second. A plain force needs a step to act over, so it is
        // dropped.
        if (mode == ForceMode2D::Impulse) pendingVelocity_ += f / mass_;
        return;
    }
    const b2Vec2 v(f.x * S, f.y * S);
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(v, true);
    else body_->ApplyForceToCenter(v, true);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform()->position();
    const b2Vec2 p = body_->GetPosition();
    return {p.x / S, p.y / S};
}
void Rigidbody2D::setPosition(Vec2 world) {
    transform()->setPosition(world);
    if (body_) PhysicsWorld::get().whenUnlocked([this, world] {
        if (!body_) return;
        body_->SetTransform(b2Vec2(world.x * S, world.y * S), body_->GetAngle());
        // Noted as already written, so pushTransform does not see this move as a new one.
        writtenPos_ = world;
    });
}

void Rigidbody2D::onEnable() { createBody(); }
void Rigidbody2D::onDisable() { destroyBody(); }
void Rigidbody2D::onDestroy() { destroyBody(); }

void Rigidbody2D::createBody() {
    PhysicsWorld& world = PhysicsWorld::get();
    if (body_) return;
    if (world.locked()) {
        // The component may be disabled again before the queue runs, so its state is checked then.
        world.whenUnlocked([this] { if (isActiveAndEnabled()) createBody(); });
        return;
    }
    const Transform& t = transform() ? *transform() : gameObject()->transform();
    b2BodyDef def;
    def.type = toB2(type_);
    def.position.Set(t.position().x * S, t.position().y * S);
    def.angle = t.rotation() * kDeg2Rad;
    def.gravityScale = gravityScale_;
    def.bullet = bullet_;
    def.fixedRotation = freezeRotation_;
    def.linearDamping = drag_;
    def.enabled = simulated_;
    def.linearVelocity.Set(pendingVelocity_.x * S, pendingVelocity_.y * S);
    def.angularVelocity = pendingAngular_ * kDeg2Rad;
    body_ = world.box2d().CreateBody(&def);
    writtenPos_ = t.position();
    writtenRot_ = t.rotation();
    world.registerBody(this);
    registered_ = true;
    // The object's colliders move onto the new body.
    for (Collider2D* c : gameObject()->getComponents<Collider2D>())
        if (c->isLive() || c->isActiveAndEnabled()) c->rebuild();
    // Comes after the rebuilds, since adding shapes can make Box2D recompute the mass and
    // applyMass needs their radii.
    applyMass();
}

void Rigidbody2D::destroyBody() {
    if (!body_) return;
    PhysicsWorld& world = PhysicsWorld::get();
    if (world.locked()) {
        world.whenUnlocked([this] { destroyBody(); });
        return;
    }
    // A body made later starts at rest unless a velocity is set in between.
    pendingVelocity_ = {};
    pendingAngular_ = 0;
    // Box2D frees the fixtures with the body: tell their colliders first.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = world.colliderOf(f)) c->dropFixture();
    world.box2d().DestroyBody(body_);
    body_ = nullptr;
    world.unregisterBody(this);
    registered_ = false;
    // Its colliders stay as static shapes where the body was.
    if (GameObject* o = gameObject(); o && !o->destroyPending())
        for (Collider2D* c : o->getComponents<Collider2D>())
            if (c->isActiveAndEnabled()) c->rebuild();
}

// Forgets the body without touching Box2D; a later destroyBody then finds nothing to do.
void Rigidbody2D::detachFromWorld() {
    body_ = nullptr;
    registered_ = false;
}

void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    float r = 0.0f;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) r = std::max(r, f->GetShape()->m_radius);
    b2MassData md;
    md.mass = mass_;
    md.center.SetZero();
    md.I = 0.5f * mass_ * std::max(r * r, 0.01f);
    body_->SetMassData(&md);
}

void Rigidbody2D::pushTransform() {
    if (!body_) return;
    const Transform& t = gameObject()->transform();
    const Vec2 p = t.position();
    const float r = t.rotation();
    // Compared with the last agreed placement, not the body's own, so motion that pullTransform
    // wrote is not pushed back as a move by game code.
    if (std::fabs(p.x - writtenPos_.x) > 1e-6f || std::fabs(p.y - writtenPos_.y) > 1e-6f ||
        std::fabs(r - writtenRot_) > 1e-4f) {
        body_->SetTransform(b2Vec2(p.x * S, p.y * S), r * kDeg2Rad);
        writtenPos_ = p;
        writtenRot_ = r;
    }
}

void Rigidbody2D::pullTransform() {
    if (!body_ || !body_->IsEnabled()) return;
    Transform& t = gameObject()->transform();
    const b2Vec2 p = body_->GetPosition();
    t.setPosition({p.x / S, p.y / S});
    // With rotation frozen the transform keeps its own angle.
    if (!freezeRotation_) t.setRotation(body_->GetAngle() * kRad2Deg);
    // Read back from the transform rather than taken from p, so rounding inside it cannot look
    // like a move at the next push.
    writtenPos_ = t.position();
    writtenRot_ = t.rotation();
}

}  // namespace hp
