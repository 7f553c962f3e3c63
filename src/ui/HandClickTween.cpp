/*
 * Runs an endless linear yoyo on the object's anchored y, between its place at start and `rise`
 * above it; a zero or negative `rise` takes the layout's value.
 */
#include "ui/HandClickTween.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/DecorationLayout.h"

namespace hp {

void HandClickTween::start() {
    using L = DecorationLayout;
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) return;
    const float by = rise > 0 ? rise : L::handRise;
    UiTweens::anchorMoveY(rt, rt->anchoredPosition().y + by, L::handSeconds)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Yoyo);
}

}  // namespace hp
