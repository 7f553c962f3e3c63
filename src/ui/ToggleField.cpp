/*
 * Folds and unfolds a list of widgets by tweening their height and opacity. setUpWidgets() records
 * the home positions that Show() later returns to, so it must run first. open_ holds the wanted
 * state and changes as soon as an animation starts, while isTweening is set only during closing;
 * an opening can thus be interrupted by Hide(), but a closing runs to its end.
 */
#include "ui/ToggleField.h"

#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "ui/SettingFieldLayout.h"

namespace hp {

CanvasGroup* ToggleField::groupOf(RectTransform* w) const {
    CanvasGroup* g = w->gameObject()->getComponent<CanvasGroup>();
    return g ? g : w->gameObject()->addComponent<CanvasGroup>();
}

void ToggleField::setUpWidgets() {
    widgetPositions.clear();
    for (RectTransform* w : widgets) {
        widgetPositions.push_back(w->anchoredPosition());
        // Only y is folded to 0. A second call would record these folded heights as the home
        // positions.
        w->setAnchoredPosition({widgetPositions.back().x, 0});
        groupOf(w)->alpha = 0;
    }
    if (content) content->setActive(false);
    open_ = false;
}

void ToggleField::onHandleClick() {
    if (!CanToggle) return;
    Toggle();
    // Raised after Toggle(), so listeners that ask isOpen() get the outcome of the tap.
    OnToggle.invoke();
}

void ToggleField::Toggle() {
    if (!CanToggle) return;
    if (open_)
        Hide();
    else
        Show();
}

void ToggleField::Show() {
    using L = SettingFieldLayout;
    if (isTweening && !open_) return;  // still folding away
    isTweening = false;
    open_ = true;
    if (content) content->setActive(true);
    for (size_t i = 0; i < widgets.size(); ++i) {
        RectTransform* w = widgets[i];
        // Ends what is left of an earlier animation, so two tweens don't pull at the same widget.
        Tweens::kill(w->gameObject());
        const float delay = L::showStagger * static_cast<float>(i);
        UiTweens::fade(groupOf(w), 1, L::showFadeSeconds).setDelay(delay);
        UiTweens::anchorMoveY(w, widgetPositions[i].y, L::showMoveSeconds).setDelay(delay).setEase(Ease::OutBack);
    }
}

void ToggleField::Hide() {
    using L = SettingFieldLayout;
    if (isTweening || !open_) return;
    isTweening = true;
    open_ = false;
    // Set before the tweens start, because their callbacks count it down.
    hideTweensLeft_ = static_cast<int>(widgets.size());
    // With no widgets no callback would ever come, so the closing is finished right here.
    if (widgets.empty()) {
        isTweening = false;
        if (content) content->setActive(false);
        return;
    }
    for (size_t i = 0; i < widgets.size(); ++i) {
        RectTransform* w = widgets[i];
        Tweens::kill(w->gameObject());
        const float fi = static_cast<float>(i);
        UiTweens::fade(groupOf(w), 0, L::hideFadeSeconds).setDelay(L::hideFadeStagger * fi);
        UiTweens::anchorMoveY(w, 0, L::hideMoveSeconds)
            .setDelay(L::hideMoveStagger * fi)
            .setEase(Ease::InBack)
            .onKill([this] {
                // Each widget's move reports once; with three widgets the count goes 2, 1, 0, and
                // only the last one hides the panel, so none vanishes halfway.
                if (--hideTweensLeft_ > 0) return;
                isTweening = false;
                if (content && !open_) content->setActive(false);
            });
    }
}

}  // namespace hp
