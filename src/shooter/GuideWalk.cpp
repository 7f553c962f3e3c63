#include "shooter/GuideWalk.h"

#include <cmath>

#include "common/BubbleTypes.h"
#include "platform/GameObject.h"
#include "platform/world/Collider2D.h"
#include "platform/world/Physics2D.h"

namespace hp {

namespace {

// What one probe met: a bubble wins over a wall (the walk ends where the shot
// would land), a wall over anything else.
Collider2D* probe(Vec2 p, float radius, LayerMask mask, const PhysicsWorld::QueryBoxes* boxes) {
    if (boxes && !PhysicsWorld::mayOverlapCircle(*boxes, p, radius)) return nullptr;
    Collider2D* wall = nullptr;
    Collider2D* other = nullptr;
    for (Collider2D* c : Physics2D::OverlapCircleAll(p, radius, mask)) {
        // A sensor (the blank bubble, the target) lets a shot through.
        if (c->isTrigger()) continue;
        const GameObject* o = c->gameObject();
        if (o->compareTag(Tag::Bubble)) return c;
        if (o->compareTag(Tag::Border)) {
            if (!wall) wall = c;
        } else if (!other) {
            other = c;
        }
    }
    return wall ? wall : other;
}

}  // namespace

GuideWalk::Result GuideWalk::Walk(Vec2 muzzle, float angleDegrees, float startPosOffset, float radiusBall,
                                  int numStep, LayerMask mask, const PhysicsWorld::QueryBoxes* boxes) {
    Result r;
    const float a = angleDegrees * kDeg2Rad;
    const Vec2 u{std::cos(a), std::sin(a)};
    r.direction = u;
    const Vec2 start = muzzle + u * startPosOffset;
    r.points = {start, start, start};
    Vec2 d = u * radiusBall;
    Vec2 p = start;

    for (int i = 0; i < numStep; ++i) {
        p += d;
        r.lastProbe = p;
        Collider2D* hit = probe(p, radiusBall, mask, boxes);
        if (!hit) continue;
        const GameObject* o = hit->gameObject();
        if (o->compareTag(Tag::Border)) {
            ++r.bends;
            if (r.bends > 2) return r;
            r.points[size_t(r.bends)] = p;
            if (r.bends == 2) r.end = End::SecondWall;
            d.x = -d.x;
        } else if (o->compareTag(Tag::Bubble)) {
            if (r.bends + 1 > 2) return r;
            r.points[size_t(r.bends + 1)] = p;
            if (r.bends == 0) r.points[2] = p;
            r.end = End::Bubble;
            r.bubble = hit;
            return r;
        }
        r.touched = true;
    }

    if (r.bends + 1 <= 2) {
        r.points[size_t(r.bends + 1)] = p;
        if (r.bends == 0) r.points[2] = p;
    }
    if (!r.touched) {
        r.points[1] = start + d * float(numStep - 1);
        r.points[2] = r.points[1] + d;
    }
    return r;
}

}  // namespace hp
