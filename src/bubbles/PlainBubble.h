#pragma once
// The stand-in of a bubble kind whose own class is not part of the game yet:
// it shows the kind's picture, hangs, blocks, pops and drops like any bubble,
// but does not react to landing balls, so a ball that lands beside it settles
// as it would beside an ordinary bubble.
#include "bubbles/BaseBubble.h"

namespace hp {

class PlainBubble : public BaseBubble {
public:
    void SetType(BubbleType type) override;
    bool ReactsToHits() const override { return false; }
};

}  // namespace hp
