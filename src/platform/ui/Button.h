#pragma once
// A pressable control: raises `onClick` when the pointer is pressed and
// released on it without dragging. While pressed it shrinks to `pressedScale`
// and tints its target picture; when not interactable (itself or through a
// CanvasGroup above) it ignores the pointer and, with `greyWhenDisabled`, shows
// its whole branch in grey. Needs a raycast target on its object or below it
// (usually its own Image).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace hp {

class Image;

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    UiEvent<> onClick;
    UiEvent<> onDown;  // the press began
    UiEvent<> onUp;    // the press ended (wherever the pointer is)

    float pressedScale = 0.92f;     // 1: no scale feedback
    float pressTweenSeconds = 0.06f;
    Color pressedTint{0.85f, 0.85f, 0.85f, 1};
    bool greyWhenDisabled = true;
    Image* targetGraphic = nullptr;  // default: the Image on the same object

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable here and in every CanvasGroup above.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    int clickCount() const { return clicks_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;

private:
    void showPressed(bool on);
    void applyLook();

    bool interactable_ = true;
    bool pressed_ = false;
    bool shownDisabled_ = false;
    bool lookApplied_ = false;
    uint64_t lookStamp_ = 0;  // CanvasGroup::stateStamp() when the look was last checked
    int clicks_ = 0;
    float restScale_ = 1;
    Color restColor_ = Color::white();
    Tween scaleTween_;
};

}  // namespace hp
