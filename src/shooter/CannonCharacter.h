#pragma once
// The character beside the cannon as the cannon sees it: the animator that
// plays its placing, idle and carry animations, the point where it holds the
// carried ball, and the names and timing of its animations. The level flow
// fills it when it spawns the character.
#include <string>

namespace hp {

class CharacterAnimator;
class Transform;

struct CannonCharacter {
    CharacterAnimator* AnimController = nullptr;
    Transform* HandField = nullptr;
    std::string PlaceAnim = "place";
    // Seconds from the start of the placing animation to the ball's jump to the muzzle.
    float PlaceAnimDelay = 0.25f;
    std::string CarryAnimPrefix = "carryball_";
};

}  // namespace hp
