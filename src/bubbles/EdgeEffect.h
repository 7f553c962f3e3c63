#pragma once
// A dotted border of interface images whose texture scrolls by `dotMoveSpeed`
// each frame; ShowEdges fades the edges in over 1 s.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class Image;

class EdgeEffect : public Component {
public:
    std::vector<Image*> edges;
    float dotMoveSpeed = -0.01f;
    Vec2 uvSize{1, 1};

    void awake() override;
    void update(float dt) override;
    void ShowEdges();
};

}  // namespace hp
