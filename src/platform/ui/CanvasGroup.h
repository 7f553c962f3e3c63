#pragma once
// Opacity and touch switches for a whole branch of the interface: `alpha`
// multiplies the alpha of every graphic below, `blocksRaycasts` off lets the
// pointer pass through the branch as if it were not there, `interactable` off
// makes the buttons below behave as disabled. (A popup body fades in with
// alpha and stops blocking touches when it hides.)
#include "platform/Component.h"

namespace hp {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;

    CanvasGroup();
    ~CanvasGroup() override;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    // Whether every group above `obj` (itself included) lets buttons work.
    static bool interactableAt(const class GameObject* obj);

private:
    bool interactable_ = true;
};

}  // namespace hp
