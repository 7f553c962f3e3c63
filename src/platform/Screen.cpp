#include "platform/Screen.h"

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

}  // namespace hp
