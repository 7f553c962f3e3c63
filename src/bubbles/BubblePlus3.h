#pragma once
// The plus-three bubble: a fired ball landing beside it, or a blast, a row
// clear or a blade reaching it, gives the player three more balls and pops
// it, with a combo count. Each life of the bubble gives its three balls once.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubblePlus3 : public BaseBubble {
public:
    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
    void OnExplodeEffect() override;
    void activeExplode(std::function<void()> act = {}) override;
};

}  // namespace hp
