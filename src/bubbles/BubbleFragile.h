#pragma once
// The blank bubble: a blocker that never stops a ball. Its collider is a
// sensor; a ball in flight (the cannon's layer) passing through it pops it
// and flies on. Bubbles of the field and falling copies pass it unnoticed.
// A landing ball never hits it, it never joins a colour group, it gives no
// score, and the guide line and the colour hints look through it.
#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleFragile : public BaseBubble {
public:
    // The template "Bubble": the blank picture on a sensor collider.
    static GameObject* MakeTemplate();

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace hp
