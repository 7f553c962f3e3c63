#pragma once
// Triangles of an interface picture in its own frame, built from a shape's
// outline as a fan and cut down to the visible part of a fill (a bar filling
// from one side, or a clock-hand sweep of up to 360 degrees).
#include <vector>

#include "platform/Math.h"

namespace hp {

class UiMesh {
public:
    // Keep the points p with dot(normal, p) >= offset.
    struct HalfPlane {
        Vec2 normal;
        float offset;
    };
    // A convex region: the intersection of its half-planes (none: everything).
    using Region = std::vector<HalfPlane>;

    // Outlines of the shapes, counter-clockwise, fitted to `r`.
    static std::vector<Vec2> rectOutline(const Rect& r);
    static std::vector<Vec2> roundedRectOutline(const Rect& r, float radius);
    static std::vector<Vec2> ellipseOutline(const Rect& r, int segments = 48);
    static std::vector<Vec2> starOutline(const Rect& r, int points = 5, float innerRatio = 0.48f);
    // Each outline point moved `by` towards the centre (an inset copy for borders).
    static std::vector<Vec2> shrink(const std::vector<Vec2>& outline, Vec2 centre, const Rect& r, float by);

    // The visible part of a bar filling `amount` of `r` along x or y, from the
    // low side (fromLow) or the high side.
    static std::vector<Region> linearFill(const Rect& r, bool horizontal, bool fromLow, float amount);
    // The sector of a sweep that starts at `startDegrees` (counter-clockwise from
    // +x: 90 = top) and turns `amount` x 360 degrees, clockwise or not.
    static std::vector<Region> radialFill(Vec2 centre, float startDegrees, bool clockwise, float amount);

    void clear() { points_.clear(); }
    // The fan from `centre` over `outline`, clipped to the union of `regions`
    // (an empty list draws the whole fan).
    void addFan(Vec2 centre, const std::vector<Vec2>& outline, const std::vector<Region>& regions);
    // Triangle corners, three per triangle.
    const std::vector<Vec2>& points() const { return points_; }
    size_t triangleCount() const { return points_.size() / 3; }

private:
    void addClipped(Vec2 a, Vec2 b, Vec2 c, const Region& region);
    std::vector<Vec2> points_;
};

}  // namespace hp
