#include "platform/world/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/world/PhysicsWorld.h"

namespace hp {

void CircleCollider2D::setRadius(float r) {
    r = std::max(0.0f, r);
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

float CircleCollider2D::worldRadius() const {
    const Vec2 s = transform()->lossyScale();
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

std::unique_ptr<b2Shape> CircleCollider2D::makeShape(Vec2 scale) const {
    auto c = std::make_unique<b2CircleShape>();
    // Box2D wants a radius above zero; a zero radius still reports contacts at the centre.
    c->m_radius = std::max(radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)) * kPhysicsScale, 1e-4f);
    c->m_p.Set(offset().x * scale.x * kPhysicsScale, offset().y * scale.y * kPhysicsScale);
    return c;
}

}  // namespace hp
