#pragma once
// ToggleField is a panel that opens and closes by animating its pieces: its
// widgets wait folded into the panel's origin, invisible; opening fans them
// out to their places (each a little after the one before, with an out-back
// ease), closing folds them back one after another and then hides the panel.
// A tap on the handle toggles it unless `CanToggle` is off (a confirmation is
// open, say) and then raises `OnToggle`.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UiEvent.h"

namespace hp {

class CanvasGroup;
class GameObject;
class RectTransform;

class ToggleField : public Component {
public:
    std::vector<RectTransform*> widgets;
    GameObject* content = nullptr;
    std::vector<Vec2> widgetPositions;
    bool isTweening = false;
    bool CanToggle = true;
    UiEvent<> OnToggle;

    bool isOpen() const { return open_; }

    // Remembers each widget's place and folds them away (call once the
    // widgets are built).
    void setUpWidgets();
    // The handle was tapped.
    void onHandleClick();
    void Toggle();
    virtual void Show();
    virtual void Hide();

private:
    CanvasGroup* groupOf(RectTransform* w) const;
    bool open_ = false;
    int hideTweensLeft_ = 0;
};

}  // namespace hp
