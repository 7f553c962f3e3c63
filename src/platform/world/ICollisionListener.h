#pragma once
// What a component implements to hear about the physics contacts of its
// object. Contacts are reported to both objects after the physics step that
// found them, so a handler may freely create or remove bodies and switch
// colliders on or off. A component inherits both hp::Component and this
// interface; every enabled listener on the object of a collider is told.
namespace hp {

struct Collision2D;
class Collider2D;

class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;
    // Two solid colliders started / stopped touching.
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
    // A trigger (sensor) collider and another collider started / stopped
    // overlapping; `other` is the collider of the other object.
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace hp
