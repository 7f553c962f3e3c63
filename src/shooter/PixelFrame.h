#pragma once
// The level's pixel frame, in which the player's touch and the cannon meet:
// origin at the centre of the screen, x to the right and y up, the width of
// Constants::ScreenResolution across the screen. Touch points come in design
// pixels of the 720 x 1280 frame (origin bottom-left); world points go
// through the main camera.
#include "platform/Math.h"

namespace hp {

class PixelFrame {
public:
    // A design-pixel point of the screen in the pixel frame.
    static Vec2 ScreenPosToPixel(Vec2 designPos);
    // A world point in the pixel frame (through the main camera; without one,
    // the world point itself).
    static Vec2 WorldToPixel(Vec2 world);
    // A pixel-frame point back on the screen, in design pixels.
    static Vec2 PixelToScreenPos(Vec2 pixel);
};

}  // namespace hp
