#pragma once
// The result of a ray cast: the collider hit first (null when nothing was
// hit), where, the surface normal there and how far along the ray.
#include "platform/Math.h"

namespace hp {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;  // world units from the origin
    float fraction = 0;  // of the asked distance
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace hp
