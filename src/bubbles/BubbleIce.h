#pragma once
// The ice block: a blocker of the field that takes two cracks. Every fired
// ball that lands beside it cracks it once (each launch once, however many
// times it is reported) and pops; the second crack breaks the block. It never
// joins a colour group and gives no score.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleIce : public BaseBubble {
public:
    int hitCount = 0;
    int hitLimit = 2;
    // The picture for 0, 1 and 2 cracks (index = hitCount).
    std::vector<std::string> hitSprites{"Pictures/ice_block", "Pictures/ice_block_crack1", "Pictures/ice_block_crack2"};
    // The launches that have cracked it: the ball's object and its life number
    // (a new one at every launch, also when the pool hands the same ball out again).
    std::vector<std::pair<uint64_t, uint32_t>> listHitTarget;

    // The template "Ice": the block's picture and its own shards, played when it breaks.
    static GameObject* MakeTemplate();

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
    // The type, and no score for an ice block.
    void SetType(BubbleType type) override;
};

}  // namespace hp
