#pragma once
// The ordinary colour bubble, the ball the cannon fires and most of the field
// is made of. When a fired colour ball lands it snaps into the free cell
// beside the bubble it touched, sends the spring wave through the field and,
// 0.05 s later, either pops with its group of three or more (the board pops
// the rest one every 0.05 s), lets a special neighbour take it over, or hangs
// in the grid. Every path ends the turn through the cannon.
#include <vector>

#include "bubbles/BaseBubble.h"

namespace hp {

class BubbleNormalColor : public BaseBubble {
public:
    // The bubbles around the landing cell, taken when the ball lands.
    std::vector<BaseBubble*> neighbors;
    // Tint of the pop effects, set by SetColor.
    Color color = Color::white();
    // The bubble the ball touched when it landed; null after a ceiling landing.
    BaseBubble* hitTarget = nullptr;

    // Seconds from contact to the decision (pop, special reaction or hang).
    static constexpr float kDecisionDelay = 0.05f;
    // Seconds after hanging at which the ball pops if the bubble it stuck to has gone.
    static constexpr float kTargetWatchDelay = 1.6f;

    void SetUpData(BaseBubbleData d, bool willReplaceExplosion = false) override;
    void SetColor(BubbleColor c) override;
    void OnTargetCollision(BaseBubble* target) override;
    void OnExplodeEffect() override;
    // Takes the tile's colour (None for a value that is no colour) and adds it to the level's colours.
    std::optional<BubbleColor> SetUpFromDocument(int tileColour) override;

    // The decision after a landing that did not complete a group.
    void TurnToHanging();
    // Re-tests the group after a magic brick beside the ball revealed its colour.
    void checkWithBubbleMagic(BaseBubble* target);

    // The tint of a colour's pop effects.
    static Color TintOf(BubbleColor c);

protected:
    // The landing ball pops with its group (0.05 s after contact).
    void PopWithCluster();
    // Special hanging neighbours whose kind reacts to a landing ball (BubbleKind::reactsToLandings).
    static bool IsSpecialNeighbour(const BaseBubble& b);
    // Plays the pop effects tinted by `tint` and a pop sound.
    void PlayPopEffects(Color tint);

private:
    void endTurn();
    void startTargetWatch();
    BaseBubble::Ref hitTargetRef_;
};

}  // namespace hp
