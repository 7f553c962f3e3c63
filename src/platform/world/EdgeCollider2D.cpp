/*
 * Turns the stored local points into a Box2D shape, offset first and then scaled into physics
 * units: an edge for two points, an open chain for more.
 */
#include "platform/world/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include "platform/world/PhysicsWorld.h"

namespace hp {

void EdgeCollider2D::setPoints(std::vector<Vec2> pts) {
    points_ = std::move(pts);
    shapeChanged();
}

std::unique_ptr<b2Shape> EdgeCollider2D::makeShape(Vec2 scale) const {
    std::vector<b2Vec2> v;
    // Each point is measured against the last one kept, so a run of tiny steps still adds a point
    // once it is 0.01 away.
    for (Vec2 p : points_) {
        const b2Vec2 q((p.x + offset().x) * scale.x * kPhysicsScale, (p.y + offset().y) * scale.y * kPhysicsScale);
        // Box2D refuses points closer than its slop; drop repeats.
        if (!v.empty() && b2DistanceSquared(v.back(), q) < 0.005f * 0.005f * 4) continue;
        v.push_back(q);
    }
    if (v.size() < 2) return nullptr;
    if (v.size() == 2) {
        auto e = std::make_unique<b2EdgeShape>();
        e->SetTwoSided(v[0], v[1]);
        return e;
    }
    auto chain = std::make_unique<b2ChainShape>();
    // The ghost vertices carry the end segments straight on: a start of (0,0), (1,0) gives (-1,0).
    const b2Vec2 prev = v.front() + (v.front() - v[1]);
    const b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
    chain->CreateChain(v.data(), static_cast<int>(v.size()), prev, next);
    return chain;
}

}  // namespace hp
