#pragma once
// Fits a background picture to the screen when it starts: the picture keeps
// the ratio `presetRatio` and covers the whole screen, overflowing in one
// direction (stretched across the width when the screen is wider than the
// ratio, across the height otherwise).
#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class RectTransform;

class BgAdjust : public Component {
public:
    RectTransform* scaleTarget = nullptr;  // null: this object's rectangle
    float presetRatio = 0;                 // 0: the reference resolution's width / height
    Vec2 referenceResolution{720, 1280};

    void start() override;
    // Fits the rectangle for a screen of `screenSize` pixels.
    void Fit(Vec2 screenSize);
};

}  // namespace hp
