#pragma once
// LevelNode is one level on the map: a disc with the level number ("07",
// "100"), the stars earned over it, and a picture for a won level, for the
// current level and for a locked one. It takes no pointer events itself: the
// map's touch surface finds the node under the finger, gives it the pressed
// look on finger-down and back on finger-up, and runs its tap action.
#include <functional>
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace hp {

class GameObject;
class Image;
class Text;
class Texture;
class UIRate;

class LevelNode : public Component {
public:
    // A node under `parent` at `place` (its centre, in the parent's frame).
    static LevelNode* create(GameObject* parent, Vec2 place);

    int Level = 0;
    int Rate = -1;
    Text* txtLevel = nullptr;
    Image* Avatar = nullptr;
    std::shared_ptr<Texture> sprtActive;
    std::shared_ptr<Texture> sprtCurrent;
    std::shared_ptr<Texture> sprtGray;
    UIRate* rateStar = nullptr;

    // `isUnlocked`: the level is won (the active picture); `isCurrent`: the
    // player's next level (its own picture, breathing). Stars show when rate >= 0.
    void SetUp(int level, int rate, bool isUnlocked, bool isCurrent = false);
    void SetOnSelect(std::function<void(int level, int rate)> callback);
    void RemoveListener();
    bool HasListener() const { return bool(onSelect_); }
    // Runs the tap action with the node's level and rate as they are now.
    void Select();

    void OnFingerDown();
    void OnFingerUp();

    // The label for `level`: two digits below 100 (7 shows as "07").
    static std::string LevelLabel(int level);

private:
    void startPulse();
    std::function<void(int, int)> onSelect_;
    Tween colorTween_, moveTween_, scaleTween_, pulse_;
    float restY_ = 0;
    bool pressed_ = false;
    bool isCurrent_ = false;
};

}  // namespace hp
