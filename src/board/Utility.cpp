#include "board/Utility.h"

#include <cmath>

namespace hp {

float Utility::GetAngleBetweenPos(Vec2 pos1, Vec2 pos2) {
    constexpr double kDegPerRad = 57.29578;
    const double dx = static_cast<double>(pos2.x) - pos1.x;
    const double dy = static_cast<double>(pos2.y) - pos1.y;
    if (dx == 0.0 && dy == 0.0) return 0.0f;  // no direction at all: straight up rather than NaN
    if (dy > 0.0) return static_cast<float>(-std::atan(dx / dy) * kDegPerRad);
    // Level points: dx / dy is an infinity of the sign of dx, which gives ±270
    // (written out so that a negative zero in dy cannot flip it).
    if (dy == 0.0) return dx > 0.0 ? -270.0f : 270.0f;
    const double a = -std::atan(dx / dy) * kDegPerRad;
    return static_cast<float>(dx > 0.0 ? a - 180.0 : a + 180.0);
}

}  // namespace hp
