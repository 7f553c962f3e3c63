/*
 * An update changes nothing until following is on and a target is set; the object that woke last
 * holds the static instance.
 */
#include "field/FollowingCamera.h"

#include "platform/Transform.h"

namespace hp {

FollowingCamera* FollowingCamera::instance = nullptr;

void FollowingCamera::awake() { instance = this; }

void FollowingCamera::update(float) {
    if (following_ && target) transform()->setLocalPosition({target->localPosition().x, 0});
}

void FollowingCamera::onDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace hp
