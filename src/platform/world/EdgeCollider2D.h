#pragma once
// A chain of line segments through local points, solid from both sides: a
// cheap wall or floor.
#include <vector>

#include "platform/world/Collider2D.h"

namespace hp {

class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& points() const { return points_; }
    // At least two points; fewer makes no shape.
    void setPoints(std::vector<Vec2> pts);

protected:
    std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace hp
