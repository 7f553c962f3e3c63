#pragma once
// The base of every component that draws in the world (sprites, lines, particles).
//
// Each frame the engine gathers the drawables that are enabled and active,
// drops those whose `worldBounds()` lies outside the camera's view, sorts the
// rest by sorting layer order, then order in layer, then world depth (larger
// z first), then scene order (hierarchy order, parents before children), and
// calls `draw` with the renderer's view set to the camera's world-to-screen
// map, so that `draw` works in world units.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class Renderer;
class Camera;

class Drawable : public Component {
public:
    Drawable();
    ~Drawable() override;

    const std::string& sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(std::string name);
    int sortingLayerOrder() const { return layerOrder_; }
    int orderInLayer = 0;

    virtual void draw(Renderer& r, const Camera& cam) = 0;
    // World rectangle covered, for culling; an empty rectangle (w or h <= 0) is never culled.
    virtual Rect worldBounds() const { return {}; }

    // Every live drawable (the engine's drawing pass reads it).
    static const std::vector<Drawable*>& all();

private:
    std::string sortingLayer_ = "Default";
    int layerOrder_ = 0;
};

}  // namespace hp
