#include "shooter/GuideWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/BubbleTypes.h"
#include "platform/GameObject.h"
#include "platform/world/Collider2D.h"
#include "platform/world/Physics2D.h"

namespace hp {

namespace {

// What one probe met: a bubble wins over a wall (the walk ends where the shot
// would land), a wall over anything else.
Collider2D* probe(Vec2 p, float radius, LayerMask mask, const PhysicsWorld::QueryBoxes* boxes) {
    if (boxes) {
        // The colliders met, tested shape by shape. Their order only counts
        // when two of one kind are met: then the world's query says it.
        static std::vector<Collider2D*> met;
        PhysicsWorld::overlapCircleBoxes(*boxes, p, radius, met);
        Collider2D* bubble = nullptr;
        Collider2D* wall = nullptr;
        Collider2D* other = nullptr;
        bool twice = false;
        for (Collider2D* c : met) {
            if (c->isTrigger()) continue;
            const GameObject* o = c->gameObject();
            Collider2D*& slot = o->compareTag(Tag::Bubble) ? bubble : o->compareTag(Tag::Border) ? wall : other;
            if (slot) twice = true;
            slot = c;
        }
        if (!twice) return bubble ? bubble : wall ? wall : other;
    }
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

// How many of the next probes along `d` from `p` (p + d, p + 2d, ...) are
// sure to meet none of `boxes`, whose probe a mayOverlapCircle test would
// turn down: each box is grown by a margin far wider than the rounding of
// the walk's running sum, so the answer errs only on the short side.
int clearSteps(const PhysicsWorld::QueryBoxes& boxes, Vec2 p, Vec2 d, float radius, int limit) {
    constexpr float kMargin = 0.01f;  // Box2D units
    const float s = kPhysicsScale;
    const float grow = kMargin + radius * s;
    const float px = p.x * s, py = p.y * s, dx = d.x * s, dy = d.y * s;
    const bool moveX = std::abs(dx) > 1e-9f, moveY = std::abs(dy) > 1e-9f;
    const float ix = moveX ? 1.0f / dx : 0.0f, iy = moveY ? 1.0f / dy : 0.0f;
    float first = float(limit) + 2;  // the first step that may meet a box
    for (const auto& b : boxes) {
        // The probe's centre must lie within the box grown by the radius and the margin.
        const float x0 = b[0] - grow, x1 = b[2] + grow, y0 = b[1] - grow, y1 = b[3] + grow;
        float from = 1, to = first;
        if (moveX) {
            float a = (x0 - px) * ix, z = (x1 - px) * ix;
            if (a > z) std::swap(a, z);
            from = std::max(from, a), to = std::min(to, z);
        } else if (px < x0 || px > x1) {
            continue;
        }
        if (moveY) {
            float a = (y0 - py) * iy, z = (y1 - py) * iy;
            // Going up, the boxes (lowest first) are met no sooner than the one before.
            if (dy > 0 && a >= first) break;
            if (a > z) std::swap(a, z);
            from = std::max(from, a), to = std::min(to, z);
        } else if (py < y0 || py > y1) {
            continue;
        }
        if (from <= to) first = std::min(first, from);
    }
    return std::max(0, int(std::ceil(first)) - 2);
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

    // With the boxes, the probes of a straight stretch known to meet nothing are not made.
    int clear = boxes ? clearSteps(*boxes, p, d, radiusBall, numStep) : 0;
    int along = 0;
    for (int i = 0; i < numStep; ++i) {
        p += d;
        r.lastProbe = p;
        if (++along <= clear) continue;
        Collider2D* hit = probe(p, radiusBall, mask, boxes);
        if (!hit) continue;
        const GameObject* o = hit->gameObject();
        if (o->compareTag(Tag::Border)) {
            ++r.bends;
            if (r.bends > 2) return r;
            r.points[size_t(r.bends)] = p;
            if (r.bends == 2) r.end = End::SecondWall;
            d.x = -d.x;
            clear = boxes ? clearSteps(*boxes, p, d, radiusBall, numStep) : 0;
            along = 0;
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
