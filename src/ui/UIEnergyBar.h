#pragma once
// UIEnergyBar is an animated bar of the level screen (the star bar under the
// score, and the power bar): its fill picture's fill amount, 0 to 1, is the
// bar's value. Changes ease over `animDuration` with OutQuad, reporting every
// step; a trailing fill can follow linearly. `lastValue` is the value last
// handed to the bar's glow (UpdateValueWithParamShader).
#include <functional>

#include "platform/Component.h"
#include "platform/Tween.h"

namespace hp {

class Image;

class UIEnergyBar : public Component {
public:
    Image* fill = nullptr;
    Image* prefill = nullptr;
    bool showPrefill = false;
    float startValue = 1;
    float animDuration = 0.2f;
    float lastValue = 1;

    // Takes the pictures and shows `start`.
    void setUp(Image* fillImage, Image* prefillImage, float start);

    float value() const;
    // Animates the bar to `amount`; a negative amount is ignored.
    void UpdateValue(float amount, std::function<void()> onUpdate = {}, std::function<void()> onComplete = {});
    // Animates lastValue to `amount`; a negative amount is ignored.
    void UpdateValueWithParamShader(float amount);
    // Width of the fill picture in canvas units.
    float GetFillWidth() const;

private:
    Tween fillTween_, prefillTween_, paramTween_;
};

}  // namespace hp
