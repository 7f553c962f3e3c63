#pragma once
// On an effect template: each time the effect is shown it may schedule its own
// return to the pool after `selfRecycleDelay` seconds and starts the "Start"
// animation of its animator; OnFinished (also callable when an animation
// ends) stops it and returns `recycleObject` to the pool.
#include <string>

#include "platform/Component.h"

namespace hp {

class CharacterAnimator;
class GameObject;

class EffectCallback : public Component {
public:
    GameObject* recycleObject = nullptr;  // null: this effect's own object
    float selfRecycleDelay = 0;
    CharacterAnimator* animator = nullptr;
    std::string startAnimation = "Start";

    void onEnable() override;
    void OnFinished();
};

}  // namespace hp
