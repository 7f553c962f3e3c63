/*
 * Gives drawable interface components a rectangle at awake, which the default hit test looks up
 * again on each call, and computes greyed, faded tints.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hp {

void Graphic::awake() {
    if (!gameObject()->getComponent<RectTransform>()) gameObject()->addComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return gameObject()->getComponent<RectTransform>(); }

bool Graphic::hitTest(Vec2 local) const {
    const RectTransform* rt = rectTransform();
    // A missing rectangle counts as a miss.
    return rt && rt->rect().contains(local);
}

Color Graphic::shade(Color c, float alphaFactor) const {
    if (greyAmount > 0) {
        // The weights sum to 1, so greys keep their brightness; pure red at greyAmount 1 becomes
        // 0.30 in each channel.
        const float lum = 0.30f * c.r + 0.59f * c.g + 0.11f * c.b;
        const float g = clampf(greyAmount, 0, 1);
        c = {lerpf(c.r, lum, g), lerpf(c.g, lum, g), lerpf(c.b, lum, g), c.a};
    }
    c.a *= alphaFactor;
    return c;
}

}  // namespace hp
