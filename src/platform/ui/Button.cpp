/*
 * Turns pointer events into press, release and click events and shows the state through scale,
 * tint and greying. applyLook() brings the grey look in line with the present state, and update()
 * calls it when a change in a CanvasGroup has altered the answer. A press stores the resting scale
 * and colour, which the release puts back.
 */
#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace hp {

void Button::awake() {
    if (!targetGraphic) targetGraphic = gameObject()->getComponent<Image>();
    restScale_ = transform()->localScale().x;
}

void Button::onEnable() { applyLook(); }

void Button::onDisable() {
    if (pressed_) showPressed(false);
    pressed_ = false;
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    applyLook();
}

bool Button::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(gameObject()); }

void Button::update(float) {
    // A CanvasGroup above may change without telling the button: it looks
    // again after any change that can alter the answer (the look it shows
    // follows its own switch at once, see applyLook).
    if (!lookApplied_) return;
    const uint64_t now = CanvasGroup::stateStamp();
    if (now == lookStamp_) return;
    lookStamp_ = now;
    // Equal means the look is out of date: shown disabled while interactable, or the reverse.
    if (shownDisabled_ == isInteractable()) applyLook();
}

void Button::applyLook() {
    lookStamp_ = CanvasGroup::stateStamp();
    const bool disabled = !isInteractable();
    if (greyWhenDisabled && (disabled != shownDisabled_ || !lookApplied_)) {
        for (Graphic* g : gameObject()->getComponentsInChildren<Graphic>(true)) g->greyAmount = disabled ? 1.0f : 0.0f;
    }
    shownDisabled_ = disabled;
    lookApplied_ = true;
    // A button disabled in mid-press springs back without raising onUp; the later pointer-up finds
    // pressed_ false and does nothing.
    if (disabled && pressed_) {
        pressed_ = false;
        showPressed(false);
    }
}

void Button::showPressed(bool on) {
    if (on) {
        // A running tween means the scale is between two states, so the older rest value is kept.
        // A new press at 0.96 on the way back to 1 would otherwise make 0.96 the rest size.
        restScale_ = scaleTween_.isActive() ? restScale_ : transform()->localScale().x;
        if (targetGraphic) restColor_ = targetGraphic->color;
    }
    scaleTween_.kill();
    if (pressedScale != 1.0f) {
        const float to = on ? restScale_ * pressedScale : restScale_;
        scaleTween_ = Tweens::scale(transform(), to, pressTweenSeconds).setEase(Ease::OutQuad).setUnscaled(true);
    }
    if (targetGraphic) {
        targetGraphic->color = on ? Color{restColor_.r * pressedTint.r, restColor_.g * pressedTint.g,
                                          restColor_.b * pressedTint.b, restColor_.a}
                                  : restColor_;
    }
}

void Button::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    showPressed(true);
    onDown.invoke();
}

void Button::onPointerUp(PointerEventData&) {
    if (!pressed_) return;
    pressed_ = false;
    showPressed(false);
    onUp.invoke();
}

void Button::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    ++clicks_;
    onClick.invoke();
}


}  // namespace hp
