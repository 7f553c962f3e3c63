#pragma once
// The fixed design frame of the game and the size of the real window.
//
// Everything the player sees is laid out in design pixels: a portrait frame of
// 720 x 1280 with the origin at the bottom-left corner and y growing upwards.
// The backend scales that frame into the window (fitted and centred; a window
// of another aspect shows design space beyond the frame), so pointer events, the interface canvas and the touch mapping
// all work in design pixels whatever the window size.
#include "platform/Math.h"

namespace hp {

class Screen {
public:
    static constexpr int kDesignWidth = 720;
    static constexpr int kDesignHeight = 1280;

    // The design resolution (720 x 1280) as a vector, for the canvas and touch mapping.
    static constexpr Vec2 designResolution() { return {float(kDesignWidth), float(kDesignHeight)}; }

    // Size of the window (or of the headless offscreen surface) in real pixels.
    static int width();
    static int height();
    // Where the design frame sits inside the window, in window pixels from the top-left.
    static Rect viewport();
    // The whole window in design pixels (origin bottom-left, y up): the design frame itself when the window
    // has its aspect, wider or taller when the window is (x < 0 or y < 0 on the side of the margin). Pictures
    // that cover the screen, the interface's edges and the level's top bar and cannon follow this rectangle.
    static Rect visibleDesignRect();

    // Set by the renderer backend when the window is created or resized.
    static void setWindowSize(int w, int h);
};

}  // namespace hp
