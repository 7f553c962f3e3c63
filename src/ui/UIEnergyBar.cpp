/*
 * Drives two separate values of a bar: the fill picture's amount through UpdateValue, and
 * lastValue through UpdateValueWithParamShader. Neither call changes the other's value, but both
 * move the trailing picture with the same tween, so the later call decides where it goes.
 */
#include "ui/UIEnergyBar.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace hp {

void UIEnergyBar::setUp(Image* fillImage, Image* prefillImage, float start) {
    fill = fillImage;
    prefill = prefillImage;
    startValue = start;
    lastValue = start;
    if (fill) fill->setFillAmount(start);
    if (prefill) prefill->setFillAmount(start);
}

float UIEnergyBar::value() const { return fill ? fill->fillAmount : 0; }

void UIEnergyBar::UpdateValue(float amount, std::function<void()> onUpdate, std::function<void()> onComplete) {
    // Returning here leaves a running animation alone, and neither callback is ever called; do not
    // rely on onComplete for a negative amount or a bar without a fill picture.
    if (amount < 0 || !fill) return;
    fillTween_.kill();
    fillTween_ = UiTweens::fill(fill, amount, animDuration).setEase(Ease::OutQuad);
    if (onUpdate) fillTween_.onUpdate(std::move(onUpdate));
    if (onComplete) fillTween_.onComplete(std::move(onComplete));
    if (showPrefill && prefill) {
        prefillTween_.kill();
        prefillTween_ = UiTweens::fill(prefill, amount, animDuration).setEase(Ease::Linear);
    }
}

void UIEnergyBar::UpdateValueWithParamShader(float amount) {
    if (amount < 0) return;
    paramTween_.kill();
    // Starts from lastValue as it stands, so a call in mid-animation continues without a jump.
    paramTween_ = Tweens::to(lastValue, amount, animDuration, [this](float v) { lastValue = v; })
                      .setEase(Ease::OutQuad)
                      .setTarget(gameObject());
    if (showPrefill && prefill) {
        prefillTween_.kill();
        prefillTween_ = UiTweens::fill(prefill, amount, animDuration).setEase(Ease::Linear);
    }
}

float UIEnergyBar::GetFillWidth() const {
    return fill ? fill->rectTransform()->size().x : 0;
}

}  // namespace hp
