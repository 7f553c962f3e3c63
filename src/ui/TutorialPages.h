#pragma once
// TutorialPages is the table of help pages by bubble kind: the basic aiming
// lesson under the colour bubble (every level has them, so it is shown at the
// first level the player starts), one page for each special kind of the
// field and one for each special bullet (shown on the level that brings it in,
// see LevelBullets). A level shows the pages of each kind it holds the first time a level
// holding that kind starts; "TutorialSeen" + the kind's number in the
// settings store remembers that it was shown.
#include <string>
#include <vector>

#include "common/BubbleTypes.h"

namespace hp {

struct TutorialPage {
    // What the page points at.
    enum class Spot {
        None,        // nothing: the page is a plain message
        AimArea,     // the touch area above the cannon, with the hand dragging
        Cannon,      // the cannon and its ball
        KindBubble,  // the first bubble of the page's kind in view
        BulletSlot,  // the slot of the page's special bullet in the bar below the field
    };
    std::string title;
    std::string text;
    Spot spot = Spot::None;
    bool hand = false;
};

class TutorialPages {
public:
    // The pages of `kind`, empty when it has none.
    static const std::vector<TutorialPage>& For(BubbleType kind);
    // Every kind with pages, in the order their lessons come in one level.
    static const std::vector<BubbleType>& Kinds();
    // The settings key that remembers the kind's lesson ("TutorialSeen13").
    static std::string SeenKey(BubbleType kind);
};

}  // namespace hp
