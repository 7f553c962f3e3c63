#pragma once
// The rainbow bullet: it takes its landing cell as a colour ball does and,
// standing there, counts as a member of every colour, so each colour group
// of three or more that it touches pops (two same-coloured bubbles on its two
// sides make a group with it). Up to level 25 it joins only red, orange,
// green and cyan, up to level 100 also purple, above that every colour
// (`arrColors` empty). Without a group it pops by itself, or is swallowed by
// a neighbour whose kind swallows landing balls (the iron). It never hangs.
// A bubble that two of its groups share is destroyed once: the board skips
// members that have already died.
#include <vector>

#include "bubbles/BaseBubble.h"

namespace hp {

class BulletRainbow : public BaseBubble {
public:
    // The colours it joins; empty: every colour.
    std::vector<BubbleColor> arrColors;

    static constexpr std::string_view kExplosion = "effect_rainbow";

    // The colours a rainbow joins at `level` (empty: every colour).
    static std::vector<BubbleColor> ColorsForLevel(int level);
    // Whether a bubble of colour `c` may join a rainbow group.
    bool Joins(BubbleColor c) const;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnTargetCollision(BaseBubble* hitTarget) override;
    // The rainbow pops (the argument is not used).
    void SelfDestroy(const std::vector<BaseBubble*>& neighbors = {});
};

}  // namespace hp
