#pragma once
// Draws the portrait backgrounds of the level screen (720 x 1280, opaque):
// soft gradients with large, calm shapes, so that the balls stay readable.
#include "Canvas.h"

namespace hp::art {

class BackgroundPainter {
public:
    static constexpr int kWidth = 720, kHeight = 1280;
    static Canvas sky();      // blue sky with soft clouds
    static Canvas sunset();   // peach and lavender with hills
    static Canvas meadow();   // fresh green with rolling hills
    static Canvas night();    // deep violet with soft stars

private:
    static void cloud(Canvas& c, Vec2 at, float size, float alpha);
    static void hills(Canvas& c, float baseY, float amplitude, float phase, Color top, Color bottom);
    static void bokeh(Canvas& c, unsigned seed, int count, Color color, float maxAlpha);
};

}  // namespace hp::art
