#pragma once
// One contact between two solid colliders as told to one of the two objects.
#include <string>

#include "platform/Math.h"

namespace hp {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct Collision2D {
    Collider2D* collider = nullptr;       // this object's collider
    Collider2D* otherCollider = nullptr;  // the collider it touched
    GameObject* gameObject = nullptr;     // the other object
    Rigidbody2D* rigidbody = nullptr;     // the other object's body, if it has one
    // Unit normal of the first contact point, pointing from the other object
    // toward this one (for a ball hitting a wall: out of the wall, back into the field).
    Vec2 normal;
    Vec2 point;             // world position of the first contact point
    Vec2 relativeVelocity;  // this object's velocity minus the other's, when the contact began

    // The other object's tag ("" if the object is gone).
    const std::string& otherTag() const;
};

}  // namespace hp
