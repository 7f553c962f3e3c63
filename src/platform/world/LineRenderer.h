#pragma once
// Draws a strip through a few points: the cannon's dotted guide line.
//
// The texture is repeated along the strip: its u coordinate is the distance
// along the line times `textureScale.x`, plus `textureOffset.x` (so a scale of
// 1 / width keeps square dots). Moving the offset scrolls the pattern; with
// `scrollSpeed` set the line does it by itself (offset units per second). The
// colour and width may change from start to end. Points are in world space,
// or in the object's local space with `useWorldSpace` off.
#include <memory>
#include <vector>

#include "platform/Drawable.h"

namespace hp {

class Texture;

class LineRenderer : public Drawable {
public:
    LineRenderer();

    void setPositionCount(int n);
    int positionCount() const { return int(points_.size()); }
    void setPosition(int index, Vec2 p);
    Vec2 getPosition(int index) const;
    void setPositions(std::vector<Vec2> pts) { points_ = std::move(pts); }
    const std::vector<Vec2>& positions() const { return points_; }

    float startWidth = 0.04f;
    float endWidth = 0.04f;
    void setWidth(float w) { startWidth = endWidth = w; }
    Color startColor = Color::white();
    Color endColor = Color::white();
    void setColor(Color c) { startColor = endColor = c; }
    bool useWorldSpace = true;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    Vec2 scrollSpeed{0, 0};

    // Total length of the line in world units.
    float length() const;

    void update(float dt) override;
    void draw(Renderer& r, const Camera& cam) override;
    Rect worldBounds() const override;

    // The triangles the line is drawn with (for tests and custom drawing).
    struct Mesh {
        std::vector<Vec2> positions;
        std::vector<Vec2> uvs;
        std::vector<Color> colors;
        std::vector<int> indices;
    };
    Mesh buildMesh() const;

private:
    std::vector<Vec2> worldPoints() const;
    std::vector<Vec2> points_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace hp
