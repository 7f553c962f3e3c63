#pragma once
// A colour bubble under a layer of ice: the first group pop that takes it in
// only breaks the ice (it keeps its colour, its place and its kind), the
// second destroys it. Removals that are not group pops (drops among them)
// take it at once, whatever its ice.
#include "bubbles/BubbleNormalColor.h"

namespace hp {

class BubbleIceColor : public BubbleNormalColor {
public:
    // Pops still needed: 2 = ice intact, 1 = ice broken, 0 = gone.
    int hp = 2;
    // The ice overlay drawn over the colour.
    GameObject* ice = nullptr;
    // Played when the ice breaks.
    ParticleSystem* iceEffects = nullptr;

    // The template "ColorIce": a colour bubble with the ice overlay child.
    static GameObject* MakeTemplate();

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    // One group pop of this bubble; the arguments are those of the board's
    // DestroyBubble and are passed on when the bubble is finally destroyed.
    void explodeIce(bool explodes, bool selfKill = true, bool dropByChecking = false, float effectDelay = 0,
                    float dropForce = 1, Transform* dropFromObject = nullptr);
    // Group pops and blasts go through explodeIce.
    bool GroupPop(bool explodes, bool selfKill, bool dropByChecking, float effectDelay, float dropForce,
                  Transform* dropFromObject) override;
    void Explode() override;
    void RecycleSelf() override;
};

}  // namespace hp
