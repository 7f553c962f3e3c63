/*
 * Builds the pooled hamster that stands beside the cannon and plays its animations.
 * RegisterTemplate stores a factory in the pool; the factory fills the component's fields, on
 * which the other methods then depend. Playing and queuing both work on track 0, so a newly played
 * animation replaces the running one, while a queued one waits behind it.
 */
#include "play/BaseCharacter.h"

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/world/CharacterAnimator.h"
#include "play/HamsterCharacter.h"

namespace hp {

namespace {
constexpr float kMixSeconds = 0.2f;
}

void BaseCharacter::RegisterTemplate(ObjectPool& pool, float scale) {
    // A second call under the same name changes nothing, so the scale of the first registration
    // stays in force.
    if (pool.hasTemplate(PoolName)) return;
    // The scale is captured by value because the factory can run after this call has returned.
    pool.registerTemplate(PoolName, [scale] {
        GameObject* o = HamsterCharacter::create();
        o->setName(PoolName);
        o->transform().setLocalScale(scale);
        // The hands, where the carried ball sits (in the hamster's own units).
        GameObject* hand = GameObject::create("HandField", &o->transform());
        hand->transform().setLocalPosition({0.4f, 1.2f});
        auto* c = o->addComponent<BaseCharacter>();
        c->AnimController = o->getComponent<CharacterAnimator>();
        c->HandField = &hand->transform();
        c->PlaceAnim = HamsterCharacter::placeAnimation();
        c->PlaceAnimDelay = HamsterCharacter::kPlaceReleaseTime;
        c->WinAnims = HamsterCharacter::winAnimations();
        // The slot number is the BubbleColor value itself; a colour without a picture name keeps
        // its default entry.
        for (size_t i = 0; i < c->ColorBallSets.size(); ++i)
            if (const char* pic = BubbleColorHelper::PictureName(static_cast<BubbleColor>(i)))
                c->ColorBallSets[i] = Resources::loadTexture(pic);
        return o;
    });
}

void BaseCharacter::PlayAnim(const std::string& anim, bool loop, bool mixPrevious, float delay,
                             std::function<void()> onEnd) {
    if (!AnimController) return;
    auto e = AnimController->setAnimation(0, anim, loop, mixPrevious ? kMixSeconds : 0, delay);
    // Without an animation entry there is nothing to hang the callback on, so onEnd is dropped and
    // will not run.
    if (e && onEnd) e->onEnd = std::move(onEnd);
}

void BaseCharacter::AddAnimToQueue(const std::string& anim, bool loop, float delay) {
    if (AnimController) AnimController->addAnimation(0, anim, loop, delay);
}

void BaseCharacter::PlayWin() {
    if (WinAnims.empty()) return;
    PlayAnim(WinAnims[size_t(Random::range(0, int(WinAnims.size())))], true);
}

void BaseCharacter::PlayLose() { PlayAnim("lose", true); }

// The fields are read at the moment of the call, so a PlaceAnimDelay changed here later does not
// reach a CannonCharacter handed out earlier.
CannonCharacter BaseCharacter::ForCannon() const {
    CannonCharacter c;
    c.AnimController = AnimController;
    c.HandField = HandField;
    c.PlaceAnim = PlaceAnim;
    c.PlaceAnimDelay = PlaceAnimDelay;
    c.CarryAnimPrefix = CarryAnimPrefix;
    return c;
}

}  // namespace hp
