#pragma once
// The brick: a blocker of the field that takes two hits from fired balls
// landing beside it (each hit pops the ball and cracks the brick); the
// second breaks it with the brick's own pop effect. It never joins a colour
// group and gives no score.
#include <string>
#include <vector>

#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleBrick : public BaseBubble {
public:
    int hitCount = 0;
    int hitLimit = 2;
    // The picture for 0, 1 and 2 cracks (index = hitCount).
    std::vector<std::string> hitSprites{"Pictures/brick", "Pictures/brick_crack1", "Pictures/brick_crack2"};

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
};

}  // namespace hp
