/*
 * On start, passes the screen's pixel size to Fit, which stretches one axis through the anchors
 * and derives the other from the size read beforehand; an empty screen size or absent rectangle
 * changes nothing.
 */
#include "field/BgAdjust.h"

#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ui/RectTransform.h"

namespace hp {

void BgAdjust::start() { Fit({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}); }

void BgAdjust::Fit(Vec2 screenSize) {
    if (!scaleTarget) scaleTarget = gameObject()->getComponent<RectTransform>();
    if (!scaleTarget || screenSize.x <= 0 || screenSize.y <= 0) return;
    if (presetRatio == 0) presetRatio = referenceResolution.x / referenceResolution.y;
    const Vec2 size = scaleTarget->size();
    const Vec2 at = scaleTarget->anchoredPosition();
    // 720 by 1280 gives 0.5625, so a rectangle 900 wide becomes 1600 high on a wider screen.
    if (presetRatio <= screenSize.x / screenSize.y) {
        scaleTarget->setAnchors({0, 0.5f}, {1, 0.5f});
        scaleTarget->setAnchoredPosition({0, at.y});
        scaleTarget->setSizeDelta({0, size.x / presetRatio});
    } else {
        scaleTarget->setAnchors({0.5f, 0}, {0.5f, 1});
        scaleTarget->setAnchoredPosition({at.x, 0});
        scaleTarget->setSizeDelta({size.y * presetRatio, 0});
    }
    scaleTarget->applyLayout();
}

}  // namespace hp
