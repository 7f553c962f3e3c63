#pragma once
// The magic brick: a brick that hides a colour of the field. A fired colour
// ball landing beside it reveals the colour: the brick becomes an ordinary
// colour bubble and the ball's group is tested again with it (three or more
// pop, the ball among them). While hidden it already belongs to the groups of
// its colour: a group pop or blast reaching it shows its colour after 0.46 s
// and pops it 0.24 s later (the board stays busy meanwhile). It scores as a
// colour bubble.
#include <string>

#include "bubbles/BubbleNormalColor.h"

namespace hp {

class BubbleMagicBrick : public BubbleNormalColor {
public:
    // The brick picture shown while the colour is hidden.
    std::string avatarOrigin = "Pictures/magic_brick";

    // Seconds from a group pop reaching it to its colour showing, then to its pop.
    static constexpr float kRevealDelay = 0.46f;
    static constexpr float kPopDelay = 0.24f;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void OnHit(BaseBubble* hitTarget) override;
    // The hidden colour: the tile's colour when the document gives one, else a
    // colour of the tiles before it. It adds no colour of its own to the level.
    std::optional<BubbleColor> SetUpFromDocument(int tileColour) override;
    // A group pop or blast: explodeCloudMagic.
    bool GroupPop(bool explodes, bool selfKill, bool dropByChecking, float effectDelay, float dropForce,
                  Transform* dropFromObject) override;
    // The reveal-then-pop of a brick caught in a group or blast (the arguments are not used).
    void explodeCloudMagic();
    bool IsRevealing() const { return revealing_; }

private:
    void hideColour();
    bool revealing_ = false;
};

}  // namespace hp
