#pragma once
// Where the special-ball slots and the power bar sit on the level screen, in
// design pixels of the 720 x 1280 canvas: a panel in the bottom right corner,
// beside the cannon (the character stands on the left), with the power bar
// along its top and the slots in two rows under it. The first row holds the
// four kinds the power bar hands out.
#include <array>

#include "common/BubbleTypes.h"
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct SpecialBulletBarLayout {
    // The slots in screen order, the sold six by their index (row one holds the
    // four the power bar hands out), then the lightning bullet.
    static constexpr std::array<BubbleType, 7> slotTypes{BubbleType::Dynamite, BubbleType::Hammer,
                                                         BubbleType::Bomb,     BubbleType::Bomb3,
                                                         BubbleType::Rainbow,  BubbleType::Shuriken,
                                                         BubbleType::LightBullet};
    static constexpr int rewardSlots = 4;
    static constexpr int perRow = 4;

    static constexpr RectSpec panel = RectSpec::at(Anchor::BottomRight, {-6, 6}, {262, 170});
    static constexpr Color panelColor = Color::rgb8(40, 52, 120, 200);
    static constexpr Color panelBorder = Color::rgb8(255, 214, 120);
    static constexpr float panelCorner = 22;

    // The power bar across the panel's top.
    static constexpr RectSpec powerBar = RectSpec::at(Anchor::Top, {0, -10}, {236, 20});
    static constexpr Color powerBack = Color::rgb8(20, 24, 60, 230);
    static constexpr Color powerFill = Color::rgb8(255, 170, 30);

    // Slot cells: the first row's centre height from the panel's bottom, the row pitch and the column pitch.
    static constexpr float slotSize = 58;
    static constexpr float columnPitch = 62;
    static constexpr float firstRowY = 108;
    static constexpr float rowPitch = 66;
    static constexpr Color slotBack = Color::rgb8(255, 255, 255, 60);
    // The count badge and the "+" badge in the slot's bottom right corner.
    static constexpr Vec2 badgeSize{28, 28};
    static constexpr Vec2 badgeOffset{20, -20};
    static constexpr Color countBack = Color::rgb8(220, 40, 60);
    static constexpr Color plusBack = Color::rgb8(60, 180, 70);
    static constexpr float badgeTextSize = 22;
    // Over every slot while a shot is on its way.
    static constexpr Color shade = Color::rgb8(20, 24, 60, 130);

    // Slot effects.
    static constexpr float pulseScale = 1.2f;
    static constexpr float pulseSeconds = 0.1f;
    static constexpr int tapPulses = 4;
    static constexpr int gainPulses = 10;
    static constexpr float blinkFade = 0.25f;  // each way
    static constexpr float blinkHold = 3.0f;

    // The star that flies from the full power bar to a slot.
    static constexpr float starSize = 46;
    static constexpr Color starColor = Color::rgb8(255, 226, 60);
    static constexpr float starWait = 0.6f;
    static constexpr float starFlight = 1.0f;
};

}  // namespace hp
