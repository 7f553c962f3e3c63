#pragma once
// The orthographic view of the world, placed by its object's transform.
//
// The camera shows a world rectangle centred on its world position,
// 2 x `orthographicSize` world units high and as wide as the design aspect
// (720 / 1280) makes it. Screen coordinates are design pixels (origin
// bottom-left, y up). The camera's rotation and scale are ignored.
#include "platform/Affine2.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class Camera : public Component {
public:
    float orthographicSize = 6.4f;
    Color backgroundColor = Color::rgb8(24, 28, 40);

    // The first enabled camera made (the one the world is drawn through), or null.
    static Camera* main();

    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
    // The world-to-design-pixel map.
    Affine2 worldToScreenMatrix() const;
    // The world rectangle in view.
    Rect viewRect() const;
    // Design pixels per world unit.
    float pixelsPerUnit() const;

    void onEnable() override;
    void onDisable() override;
    ~Camera() override;
};

}  // namespace hp
