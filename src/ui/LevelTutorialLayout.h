#pragma once
// Where the level's tutorial pages put the help panel, the highlight and the
// hand (design pixels; panel heights are from the screen's centre).
#include "platform/Math.h"

namespace hp {

struct LevelTutorialLayout {
    static constexpr float bodyHigh = 312;     // above the aiming area
    static constexpr float bodyMiddle = 60;
    static constexpr float bodyLow = -280;     // below a bubble of the field
    static constexpr Vec2 aimSize{640, 380};
    static constexpr int aimShape = 1;         // rounded box
    static constexpr Vec2 cannonSize{210, 210};
    static constexpr int cannonShape = 0;      // round spot
    static constexpr Vec2 bubbleSize{84, 84};
    static constexpr int bubbleShape = 0;
    static constexpr Vec2 handOffset{80, -40};
    static constexpr float handRotation = 20;
    static constexpr float handMoveY = 50;
    static constexpr Vec2 bubbleHandOffset{30, -50};
    static constexpr Vec2 slotSize{96, 96};      // spot over a bullet's slot
    static constexpr Vec2 slotHandOffset{25, 30};  // the hand's finger on the slot
};

}  // namespace hp
