#pragma once
// Keeps its object on the horizontal place of a target: while following, its
// local position is (target's local x, 0) every frame. Reached as
// FollowingCamera::instance; the game never starts it.
#include "platform/Component.h"

namespace hp {

class Transform;

class FollowingCamera : public Component {
public:
    static FollowingCamera* instance;

    Transform* target = nullptr;

    void Activate() { following_ = true; }
    void StopFollowing() { following_ = false; }
    bool following() const { return following_; }

    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    bool following_ = false;
};

}  // namespace hp
