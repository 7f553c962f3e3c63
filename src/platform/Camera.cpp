/*
 * Maps between world units and design pixels, and keeps a list of enabled cameras whose front is
 * the main one. The list follows the order of enabling, so a camera switched off and on again goes
 * to the back.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace hp {
namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> c;
    return c;
}
}  // namespace

Camera* Camera::main() { return enabledCameras().empty() ? nullptr : enabledCameras().front(); }

void Camera::onEnable() { enabledCameras().push_back(this); }

void Camera::onDisable() { std::erase(enabledCameras(), this); }

// Covers a camera destroyed while still listed; erasing an absent one does nothing.
Camera::~Camera() { std::erase(enabledCameras(), this); }

float Camera::pixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or flipping the view. With
    // size 6.4 the result is 1280 / 12.8 = 100.
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return float(Screen::kDesignHeight) / (2.0f * size);
}

Vec2 Camera::worldToScreen(Vec2 world) const { return worldToScreenMatrix().apply(world); }

Vec2 Camera::screenToWorld(Vec2 screen) const { return worldToScreenMatrix().inverse().apply(screen); }

Affine2 Camera::worldToScreenMatrix() const {
    float ppu = pixelsPerUnit();
    Vec2 c = transform() ? transform()->position() : Vec2{};
    // The camera's position lands on the screen's centre: at x = 1 and 100 pixels per unit, the
    // shift is 360 - 100 = 260, and world x 1 maps to 360.
    return {ppu, 0, 0, ppu, Screen::kDesignWidth * 0.5f - c.x * ppu, Screen::kDesignHeight * 0.5f - c.y * ppu};
}

Rect Camera::viewRect() const {
    float ppu = pixelsPerUnit();
    float w = Screen::kDesignWidth / ppu, h = Screen::kDesignHeight / ppu;
    Vec2 c = transform() ? transform()->position() : Vec2{};
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace hp
