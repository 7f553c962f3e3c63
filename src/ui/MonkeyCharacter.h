#pragma once
// The monkey of the monkey mode, the power bar's owner in the bottom right
// corner of the level screen: its rig (the pictures "Pictures/monkey_*" and
// the hamster's eyes) and its animations, played by the character animation
// runtime:
//   "ready" (once, after its entrance jump: lands with a squash, throws both
//   arms up and waves), on track 0;
//   "idle" (looping: breathes, sways its tail, twitches its ears, blinks), on
//   track 1. The two move different parts, so "ready" shows through "idle".
// Sizes are in picture pixels / 100: the monkey stands about kHeight units
// tall on its object's position and is about kWidth units wide.
#include <vector>

#include "platform/world/AnimationClip.h"
#include "platform/world/CharacterRig.h"

namespace hp {

class CharacterAnimator;
class GameObject;
class Transform;

class MonkeyCharacter {
public:
    static constexpr float kHeight = 2.75f;
    static constexpr float kWidth = 2.4f;
    static constexpr float kReadySeconds = 1.2f;
    static const char* readyAnimation() { return "ready"; }
    static const char* idleAnimation() { return "idle"; }

    static CharacterRig rig();
    static std::vector<AnimationClip> clips();
    // Gives `anim` the rig and every clip (nothing plays until asked).
    static void setUp(CharacterAnimator& anim);
    // A new object with the monkey on it.
    static GameObject* create(Transform* parent = nullptr);
};

}  // namespace hp
