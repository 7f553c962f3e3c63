#include "shooter/GuideWalk.h"

#include <algorithm>
#include <climits>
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
Collider2D* probe(Vec2 p, float radius, LayerMask mask, const PhysicsWorld::QueryBoxes* boxes, bool& askedWorld) {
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
    askedWorld = true;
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

// The steps of one straight stretch, p + d, p + 2d, ..., p + limit * d,
// whose probe may meet a collider of `boxes`: a few runs of step numbers,
// sorted and apart. Every step outside them is sure to meet nothing, so the
// walk probes only these. Each shape is grown by a margin far wider than the
// rounding of the walk's running sum (and than the shape test's tolerance),
// so a run errs only on the long side. Sensors are left out: a probe lets
// them through. The runs end at the first step sure to meet a bubble or a
// wall, where the stretch ends at the latest.
struct Run {
    int from, to;
    bool ends;  // from a bubble or a wall (else another collider: it only marks the walk touched)
};

bool endsStretch(const Collider2D* c) {
    const GameObject* o = c->gameObject();
    return o->compareTag(Tag::Bubble) || o->compareTag(Tag::Border);
}

// The steps t (real) where p + t d lies within [lo, hi] on both axes.
bool slab(double px, double py, double dx, double dy, double x0, double y0, double x1, double y1, double& from, double& to) {
    from = -1e30, to = 1e30;
    return clipToSlab(px, dx, x0, x1, from, to) && clipToSlab(py, dy, y0, y1, from, to);
}

const std::vector<Run>& runsAlong(const PhysicsWorld::QueryBoxes& boxes, Vec2 p, Vec2 d, float radius, int limit) {
    static std::vector<Run> runs;
    runs.clear();
    constexpr double kMargin = 0.01;  // Box2D units
    const double s = kPhysicsScale;
    const double r = double(radius) * s;
    const double px = double(p.x) * s, py = double(p.y) * s, dx = double(d.x) * s, dy = double(d.y) * s;
    const double dd = dx * dx + dy * dy;
    double sure = double(limit) + 1;  // the first step sure to end the stretch
    const auto add = [&](double from, double to, bool ends) {
        from = std::max(1.0, std::ceil(from));
        to = std::min({double(limit), std::floor(to), sure});
        if (from <= to) runs.push_back({int(from), int(to), ends});
    };
    const double g = r + kMargin;
    const bool moveX = std::abs(dx) > 1e-12, moveY = std::abs(dy) > 1e-12;
    const double ix = moveX ? 1.0 / dx : 0.0, iy = moveY ? 1.0 / dy : 0.0;
    // A shape whose grown box the stretch enters at steps [from, to]: the run it may meet.
    const auto consider = [&](size_t i, double from, double to) {
        const Collider2D* c = boxes.colliders[i];
        if (c->isTrigger()) return;
        const bool ends = endsStretch(c);
        if (const auto& circle = boxes.circles[i]; circle[2] >= 0.0f && dd > 0) {
            // |p + t d - centre| within the reach, by the roots of a quadratic in t.
            const double ox = px - double(circle[0]), oy = py - double(circle[1]);
            const double reach = double(circle[2]) + r;
            const double half = (ox * dx + oy * dy) / dd, rest = (ox * ox + oy * oy) / dd;
            const double wide = half * half - rest + (reach + kMargin) * (reach + kMargin) / dd;
            if (wide < 0) return;
            from = std::max(from, -half - std::sqrt(wide)), to = std::min(to, -half + std::sqrt(wide));
            const double narrow = reach > kMargin ? half * half - rest + (reach - kMargin) * (reach - kMargin) / dd : -1;
            if (narrow >= 0 && ends) {
                const double k = std::max(1.0, std::ceil(-half - std::sqrt(narrow)));
                if (k <= -half + std::sqrt(narrow)) sure = std::min(sure, k);
            }
        } else if (const auto& rect = boxes.rects[i]; rect[4] >= 0.0f && ends) {
            // Sure: beside the core rectangle within the reach, along either axis.
            const double reach = double(rect[4]) + r;
            if (reach > kMargin) {
                const double n = reach - kMargin;
                double a, z;
                for (int side = 0; side < 2; ++side) {
                    const bool ok = side == 0 ? slab(px, py, dx, dy, rect[0] - n, rect[1] + kMargin, rect[2] + n, rect[3] - kMargin, a, z)
                                              : slab(px, py, dx, dy, rect[0] + kMargin, rect[1] - n, rect[2] - kMargin, rect[3] + n, a, z);
                    if (!ok) continue;
                    const double k = std::max(1.0, std::ceil(a));
                    if (k <= z) sure = std::min(sure, k);
                }
            }
        }
        add(from, to, ends);
    };
    if (moveX && dy > 1e-12) {
        // Going up and aslant, as nearly every stretch of a sweep: the loop below with
        // the signs known. Each bound is the same sum as there: b - g is b + (-g), and
        // on a falling x the two ends of the x range come from the other sides.
        const int xa = ix > 0 ? 0 : 2, xz = ix > 0 ? 2 : 0;
        const double ga = ix > 0 ? -g : g, gz = -ga;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& b = boxes[i];
            const double cap = std::min(double(limit), sure);
            const double ay = (double(b[1]) - g - py) * iy;
            if (ay >= cap) break;
            const double zy = (double(b[3]) + g - py) * iy;
            const double ax = (double(b[xa]) + ga - px) * ix, zx = (double(b[xz]) + gz - px) * ix;
            const double from = std::max(std::max(1.0, ay), ax), to = std::min(std::min(cap, zy), zx);
            if (from > to) continue;
            consider(i, from, to);
        }
    } else {
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto& b = boxes[i];
            // First the shape's box (skin included) grown by the probe's radius: most are
            // left there. Going up, the boxes (lowest first) are met no sooner than the one before.
            double from = 1, to = std::min(double(limit), sure);
            if (moveY) {
                double a = (double(b[1]) - g - py) * iy, z = (double(b[3]) + g - py) * iy;
                if (dy > 0 && a >= to) break;
                if (a > z) std::swap(a, z);
                from = std::max(from, a), to = std::min(to, z);
            } else if (py < b[1] - g || py > b[3] + g) {
                continue;
            }
            if (moveX) {
                double a = (double(b[0]) - g - px) * ix, z = (double(b[2]) + g - px) * ix;
                if (a > z) std::swap(a, z);
                from = std::max(from, a), to = std::min(to, z);
            } else if (px < b[0] - g || px > b[2] + g) {
                continue;
            }
            if (from > to) continue;
            consider(i, from, to);
        }
    }
    // Sorted (the ending ones first), joined where they meet, and cut at the sure end.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ends != b.ends ? a.ends : a.from < b.from; });
    size_t out = 0;
    for (const Run& run : runs) {
        if (run.from > sure) continue;
        const Run cut{run.from, std::min(run.to, int(sure)), run.ends};
        if (out > 0 && runs[out - 1].ends == cut.ends && cut.from <= runs[out - 1].to + 1)
            runs[out - 1].to = std::max(runs[out - 1].to, cut.to);
        else
            runs[out++] = cut;
    }
    runs.resize(out);
    return runs;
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
    return Carry(r, start, u * radiusBall, 0, radiusBall, numStep, mask, boxes);
}

GuideWalk::Result GuideWalk::Resume(const Result& ended, float radiusBall, int numStep, LayerMask mask,
                                    const PhysicsWorld::QueryBoxes* boxes) {
    // Every point the last step set is set again on the way from there (the walk
    // went on no further before): the result is as if the walk had never met it.
    Result r = ended;
    r.end = End::Steps;
    r.bubble = nullptr;
    return Carry(r, ended.beforeLast, ended.step, ended.lastStep, radiusBall, numStep, mask, boxes);
}

GuideWalk::Result GuideWalk::Carry(Result r, Vec2 p, Vec2 d, int first, float radiusBall, int numStep, LayerMask mask,
                                   const PhysicsWorld::QueryBoxes* boxes) {
    const Vec2 start = r.points[0];

    // With the boxes, only the steps of a straight stretch that may meet something are probed.
    // A step in none of the stretch's runs meets nothing; one only in another
    // collider's runs can but mark the walk touched, which it may be already.
    const std::vector<Run>* runs = nullptr;  // the stretch's (kept by runsAlong until it is asked again)
    size_t endRun = 0, otherRun = 0, firstOther = 0;
    int next = 0;  // the next step of the stretch to probe
    const auto nextAfter = [&](int step) {
        int n = INT_MAX;
        while (endRun < firstOther && (*runs)[endRun].to <= step) ++endRun;
        if (endRun < firstOther) n = std::max(step + 1, (*runs)[endRun].from);
        if (!r.touched) {
            while (otherRun < runs->size() && (*runs)[otherRun].to <= step) ++otherRun;
            if (otherRun < runs->size()) n = std::min(n, std::max(step + 1, (*runs)[otherRun].from));
        }
        return n;
    };
    const auto plan = [&](int left) {
        if (!boxes) return;
        runs = &runsAlong(*boxes, p, d, radiusBall, left);
        firstOther = 0;
        while (firstOther < runs->size() && (*runs)[firstOther].ends) ++firstOther;
        endRun = 0, otherRun = firstOther;
        next = nextAfter(0);
    };
    // The steps are planned from where the walk stands: a plan from anywhere on the
    // stretch probes every step that may meet something.
    plan(numStep - first);
    int along = 0;
    for (int i = first; i < numStep; ++i) {
        if (runs && along + 1 < next) {
            // The steps before the next probe: the same additions one by one, in
            // registers (p itself is shared with the planning above).
            const int skip = std::min(next - 1 - along, numStep - i);
            Vec2 q = p;
            const Vec2 step = d;
            for (int k = 0; k < skip; ++k) q += step;
            p = q;
            r.lastProbe = p;
            along += skip;
            i += skip;
            if (i >= numStep) break;
        }
        r.beforeLast = p;
        r.lastStep = i;
        r.step = d;
        p += d;
        r.lastProbe = p;
        ++along;
        Collider2D* hit = probe(p, radiusBall, mask, boxes, r.askedWorld);
        if (!hit) {
            if (runs) next = nextAfter(along);
            continue;
        }
        const GameObject* o = hit->gameObject();
        if (o->compareTag(Tag::Border)) {
            ++r.bends;
            if (r.bends > 2) return r;
            r.points[size_t(r.bends)] = p;
            r.bendAt[size_t(r.bends - 1)] = p;
            if (r.bends == 2) r.end = End::SecondWall;
            d.x = -d.x;
            plan(numStep - 1 - i);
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
        if (runs) next = nextAfter(along);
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
