#pragma once
// The drawable, physical part of every ball: its picture (a child sprite that
// can wobble and fade without moving the ball), its circle collider and the
// physics body it has while it flies. The body component stays on the object
// and is switched on for a flight and off when the ball stops, so a launch
// never allocates.
#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class SpriteRenderer;
class Rigidbody2D;
class CircleCollider2D;

class AnimatedEntity : public Component {
public:
    // The visible picture, on a child object.
    SpriteRenderer* Avatar = nullptr;
    // The physics body; live only while the ball flies (see HasBody).
    Rigidbody2D* Rigid2D = nullptr;
    CircleCollider2D* collider = nullptr;
    // The avatar's local scale when the object was made.
    Vec2 InitAvatarScale{1, 1};

    virtual void Move() {}
    virtual void Jump() {}

    // The ball flies on its own body right now.
    bool HasBody() const;
    // Switches the body on (for a flight); adds the component the first time.
    Rigidbody2D* AddBody();
    // Switches the body off: the ball stops where it is.
    void RemoveBody();
    // The avatar's object, or null.
    GameObject* AvatarObject() const;

    void awake() override;

protected:
    // Runs once when the object is made: records InitAvatarScale.
    virtual void OnCreated();
};

}  // namespace hp
