#pragma once
// The walk behind a guide line: from the muzzle along an aim direction in
// fixed steps, probing a circle at each step; a side wall ("Border") mirrors
// the step's x (one bounce is drawn), a bubble ends the walk. The result is
// the three points of the line (start, bend, end) and what ended it. The
// guide line draws it every frame, and the autoplay bot calls it without
// drawing to sweep angles.
#include <array>

#include "platform/Math.h"
#include "platform/world/LayerMask.h"
#include "platform/world/PhysicsWorld.h"

namespace hp {

class Collider2D;

class GuideWalk {
public:
    enum class End {
        Bubble,      // met a bubble (at most one bounce before it)
        SecondWall,  // met a side wall a second time before any bubble
        Steps,       // ran out of steps
    };

    struct Result {
        std::array<Vec2, 3> points{};  // start, first bend (or middle), end
        int bends = 0;                 // wall contacts counted
        bool touched = false;          // met anything that is not a bubble
        End end = End::Steps;
        Collider2D* bubble = nullptr;  // the bubble met, when end is Bubble
        Vec2 lastProbe{};              // centre of the last probe circle
        Vec2 direction{};              // the unit direction the walk set out in
        // A probe asked the world's own query (no boxes, or two shapes of one kind met,
        // where the broad phase's order picks): the same shapes elsewhere in the broad
        // phase's tree may answer otherwise.
        bool askedWorld = false;
        std::array<Vec2, 2> bendAt{};  // where the first two walls turned it (as many as bends)
        // Where the walk stood before its last step, that step's number and length:
        // what Resume carries on from.
        Vec2 beforeLast{};
        int lastStep = 0;
        Vec2 step{};
    };

    // Walks from `muzzle` in the direction `angleDegrees` (counter-clockwise
    // from +x), starting `startPosOffset` out, with `numStep` steps of length
    // `radiusBall` against the colliders of `mask`.
    // With `boxes` (PhysicsWorld::queryBoxes of `mask`, taken from the same
    // unchanged world) probes that cannot meet anything skip the physics
    // query: the result is the same, many sweeps of one field are faster.
    static Result Walk(Vec2 muzzle, float angleDegrees, float startPosOffset, float radiusBall, int numStep,
                       LayerMask mask, const PhysicsWorld::QueryBoxes* boxes = nullptr);
    // The walk `ended` (a walk of the same settings that ended on a bubble and
    // never asked the world) walked again in a world where that bubble is gone
    // and nothing else changed within reach of its path. Every step before its last
    // met then what it meets now, so the walk is taken up at its last step: the
    // result is the one Walk gives in the changed world.
    static Result Resume(const Result& ended, float radiusBall, int numStep, LayerMask mask,
                         const PhysicsWorld::QueryBoxes* boxes);

private:
    // The walk from `p` on, with steps `d`, from step `first` of `numStep`.
    static Result Carry(Result r, Vec2 p, Vec2 d, int first, float radiusBall, int numStep, LayerMask mask,
                        const PhysicsWorld::QueryBoxes* boxes);
};

}  // namespace hp
