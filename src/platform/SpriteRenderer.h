#pragma once
// Draws a texture as a sprite centred on (by default) its object's position,
// turned and scaled with the object's transform.
//
// The size in world units comes from the texture's pixel size divided by
// `pixelsPerUnit`, unless an explicit `size` is set. The colour multiplies the
// texture (alpha included). `pivot` is the point of the sprite, from (0, 0) at
// bottom-left to (1, 1) at top-right, placed on the object's position.
#include <memory>

#include "platform/Drawable.h"

namespace hp {

class Texture;

class SpriteRenderer : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Texture> tex) : texture_(std::move(tex)) {}

    const std::shared_ptr<Texture>& sprite() const { return texture_; }
    void setSprite(std::shared_ptr<Texture> tex) { texture_ = std::move(tex); }

    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = 100.0f;
    Vec2 pivot{0.5f, 0.5f};
    // Texture coordinates of the part of the picture shown ((0,0) top-left, (1,1) bottom-right).
    Vec2 uvMin{0, 0}, uvMax{1, 1};

    // Explicit size in world units; {0, 0} means "from the texture".
    void setSize(Vec2 s) { size_ = s; }
    // The local (unscaled) size in world units.
    Vec2 size() const;
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    void draw(Renderer& r, const Camera& cam) override;
    Rect worldBounds() const override;

private:
    void corners(Vec2 out[4]) const;
    std::shared_ptr<Texture> texture_;
    Vec2 size_{0, 0};
};

}  // namespace hp
