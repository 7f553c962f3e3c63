#pragma once
// The places and looks of the rate dialog: a tall body with five stars, the
// message, the big rate button and the dislike and no-thanks buttons side by
// side. Texts that do not fit their place at the full size are set smaller.
#include <array>

#include "platform/Math.h"
#include "platform/ui/RectSpec.h"
#include "ui/PopupLayout.h"

namespace hp {

struct RateGameLayout {
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 10}, {640, 860});
    static constexpr Color header = Color::rgb8(255, 150, 40);
    static constexpr float titleMaxWidth = 410;
    static constexpr float titleMinSize = 30;
    // Five stars along an arc under the ribbon.
    static constexpr std::array<Vec2, 5> stars{Vec2{-200, -136}, Vec2{-100, -118}, Vec2{0, -110}, Vec2{100, -118},
                                               Vec2{200, -136}};
    static constexpr std::array<float, 5> starTilt{20, 10, 0, -10, -20};
    static constexpr Vec2 starSize{92, 92};
    static constexpr float starPopDelay = 0.12f;
    static constexpr RectSpec message = RectSpec::stretch(44, 282, 44, 228);
    static constexpr float messageHeight = 860 - 282 - 228;
    static constexpr float messageSize = 31;
    static constexpr float messageMinSize = 22;
    static constexpr RectSpec rate = RectSpec::at(Anchor::Bottom, {0, 160}, {500, 112});
    static constexpr RectSpec dislike = RectSpec::at(Anchor::Bottom, {-132, 44}, {248, 92});
    static constexpr RectSpec noThanks = RectSpec::at(Anchor::Bottom, {132, 44}, {248, 92});
    static constexpr float rateLabelSize = 42;
    static constexpr float smallLabelSize = 32;
    static constexpr float labelMinSize = 20;
    static constexpr float labelInset = 30;  // room left and right of a button's label
};

}  // namespace hp
