#pragma once
// The falling copy of a dropped bubble ("AvatarBall" in the pool): it shows
// the bubble's picture, takes the throw and falls under gravity. After a
// bounce its speed is kept between 1 (off a side wall; 0 off anything else)
// and 3. While it falls it holds up the board's falling counter (a BusyGuard
// taken by Track). A score bag catches it with Finish(), which takes it back
// to the pool and lets the counter down, once per life; a
// copy that falls far below the view is finished the same way, so that the
// end of a turn never waits for a copy nobody caught.
#include "board/BusyGuard.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/world/ICollisionListener.h"

namespace hp {

class SpriteRenderer;
class Rigidbody2D;

class FallingBall : public Component, public ICollisionListener {
public:
    static constexpr float kMaxSpeed = 3.0f;
    static constexpr float kMinSpeedOffWall = 1.0f;

    // Shows the picture of `avatar` (sprite, size, scale) on the copy's first child.
    void Show(const SpriteRenderer* avatar);
    // The copy falls for `field`: its falling counter stays raised until Finish.
    void Track(IField* field);
    // Gives the copy its throw as an impulse.
    void Throw(Vec2 impulse);
    // The copy is caught: back to the pool, one falling bubble fewer. False if it
    // was already finished in this life.
    bool Finish();
    bool finished() const { return finished_; }

    // The speed a copy leaves a contact with, for a speed before it.
    static Vec2 ClampedVelocity(Vec2 v, bool offWall);

    void awake() override;
    void onSpawned() override;
    void update(float dt) override;
    void onCollisionEnter2D(const Collision2D& collision) override;

private:
    Rigidbody2D* body_ = nullptr;
    SpriteRenderer* picture_ = nullptr;
    bool finished_ = false;
    BusyGuard falling_;
};

}  // namespace hp
