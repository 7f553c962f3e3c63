#pragma once
// The target bubble, what the player frees to win. Its collider is a sensor:
// a ball in flight passing through it frees it (dropped) without stopping;
// any other removal (a pop around it, a blast, a drop) frees it too. Freed,
// it pulses for 0.4 s, hides, and a bird leaves it for the target counter;
// the count drops when the bird arrives, then the target goes back to the
// pool. The board stays busy from the freeing to the bird's arrival, so the
// turn waits for every bird. A target is freed once per life and gives no
// score.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleTarget : public BaseBubble {
public:
    // Seconds of the pulse before the bird leaves.
    static constexpr float kPulseTime = 0.1f;
    static constexpr int kPulseHalfCycles = 4;

    // The template "Target": the target picture on a sensor collider.
    static GameObject* MakeTemplate();

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void onTriggerEnter2D(Collider2D& other) override;
    // A ball flies through: the target is freed (if it still shows).
    void OnHit(BaseBubble* hitTarget) override;
    // The freeing, popped or dropped alike: pulse, bird, count.
    void Kill(bool exploded, float delay = 0, float dropForce = 1, Transform* dropFromObject = nullptr,
              bool dropByChecking = false) override;
    // The bird in flight, while there is one.
    GameObject* Bird() const;

private:
    void releaseBird(std::shared_ptr<class BusyGuard> busy);
    uint64_t birdId_ = 0;
};

}  // namespace hp
