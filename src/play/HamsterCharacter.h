#pragma once
// The game's mascot, a hamster standing beside the cannon: its rig (made of
// the pictures "Pictures/hamster_*") and its animations:
//   "idle" (breathing and blinking, looping), "place" (hands the ball to the
//   cannon; the ball leaves the hands at kPlaceReleaseTime), "carryball_" +
//   carry name (holds the ball, looping) for red, blue, yellow, green, cyan,
//   orange, purple, mine, hammer, bomb, multi_bomb, rainbow, shuriken, light,
//   "win" and "win_dance" (looping), "lose" (looping).
// Sizes are in picture pixels / 100: the hamster stands about 2.6 units tall
// on its object's position.
#include <string>
#include <vector>

#include "platform/world/AnimationClip.h"
#include "platform/world/CharacterRig.h"

namespace hp {

class CharacterAnimator;
class GameObject;
class Transform;

class HamsterCharacter {
public:
    static constexpr float kPlaceReleaseTime = 0.25f;
    static const char* placeAnimation() { return "place"; }
    static std::vector<std::string> winAnimations() { return {"win", "win_dance"}; }
    // The carry names of the game and the picture each one shows in the hands.
    static const std::vector<std::pair<std::string, std::string>>& carriedPictures();

    static CharacterRig rig();
    static std::vector<AnimationClip> clips();
    // Gives `anim` the rig and every clip, and starts "idle".
    static void setUp(CharacterAnimator& anim);
    // A new object with the hamster on it.
    static GameObject* create(Transform* parent = nullptr);
};

}  // namespace hp
