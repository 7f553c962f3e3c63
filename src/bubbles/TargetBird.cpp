/*
 * Spawn() sets up the bird, and update() then takes it through waiting, steering and arrival.
 * `arrived` is set once and stops further updates while the shrink tween runs the callback and
 * destroys the object.
 */
#include "bubbles/TargetBird.h"

#include <algorithm>

#include "bubbles/BubbleTemplates.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp {

TargetBird* TargetBird::Spawn(Transform* parent, Vec2 at, Goal goal, std::function<void()> onArrived) {
    GameObject* o = GameObject::create("Bird", parent);
    o->transform().setPosition(at);
    o->transform().setLocalRotation(0);
    auto* sprite = o->addComponent<SpriteRenderer>(Resources::loadTexture("Pictures/bird"));
    const float size = BubbleTemplates::settings.pictureSize * 1.1f;
    sprite->setSize({size, size});
    sprite->setSortingLayer("Foreground");
    auto* bird = o->addComponent<TargetBird>();
    bird->goal_ = std::move(goal);
    bird->onArrived_ = std::move(onArrived);
    bird->fallback_ = at + Vec2{0, kFallbackRise};
    // Staggers birds freed together, by 0.1 s up to at most 0.5 s.
    bird->wait_ = 0.1f * float(Random::range(1, 5));
    return bird;
}

void TargetBird::update(float dt) {
    if (arrived) return;
    if (wait_ > 0) {
        wait_ -= dt;
        return;
    }
    Transform* t = transform();
    const std::optional<Vec2> g = goal_ ? goal_() : std::nullopt;
    const Vec2 goal = g ? *g : fallback_;
    const Vec2 d = goal - t->position();
    if (d.length() <= kArrival) {
        arrived = true;
        velocity = {};
        GameObject* self = gameObject();
        // Moved into the tween's closure, which calls it before destroying the bird.
        auto done = std::move(onArrived_);
        Tweens::scale(t, 0.0f, kShrinkTime).onComplete([self, done] {
            if (done) done();
            GameObject::Destroy(self);
        });
        return;
    }
    velocity += d.normalized() * (dt * kSteer);
    // From rest, a frame of 0.02 s adds 0.02 * 5 = 0.1, which is raised to the minimum of 0.2.
    const float speed = std::clamp(velocity.length(), kMinSpeed, kMaxSpeed);
    velocity = velocity.normalized() * speed;
    // Never past the goal in one frame.
    Vec2 step = velocity * dt;
    // Landing exactly on the goal keeps the bird from overshooting and circling it.
    if (step.length() > d.length()) step = d;
    t->setPosition(t->position() + step);
    // The picture faces left, so flying right mirrors it.
    t->setLocalScale(Vec2{d.x > 0 ? -1.0f : 1.0f, 1.0f});
}

}  // namespace hp
