/*
 * Carries a falling copy through one pooled life: onSpawned resets it, Track raises the field's
 * counter through a guard, and Finish lowers the counter and gives the object back. Track and
 * Throw have to come after the spawn, since onSpawned releases the guard and zeroes the velocity.
 */
#include "bubbles/FallingBall.h"

#include "common/BubbleTypes.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SpriteRenderer.h"
#include "platform/world/Collision2D.h"
#include "platform/world/Rigidbody2D.h"

namespace hp {

void FallingBall::awake() {
    body_ = gameObject()->getComponent<Rigidbody2D>();
    if (transform()->childCount() > 0) picture_ = transform()->child(0)->gameObject()->getComponent<SpriteRenderer>();
}

void FallingBall::onSpawned() {
    finished_ = false;
    falling_.release();
    if (body_) {
        body_->setEnabled(true);
        body_->setVelocity({0, 0});
    }
}

void FallingBall::Show(const SpriteRenderer* avatar) {
    if (!picture_ || !avatar) return;
    picture_->setSprite(avatar->sprite());
    picture_->setSize(avatar->size());
    picture_->color = Color::white();
    picture_->transform()->setLocalScale(avatar->transform()->localScale());
}

void FallingBall::Track(IField* field) { falling_ = BusyGuard(field, IField::Counter::Falling); }

void FallingBall::Throw(Vec2 impulse) {
    if (!body_) return;
    body_->setMass(body_->mass());  // attaching the collider recomputed it from the shape
    body_->addForce(impulse, ForceMode2D::Impulse);
}

bool FallingBall::Finish() {
    if (finished_) return false;
    // Set before the object goes back, so that a catch and the kill line in the same life cannot
    // lower the counter twice.
    finished_ = true;
    falling_.release();
    ObjectPool* pool = ObjectPool::main();
    if (!pool || !pool->despawn(gameObject())) gameObject()->setActive(false);
    return true;
}

Vec2 FallingBall::ClampedVelocity(Vec2 v, bool offWall) {
    const float lo = offWall ? kMinSpeedOffWall : 0.0f;
    const float speed = v.length();
    if (speed <= 1e-6f) return v;  // no direction to keep
    // Scaling keeps the direction: speed 5 is multiplied by 3 / 5 = 0.6, and 0.5 off a wall by 1 /
    // 0.5 = 2.
    return v * (clampf(speed, lo, kMaxSpeed) / speed);
}

void FallingBall::update(float) {
    if (finished_) return;
    // The kill line comes from the field the guard holds; without one, height does not finish the
    // copy.
    const IField* f = falling_.field();
    if (f && transform()->position().y < f->FallingKillY()) Finish();
}

void FallingBall::onCollisionEnter2D(const Collision2D& c) {
    if (!body_ || finished_) return;
    body_->setVelocity(ClampedVelocity(body_->velocity(), c.otherTag() == Tag::Border));
}

}  // namespace hp
