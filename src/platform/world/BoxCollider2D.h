#pragma once
// A rectangle collision shape, for walls, ceilings and catch areas.
#include "platform/world/Collider2D.h"

namespace hp {

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 s);  // full width and height, local units

protected:
    std::unique_ptr<b2Shape> makeShape(Vec2 scale) const override;

private:
    Vec2 size_;
};

}  // namespace hp
