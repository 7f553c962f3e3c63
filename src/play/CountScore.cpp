/*
 * Turns a trigger contact into points: the collider's parents are searched for a FallingBall, and
 * its Finish() must return true before the effect, the score and the sound follow.
 */
#include "play/CountScore.h"

#include "bubbles/FallingBall.h"
#include "platform/GameObject.h"
#include "platform/world/Collider2D.h"
#include "platform/world/ParticleSystem.h"

namespace hp {

void CountScore::start() {
    if (ps) ps->stop();
}

void CountScore::onTriggerEnter2D(Collider2D& other) {
    auto* falling = other.gameObject()->getComponentInParent<FallingBall>();
    if (!falling || !falling->Finish()) return;
    if (ps) ps->play();
    if (host) {
        host->UpdateScoreBallHitBag(transform()->position().x, score, 0.0f);
        host->PlayBagSound();
    }
}

}  // namespace hp
