#pragma once
// MoveUpDown bobs a hanging decoration on its rope: each time it becomes
// visible it starts a little above its place (40 x r, r drawn from 0 to 4)
// and moves between there and 200 above its place, 2 s each way (in-out
// sine), without end; the rope above it shortens as it rises (its fill is
// 1 - (height - y0) / 800). Hidden, it stops.
#include "platform/Component.h"
#include "platform/Tween.h"

namespace hp {

class Image;

class MoveUpDown : public Component {
public:
    Image* rope = nullptr;
    float y0 = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // The rope's fill for the decoration's height now.
    void updateRope();

private:
    Tween move_;
    bool placed_ = false;
};

}  // namespace hp
