#pragma once
// A moving physics body for its object: a fired ball (no gravity, continuous
// collision, rotation frozen) or a falling copy (with gravity). The colliders
// of the same object ride on it while it exists; removing the body (disabling
// or destroying this component, or deactivating the object) turns them back
// into static colliders at once.
//
// The body owns its object's position while it is simulated: after every
// physics step the transform is set from the body, and a transform moved by
// game code is taken over by the body before the next step. All values are in
// world units (positions, velocities per second, forces and impulses in
// mass x units); masses are plain numbers (1 by default).
#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;

namespace hp {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    // Continuous collision detection against every other body (a fast ball never passes through).
    bool isBullet() const { return bullet_; }
    void setBullet(bool on);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    float mass() const { return mass_; }
    void setMass(float m);
    // Linear damping per second (0 by default).
    float drag() const { return drag_; }
    void setDrag(float d);
    // Off: the body stays but takes no part in the simulation (no contacts, no motion).
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degreesPerSecond);
    // Force: applied over the next step. Impulse: changes the velocity at once by impulse / mass.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // World position of the body (the object's position after the last step).
    Vec2 position() const;
    void setPosition(Vec2 world);

    b2Body* body() const { return body_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // --- used by PhysicsWorld and the colliders ---
    void pushTransform();  // takes over a transform moved by game code
    void pullTransform();  // writes the body's place to the transform
    void applyMass();      // after fixtures changed
    void detachFromWorld();

private:
    void createBody();
    void destroyBody();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1.0f;
    bool bullet_ = false;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    bool simulated_ = true;
    Vec2 pendingVelocity_{};
    float pendingAngular_ = 0;

    b2Body* body_ = nullptr;
    bool registered_ = false;
    Vec2 writtenPos_{};
    float writtenRot_ = 0;
};

}  // namespace hp
