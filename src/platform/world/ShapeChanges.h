#pragma once
// What came or went among the shapes of a PhysicsWorld::QueryBoxes between two
// looks, for answers kept from the first look. A query against the shapes (a
// probe walking a path, a sweep of aim lines) meets only shapes within its reach
// of the path it took; when no shape that came or went lies within that reach,
// it would answer as before.
//
// A record holds everything the shape tests read of one shape (its box, circle
// or rectangle, fixture, child, collider and body placement) and one word of the
// caller's for what else its answers read of the collider (a tag, whether a
// probe stops there). Two records are one shape only when every word is equal.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/world/PhysicsWorld.h"

namespace hp {

class Collider2D;

class ShapeChanges {
public:
    using Record = std::array<uint32_t, 22>;  // the box's four bounds (float bits) come first
    using Box = std::array<float, 4>;         // lower x, lower y, upper x, upper y (Box2D units)
    // The records of one look, in the list's order, and the hash of each (equal records,
    // equal hashes). No two records of one look are equal: each has its own fixture and child.
    struct Look {
        std::vector<Record> records;
        std::vector<uint64_t> hashes;
        std::vector<const Collider2D*> colliders;  // each record's collider (compared, never followed)
    };

    // The records of `boxes`; `extra` gives each collider's own word.
    static Look look(const PhysicsWorld::QueryBoxes& boxes, const std::function<uint32_t(const Collider2D&)>& extra);
    // One record in one look and not in the other: a shape that came (or came to
    // where it is now), or one that went (or went away from where it was).
    struct Change {
        bool gone = false;  // in the first look only
        const Collider2D* collider = nullptr;
        uint32_t extra = 0;  // the caller's word
    };
    // The boxes of the records in one look and not in the other (with what each was),
    // and the box around them all.
    struct Changes {
        std::vector<Box> boxes;
        Box bounds{0, 0, 0, 0};
        std::vector<Change> what;  // one per box
    };
    static Changes between(const Look& before, const Look& after);
    // The changes `keep` accepts, with their bounds.
    static Changes only(const Changes& changes, const std::function<bool(const Change&)>& keep);
    // Whether the path through `points` (world units) comes within `reach`
    // (Box2D units, on either axis) of one of the boxes.
    static bool pathMeets(std::span<const Vec2> points, const Changes& changes, double reach);
};

}  // namespace hp
