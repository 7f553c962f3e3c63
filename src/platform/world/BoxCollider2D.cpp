/*
 * Builds a Box2D rectangle from a local size, and has the base class remake the fixture when that
 * size changes.
 */
#include "platform/world/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/world/PhysicsWorld.h"

namespace hp {

void BoxCollider2D::setSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

std::unique_ptr<b2Shape> BoxCollider2D::makeShape(Vec2 scale) const {
    // SetAsBox takes half extents, and fabs keeps them positive under a mirrored scale: width 2 at
    // scale -3 gives 3 before kPhysicsScale.
    const float hx = std::fabs(size_.x * scale.x) * 0.5f * kPhysicsScale;
    const float hy = std::fabs(size_.y * scale.y) * 0.5f * kPhysicsScale;
    // Too thin for a polygon: the null result leaves the collider without a fixture.
    if (hx < 1e-3f || hy < 1e-3f) return nullptr;
    auto p = std::make_unique<b2PolygonShape>();
    p->SetAsBox(hx, hy, b2Vec2(offset().x * scale.x * kPhysicsScale, offset().y * scale.y * kPhysicsScale), 0.0f);
    return p;
}

}  // namespace hp
