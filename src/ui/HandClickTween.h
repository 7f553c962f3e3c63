#pragma once
// HandClickTween makes a pointing hand tap: from the moment it starts, its
// object rises DecorationLayout::handRise above its place and comes back, 0.4 s
// each way, without end. The loop ends with the object.
#include "platform/Component.h"

namespace hp {

class HandClickTween : public Component {
public:
    float rise = 0;  // 0: the layout's value
    void start() override;
};

}  // namespace hp
