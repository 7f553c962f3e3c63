#pragma once
// A circle collision shape: every ball of the game is one.
#include "platform/world/Collider2D.h"

namespace hp {

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

    float radius() const { return radius_; }
    // Local units; the object's world scale applies (the larger of x and y).
    void setRadius(float r);
    // The radius in world units.
    float worldRadius() const;

protected:
    std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

private:
    float radius_;
};

}  // namespace hp
