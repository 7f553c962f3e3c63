#pragma once
// The character beside the cannon: it carries the next ball, places it in the
// cannon with its placing animation, idles between hand-overs, dances on a win
// and sulks on a loss. It holds what the cannon and the field need of it: the
// animator, the point where it holds the carried ball, the names and timing
// of its animations and the ball pictures of its colour set. The level flow
// takes it from the object pool ("Squirrel") at level start.
#include <functional>
#include <string>
#include <vector>

#include "board/BubbleColorHelper.h"
#include "platform/Component.h"
#include "shooter/CannonCharacter.h"

namespace hp {

class CharacterAnimator;
class ObjectPool;
class Transform;

class BaseCharacter : public Component {
public:
    // The pool name of the character's template.
    static constexpr const char* PoolName = "Squirrel";
    // The name the analytics reports give the character.
    static constexpr const char* CharacterName = "Hamster";

    CharacterAnimator* AnimController = nullptr;
    Transform* HandField = nullptr;
    BubbleColorHelper::SpriteSet ColorBallSets{};
    float PlaceAnimDelay = 0.25f;
    std::vector<std::string> WinAnims;
    std::string PlaceAnim = "place";
    std::string CarryAnimPrefix = "carryball_";

    // Registers the "Squirrel" template: the hamster with its hand point and
    // the game's own ball pictures, scaled to stand beside the cannon.
    static void RegisterTemplate(ObjectPool& pool, float scale);

    // Replaces the animation on track 0 after `delay` seconds (a cut unless
    // `mixPrevious`); `onEnd` runs when the animation ends. Nothing without an animator.
    void PlayAnim(const std::string& anim, bool loop, bool mixPrevious = false, float delay = 0,
                  std::function<void()> onEnd = {});
    // Queues `anim` on track 0 after the current one, without a cross-fade.
    void AddAnimToQueue(const std::string& anim, bool loop, float delay = 0);
    // One of WinAnims at random, looping.
    void PlayWin();
    void PlayLose();

    // The character as the cannon sees it.
    CannonCharacter ForCannon() const;
};

}  // namespace hp
