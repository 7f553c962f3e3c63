#pragma once
// A rectangle of an interface layout written as plain values, so a screen can
// keep all its places and sizes in one table of constants (see README.md):
// anchors (min and max, fractions of the parent), pivot, anchored position and
// size delta, as RectTransform takes them.
#include "platform/Math.h"

namespace hp {

namespace Anchor {
constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
}  // namespace Anchor

struct RectSpec {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};   // anchored position
    Vec2 sizeDelta{100, 100};

    // A box of fixed `size` whose anchor and pivot are the same point of the parent
    // (Anchor::TopLeft, ...), moved by `offset` from it.
    static constexpr RectSpec at(Vec2 anchor, Vec2 offset, Vec2 size) {
        return {anchor, anchor, anchor, offset, size};
    }
    // Stretched over the parent minus insets (left, bottom, right, top).
    static constexpr RectSpec stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {(left - right) * 0.5f, (bottom - top) * 0.5f}, {-(left + right), -(bottom + top)}};
    }
    // Stretched across the parent's width at a fixed height, anchored at the
    // vertical fraction `y` (0 bottom, 1 top) with the pivot there too.
    static constexpr RectSpec row(float y, float offsetY, float height, float insetX = 0) {
        return {{0, y}, {1, y}, {0.5f, y}, {0, offsetY}, {-2 * insetX, height}};
    }
    constexpr RectSpec moved(Vec2 by) const { return {anchorMin, anchorMax, pivot, position + by, sizeDelta}; }
    constexpr RectSpec sized(Vec2 s) const { return {anchorMin, anchorMax, pivot, position, s}; }
};

}  // namespace hp
