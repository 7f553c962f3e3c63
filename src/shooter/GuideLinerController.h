#pragma once
// One dotted guide line of the cannon: where a shot in its direction will go.
// It walks from the muzzle in fixed steps (GuideWalk), bends once at a side
// wall and ends at the first bubble, at the second wall contact or after its
// last step, and draws the result as a three-point line whose dotted texture
// (one per ball colour, index 0 for special bullets) scrolls every frame.
// The cannon keeps three: the main line and the two side lines of the
// triple bomb.
#include <memory>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/Component.h"
#include "platform/world/LayerMask.h"
#include "shooter/GuideWalk.h"

namespace hp {

class LineRenderer;
class Texture;

class GuideLinerController : public Component {
public:
    // The pool name of the line's template.
    static constexpr const char* PoolName = "GuideLiner";

    LineRenderer* liner = nullptr;
    float startPosOffset = 0;
    float borderX = 0;  // distance from the cannon to the right wall; kept, not used for drawing
    float startWidth = 0.012f;
    float Angle = 0;    // degrees counter-clockwise from +x
    // Index 0 for special bullets, index = BubbleColor value for colour balls.
    std::vector<std::shared_ptr<Texture>> guideLineTextures;
    float dotMoveSpeed = -0.04f;  // texture scroll per frame
    LayerMask layerMask;
    float radiusBall = 0.04168f;  // probe radius and step length
    int numStep = 60;

    // The dotted textures of the content ("Pictures/guide_dot_N"); orange has none of its own.
    static std::vector<std::shared_ptr<Texture>> LoadTextures();
    // Which texture a ball shows: its colour's for a colour ball (orange shares yellow's), else 0.
    static int TextureIndex(BubbleType type, BubbleColor color);
    // The layers the walk probes: "Hanging" (layer 9 when unnamed) and the walls'.
    static LayerMask ProbeMask();
    // The layer of the side walls: "Border", or "Default" while no layer has that name.
    static LayerMask BorderMask();

    // Probe and step from the design frame (20 px of the 720 px width; a step
    // count of the 1280 px height / 28); keeps the offset and the wall distance.
    void SetUp(float startPosOffset, float borderX);
    void SetMaterial(BubbleType type, BubbleColor color);
    // Walks and draws the line from this object's position in direction `angle`.
    void UpdateDirectionGuide(float angle);
    // The cannon's refreshes (every aiming frame, a new ball, a reset): the
    // same, but on a headless frame that is not drawn the walk waits until the
    // line is drawn or read (nothing in play reads it; only its picture shows it).
    void RefreshDirectionGuide(float angle);
    // The walk last drawn (a waiting refresh is walked first).
    const GuideWalk::Result& LastWalk() const;

    void awake() override;
    void update(float dt) override;

private:
    void walkPending();
    GuideWalk::Result last_;
    bool pending_ = false;  // a refresh is waiting for the next drawn frame

};

}  // namespace hp
