#pragma once
// A score bag below the field: a trigger area that catches the falling copies
// of dropped bubbles. Each copy caught scores the bag's points, plays the
// bag's particle effect and sound, and is finished (back to the object pool,
// one falling bubble fewer for the board). A copy is caught once: one already
// finished (by a neighbouring bag in the same step, say) is ignored.
#include "platform/Component.h"
#include "platform/world/ICollisionListener.h"

namespace hp {

class ParticleSystem;

class CountScore : public Component, public ICollisionListener {
public:
    // What a bag asks of the level: the score and the bag's sound.
    class IHost {
    public:
        virtual ~IHost() = default;
        virtual void UpdateScoreBallHitBag(float posx, int value, float delay) = 0;
        virtual void PlayBagSound() {}
    };

    int score = 50;
    ParticleSystem* ps = nullptr;
    IHost* host = nullptr;

    void start() override;
    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hp
