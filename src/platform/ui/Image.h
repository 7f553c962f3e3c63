#pragma once
// A picture of the interface: a texture (or plain colour) tinted by the
// graphic's colour, in a shape drawn by code (rectangle, rounded rectangle,
// ellipse, star), with an optional vertical gradient and border, a fill amount
// (a bar filling from one side, or a sweep of up to 360 degrees) and the grey
// look of Graphic.
#include <memory>
#include <vector>

#include "platform/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiMesh.h"

namespace hp {

class Texture;


class Image : public Graphic {
public:
    enum class Shape { Rect, RoundedRect, Ellipse, Star };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Where a fill starts: Horizontal uses Left / Right, Vertical Bottom / Top,
    // Radial360 any of the four (the sweep's starting direction from the centre).
    enum class FillOrigin { Left, Right, Bottom, Top };

    std::shared_ptr<Texture> sprite;   // null: plain colour
    Rect uvRect{0, 0, 1, 1};           // part of the texture, (0, 0) = top-left
    Shape shape = Shape::Rect;
    float cornerRadius = 16;           // RoundedRect
    bool useGradient = false;
    Color gradientTop = Color::white();  // the colour at the top edge; `color` is at the bottom
    float borderWidth = 0;             // 0: no border
    Color borderColor = Color::black();

    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;

    void setSprite(std::shared_ptr<Texture> t) { sprite = std::move(t); }
    void setFillAmount(float f) { fillAmount = clampf(f, 0, 1); }
    // Makes the rectangle the sprite's size in pixels.
    void setNativeSize();

    void drawGraphic(const UiDrawContext& ctx) override;

    // The triangles the picture draws now, in its own frame (tests, raycasts).
    const UiMesh& buildMesh();

    // A desaturated copy of `t`, made once per texture.
    static std::shared_ptr<Texture> greyCopy(const std::shared_ptr<Texture>& t);

private:
    // Draws a picture-less shape as a copy of its baked picture (PanelCache); false to draw it directly.
    bool drawBaked(const UiDrawContext& ctx, const Affine2& m, const Rect& r);
    // `inside` blended over `border` (pictures of one size) into a new picture.
    static std::shared_ptr<Texture> overBorder(const Texture& inside, const Texture& border);
    std::vector<UiMesh::Region> fillRegions(const Rect& r) const;
    // The part of `r` a whole or bar-filled rectangle shows; false for a sweep.
    bool filledRect(const Rect& r, Rect& part) const;
    std::vector<Vec2> outline(const Rect& r) const;

    UiMesh mesh_;
    UiMesh borderMesh_;
    std::vector<Vertex> vertices_;
};

}  // namespace hp
