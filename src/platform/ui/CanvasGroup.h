#pragma once
// Opacity and touch switches for a whole branch of the interface: `alpha`
// multiplies the alpha of every graphic below, `blocksRaycasts` off lets the
// pointer pass through the branch as if it were not there, `interactable` off
// makes the buttons below behave as disabled. (A popup body fades in with
// alpha and stops blocking touches when it hides.)
#include <cstdint>

#include "platform/Component.h"
#include "platform/Transform.h"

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
    // Grows at each change that can alter an answer of interactableAt for an
    // object in an active branch: a group switching buttons off or on again, an
    // off group enabled, disabled or gone, and (Transform::structureStamp) a
    // new parent or a removed component anywhere. A group on an inactive
    // object changes unseen, but every object below it is inactive too (a
    // button looks again when it is enabled).
    static uint64_t stateStamp() { return offChanges_ + Transform::structureStamp(); }

    void onEnable() override;
    void onDisable() override;

private:
    static inline uint64_t offChanges_ = 0;  // stateStamp()'s own part
    bool interactable_ = true;
};

}  // namespace hp
