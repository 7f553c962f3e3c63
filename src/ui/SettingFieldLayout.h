#pragma once
// Places, sizes and colours of the settings panel of the level screen: the
// gear handle in the top-left corner and the column of pills that slides out
// below it (sound and music switches, replay, home).
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct SettingFieldLayout {
    static constexpr RectSpec handle = RectSpec::at(Anchor::TopLeft, {18, -26}, {104, 104});
    static constexpr float handleIconSize = 64;
    // The column of widgets: its top-left corner under the handle.
    static constexpr RectSpec content = RectSpec::at(Anchor::TopLeft, {18, -190}, {360, 420});
    static constexpr Vec2 widgetSize{360, 88};
    static constexpr float widgetStep = 100;   // from one widget's top to the next
    static constexpr float widgetCorner = 44;
    static constexpr Color widgetColor = Color::rgb8(255, 250, 238);
    static constexpr Color widgetBorder = Color::rgb8(255, 196, 84);
    static constexpr float widgetBorderWidth = 5;
    static constexpr float labelSize = 34;
    // The screen behind the open panel dims a little.
    static constexpr Color outside = Color::rgb8(8, 12, 30, 90);
    static constexpr Color labelColor = Color::rgb8(66, 72, 118);
    static constexpr float iconSize = 44;
    static constexpr Color iconColor = Color::rgb8(60, 150, 245);

    // Switches inside their pill.
    static constexpr RectSpec toggle = RectSpec::at(Anchor::Right, {-14, 0}, {116, 58});
    static constexpr Color toggleOn = Color::rgb8(92, 196, 60);
    static constexpr Color toggleOff = Color::rgb8(170, 176, 192);
    static constexpr Color knob = Color::rgb8(255, 255, 255);
    static constexpr float knobInset = 6;
    static constexpr float toggleTextSize = 22;
    static constexpr float toggleSeconds = 0.12f;

    // Show and hide of the widgets.
    static constexpr float showFadeSeconds = 0.02f;
    static constexpr float showMoveSeconds = 0.2f;
    static constexpr float showStagger = 0.01f;
    static constexpr float hideFadeSeconds = 0.2f;
    static constexpr float hideFadeStagger = 0.1f;
    static constexpr float hideMoveSeconds = 0.2f;
    static constexpr float hideMoveStagger = 0.01f;
};

}  // namespace hp
