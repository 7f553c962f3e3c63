#pragma once
// Scrolls the texture of a line downward, one texture height per second (the
// flowing look of beams and guide strips).
#include "platform/Component.h"

namespace hp {

class LineRenderer;

class EffectLine : public Component {
public:
    LineRenderer* meshRender = nullptr;  // null: the line of this object

    void start() override;
    void update(float dt) override;
};

}  // namespace hp
