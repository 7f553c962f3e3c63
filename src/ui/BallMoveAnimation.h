#pragma once
// BallMoveAnimation runs a row of balls across its object: at every physics
// step each piece moves right by `speed` x the step; a piece that passes
// `posEnd` swaps its picture with the spare one and jumps back to `posStart`,
// so the balls change colour as they wrap round. Positions are the pieces'
// anchored x. It moves only while shown.
#include <memory>
#include <vector>

#include "platform/Component.h"

namespace hp {

class Image;
class RectTransform;
class Texture;

class BallMoveAnimation : public Component {
public:
    std::vector<RectTransform*> lsObj;
    // One picture per piece, then the spare.
    std::vector<std::shared_ptr<Texture>> lsImg;
    std::shared_ptr<Texture> chooseImg;
    float speed = 50;
    float posStart = -317;
    float posEnd = 883;

    void start() override;
    void fixedUpdate(float dt) override;
    // One step of `dt` seconds (the physics step calls it).
    void Step(float dt);

private:
    Image* imageOf(RectTransform* piece) const;
};

}  // namespace hp
