#pragma once
// Places, sizes, colours and timings of the tutorial popup: the help panel,
// the dimming cover with its cut-out highlight, and the pointing hand.
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct TutorialPopupLayout {
    static constexpr Color cover = Color::rgb8(8, 12, 30, 255);
    static constexpr float coverAlpha = 0.75f;
    static constexpr float coverInSeconds = 0.2f;
    static constexpr float coverOutSeconds = 0.1f;

    // The body: centred across the screen, its height set per page.
    static constexpr RectSpec body = RectSpec::at(Anchor::Center, {0, 120}, {620, 450});
    static constexpr float bodyDrop = 100;          // starts and ends this far below its place
    static constexpr float showFadeSeconds = 0.15f;
    static constexpr float showMoveSeconds = 0.3f;
    static constexpr float hideFadeDelay = 0.2f;
    static constexpr float hideFadeSeconds = 0.1f;
    static constexpr float hideMoveSeconds = 0.3f;

    static constexpr Color header = Color::rgb8(60, 150, 245);
    static constexpr RectSpec text = RectSpec::stretch(40, 140, 40, 76);
    static constexpr RectSpec textWithImage = RectSpec::stretch(180, 140, 30, 76);
    static constexpr RectSpec image = RectSpec::at(Anchor::TopLeft, {50, -96}, {120, 120});
    static constexpr float textSize = 32;
    static constexpr RectSpec buttons = RectSpec::row(0, 0, 160);

    // The highlight: a glowing frame round the cut-out; shapes are corner radii
    // as a share of the smaller side (0: square corners, 0.5: a round spot).
    static constexpr Color ring = Color::rgb8(255, 220, 90, 255);
    static constexpr float ringWidth = 6;
    static constexpr float ringMargin = 6;
    static constexpr float shapeCorners[2] = {0.5f, 0.18f};
    static constexpr float maskGrowStart = 0.5f;    // of the size, growing to 1
    static constexpr float maskGrowSeconds = 0.2f;

    // The hand: a pointing glyph that pulses and rises.
    static constexpr Vec2 handSize{150, 150};
    static constexpr float handGlyphSize = 120;
    static constexpr Color hand = Color::rgb8(255, 255, 255);
    static constexpr Color handOutline = Color::rgb8(60, 40, 30, 230);
    static constexpr float handPulseScale = 0.9f;
    static constexpr float handSeconds = 0.5f;
};

}  // namespace hp
