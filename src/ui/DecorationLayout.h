#pragma once
// Values of the looping decorations (HandClickTween, MoveUpDown,
// BallMoveAnimation) and where the home screen places them.
#include "platform/Math.h"
#include "platform/ui/RectSpec.h"

namespace hp {

struct DecorationLayout {
    // HandClickTween: taps by rising this far and back.
    static constexpr float handRise = 24;
    static constexpr float handSeconds = 0.4f;

    // MoveUpDown: starts 40 x r above its place (r from 0 to 4), rises to 200 above it.
    static constexpr float bobStep = 40;
    static constexpr int bobSteps = 5;
    static constexpr float bobTop = 200;
    static constexpr float bobSeconds = 2;
    static constexpr float ropeLength = 800;

    // BallMoveAnimation defaults.
    static constexpr float ballSpeed = 50;
    static constexpr float ballStart = -317;
    static constexpr float ballEnd = 883;

    // The home screen: two bubbles hanging on ropes from the top, a hand
    // tapping the play button, and a row of balls running across the grass.
    static constexpr float hangingX[2] = {185, 540};
    static constexpr float hangingY = -330;   // from the top edge
    static constexpr Vec2 hangingSize{64, 64};
    static constexpr float ropeWidth = 4;
    static constexpr Color rope = Color::rgb8(255, 255, 255, 200);
    static constexpr RectSpec hand = RectSpec::at(Anchor::Center, {150, -60}, {110, 110});
    static constexpr float handGlyphSize = 90;
    static constexpr float ballRowY = 34;     // above the bottom edge
    static constexpr float ballSize = 44;
    static constexpr int ballCount = 6;
    static constexpr float ballGap = 200;
};

}  // namespace hp
