/*
 * Shifts points by half the design resolution and scales them by one shared factor; world points
 * first pass through the camera.
 */
#include "shooter/PixelFrame.h"

#include "platform/Camera.h"
#include "platform/Screen.h"
#include "common/Constants.h"

namespace hp {

namespace {
float pixelsPerDesignPixel() {
    const float w = Constants::ScreenResolution.x;
    // A width of zero or less gives factor 1, so PixelToScreenPos has no zero divisor; 1080 over
    // 720 gives 1.5.
    return (w > 0 ? w : float(Screen::kDesignWidth)) / float(Screen::kDesignWidth);
}
}  // namespace

Vec2 PixelFrame::ScreenPosToPixel(Vec2 designPos) {
    return (designPos - Screen::designResolution() * 0.5f) * pixelsPerDesignPixel();
}

Vec2 PixelFrame::PixelToScreenPos(Vec2 pixel) {
    return pixel / pixelsPerDesignPixel() + Screen::designResolution() * 0.5f;
}

Vec2 PixelFrame::WorldToPixel(Vec2 world) {
    const Camera* cam = Camera::main();
    if (!cam) return world;
    return ScreenPosToPixel(cam->worldToScreen(world));
}

}  // namespace hp
