#pragma once
// The rainbow flower: a colour ball landing beside it clears every visible
// hanging bubble of the ball's colour (bubbles scrolled above the top border
// are spared), and the flower pops and scores. Touched by a special bullet,
// only the flower goes.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleRainbowFlower : public BaseBubble {
public:
    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
};

}  // namespace hp
