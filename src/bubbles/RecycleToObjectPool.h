#pragma once
// Puts its object back into the pool `time` seconds after each hand-out (effects
// that end by themselves).
#include "platform/Component.h"

namespace hp {

class RecycleToObjectPool : public Component {
public:
    float time = 2.0f;

    void onEnable() override;
};

}  // namespace hp
