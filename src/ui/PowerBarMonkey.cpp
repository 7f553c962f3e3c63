/*
 * Opens and closes the bag by sliding and fading its buttons, on top of the open state kept by the
 * base class. Both calls are refused while isTweening is set, and the slides started by Hide()
 * count down in slidesLeft_ to clear it.
 */
#include "ui/PowerBarMonkey.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/UiSound.h"

namespace hp {

namespace {
CanvasGroup* group(RectTransform* w) {
    CanvasGroup* g = w->gameObject()->getComponent<CanvasGroup>();
    return g ? g : w->gameObject()->addComponent<CanvasGroup>();
}
}  // namespace

void PowerBarMonkey::Show() {
    if (isTweening) return;
    ToggleField::Show();  // the open state and the panel shown
    for (size_t i = 0; i < widgets.size(); ++i) {
        // Sideways from the monkey instead of the base's vertical fan.
        RectTransform* w = widgets[i];
        // Hide() starts its fades 0.1 s apart but its slides 0.01 s apart, so isTweening can clear
        // with fades still pending; left alive, they would blank the reopened buttons.
        Tweens::kill(w->gameObject());
        const float delay = 0.01f * float(i);
        UiTweens::fade(group(w), 1, 0.02f).setDelay(delay);
        UiTweens::anchorMove(w, widgetPositions[i], 0.2f).setDelay(delay).setEase(Ease::OutBack);
    }
    UiSound::play("SfxSettingOn");
}

void PowerBarMonkey::Hide() {
    if (isTweening || !isOpen()) return;
    ToggleField::Hide();  // marks the animation running and closed
    slidesLeft_ = int(widgets.size());
    for (size_t i = 0; i < widgets.size(); ++i) {
        RectTransform* w = widgets[i];
        Tweens::kill(w->gameObject());
        UiTweens::fade(group(w), 0, 0.2f).setDelay(0.1f * float(i));
        UiTweens::anchorMove(w, {0, 0}, 0.2f)
            .setDelay(0.01f * float(i))
            .setEase(Ease::InBack)
            .onKill([this] {
                // With five buttons the first four slides to report only count down; the last one
                // clears the flag and hides the panel.
                if (--slidesLeft_ > 0) return;
                isTweening = false;
                if (content && !isOpen()) content->setActive(false);
            });
    }
}

}  // namespace hp
