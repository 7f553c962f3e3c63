/*
 * Holds the window size and derives from it how the design frame is fitted and what the window
 * shows around it.
 */
#include "platform/Screen.h"

#include <algorithm>

namespace hp {
namespace {
int gW = Screen::kDesignWidth, gH = Screen::kDesignHeight;
}

int Screen::width() { return gW; }
int Screen::height() { return gH; }

void Screen::setWindowSize(int w, int h) {
    gW = w > 0 ? w : 1;
    gH = h > 0 ? h : 1;
}

Rect Screen::viewport() {
    float s = std::min(float(gW) / kDesignWidth, float(gH) / kDesignHeight);
    float w = kDesignWidth * s, h = kDesignHeight * s;
    return {(gW - w) * 0.5f, (gH - h) * 0.5f, w, h};
}

// The inverse view of the same fit: a 1440 x 1280 window has scale 1, so the frame sits at x = 360
// and the visible rectangle is {-360, 0, 1440, 1280}.
Rect Screen::visibleDesignRect() {
    const float s = std::min(float(gW) / kDesignWidth, float(gH) / kDesignHeight);
    if (s <= 0) return {0, 0, float(kDesignWidth), float(kDesignHeight)};
    const float w = float(gW) / s, h = float(gH) / s;
    return {(float(kDesignWidth) - w) * 0.5f, (float(kDesignHeight) - h) * 0.5f, w, h};
}

}  // namespace hp
