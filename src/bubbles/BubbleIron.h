#pragma once
// The iron bubble: a blocker that swallows the colour balls (and rainbow
// bullets) landing beside it, whatever group they would complete. A swallowed
// ball is drawn in, greys, shrinks and is gone 0.6 s after the hit, with no
// score and no effects; the third swallow makes the iron vanish at its end.
// While it is full (or a ball is being drawn in for the last time) it refuses
// balls, and a refused ball lands as it would beside any bubble. The board
// stays busy while a swallow runs.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleIron : public BaseBubble {
public:
    int swallowedCount = 0;
    int swallowLimit = 3;

    // Seconds of a swallow, from the hit to the ball's end.
    static constexpr float kSwallowTime = 0.6f;
    // Seconds the iron's picture stays hidden behind its flash: as long as the
    // flash draws the iron itself (effect_metal), so the ball is never drawn
    // into an empty cell.
    static constexpr float kHiddenTime = 0.2f;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    // Swallows `hitTarget` if it may (see above); otherwise leaves it alone.
    void OnHit(BaseBubble* hitTarget) override;
    // The iron's picture comes back.
    void ShowAvatar();
};

}  // namespace hp
