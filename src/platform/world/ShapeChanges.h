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
    };

    // The records of `boxes`; `extra` gives each collider's own word.
    static Look look(const PhysicsWorld::QueryBoxes& boxes, const std::function<uint32_t(const Collider2D&)>& extra);
    // The boxes of the records in one look and not in the other, and the box around them all.
    struct Changes {
        std::vector<Box> boxes;
        Box bounds{0, 0, 0, 0};
    };
    static Changes between(const Look& before, const Look& after);
    // Whether the path through `points` (world units) comes within `reach`
    // (Box2D units, on either axis) of one of the boxes.
    static bool pathMeets(std::span<const Vec2> points, const Changes& changes, double reach);
};

}  // namespace hp
