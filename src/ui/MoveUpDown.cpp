/*
 * Runs an endless vertical tween on the decoration's own rectangle and refreshes the rope on every
 * update of it. The rest height y0 anchors both the tween's range and the rope's fill.
 */
#include "ui/MoveUpDown.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/DecorationLayout.h"

namespace hp {

void MoveUpDown::awake() {
    if (RectTransform* rt = gameObject()->getComponent<RectTransform>()) {
        y0 = rt->anchoredPosition().y;
        placed_ = true;
    }
}

// At y0 the rope is full; at 200 above it the fill is 1 - 200 / 800 = 0.75.
void MoveUpDown::updateRope() {
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!rope || !rt) return;
    rope->setFillAmount(1 - (rt->anchoredPosition().y - y0) / DecorationLayout::ropeLength);
}

void MoveUpDown::onEnable() {
    using L = DecorationLayout;
    RectTransform* rt = gameObject()->getComponent<RectTransform>();
    if (!rt) return;
    // Taken only once: a later enable finds the decoration wherever the stopped bob left it, and
    // reading the height again would shift y0 upwards.
    if (!placed_) {
        y0 = rt->anchoredPosition().y;
        placed_ = true;
    }
    move_.kill();
    const float from = y0 + L::bobStep * static_cast<float>(Random::range(0, L::bobSteps));
    rt->setAnchoredPosition({rt->anchoredPosition().x, from});
    updateRope();
    move_ = UiTweens::anchorMoveY(rt, y0 + L::bobTop, L::bobSeconds)
                .setEase(Ease::InOutSine)
                .setLoops(-1, LoopType::Yoyo)
                .onUpdate([this] { updateRope(); });
}

void MoveUpDown::onDisable() { move_.kill(); }

}  // namespace hp
