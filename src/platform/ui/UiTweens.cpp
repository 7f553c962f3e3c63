/*
 * Wraps single interface values as tweens by handing Tweens::to() a getter, a setter, an end value
 * and a duration. The lambdas hold the raw component pointer, so every tween names that
 * component's game object as its target, which ties the tween's life to it. The pointer passed in
 * must not be null.
 */
#include "platform/ui/UiTweens.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hp {

Tween UiTweens::fade(Graphic* g, float alpha, float duration) {
    return Tweens::to([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
        .setTarget(g->gameObject());
}

Tween UiTweens::color(Graphic* g, Color to, float duration) {
    // The whole colour is tweened, alpha included, so running it together with fade() on the same
    // graphic makes both write alpha.
    return Tweens::to([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration).setTarget(g->gameObject());
}

Tween UiTweens::fill(Image* img, float amount, float duration) {
    return Tweens::to([img] { return img->fillAmount; }, [img](float f) { img->setFillAmount(f); }, amount, duration)
        .setTarget(img->gameObject());
}

Tween UiTweens::anchorMove(RectTransform* rt, Vec2 to, float duration) {
    return Tweens::to([rt] { return rt->anchoredPosition(); }, [rt](Vec2 p) { rt->setAnchoredPosition(p); }, to,
                      duration)
        .setTarget(rt->gameObject());
}

Tween UiTweens::anchorMoveY(RectTransform* rt, float y, float duration) {
    // The setter reads x afresh at each step, so something else may move the object sideways
    // meanwhile.
    return Tweens::to([rt] { return rt->anchoredPosition().y; },
                      [rt](float v) { rt->setAnchoredPosition({rt->anchoredPosition().x, v}); }, y, duration)
        .setTarget(rt->gameObject());
}

Tween UiTweens::size(RectTransform* rt, Vec2 sizeDelta, float duration) {
    return Tweens::to([rt] { return rt->sizeDelta(); }, [rt](Vec2 s) { rt->setSizeDelta(s); }, sizeDelta, duration)
        .setTarget(rt->gameObject());
}

Tween UiTweens::fade(CanvasGroup* g, float alpha, float duration) {
    return Tweens::to([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration)
        .setTarget(g->gameObject());
}

}  // namespace hp
