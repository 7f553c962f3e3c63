#pragma once
// A label of the interface drawn with the shipped DejaVu Sans font: UTF-8 text
// with line breaks ("\n") and optional word wrap inside its rectangle, a size in
// canvas units, regular or bold, colour, one of nine alignments, and an
// optional outline and drop shadow.
//
// Glyphs come from the shared GlyphCache for the size on screen (the font size
// times the canvas scale). An upright text is drawn as one picture of its own:
// the shadow, the outline (eight offset copies) and the glyphs composited once
// into it and re-made only when the text, its layout, colours or place on the
// pixel grid change; a fade is applied to the copy, a scale tween stretches it.
// Turned texts draw their glyph passes directly. Texts do not block the pointer
// unless `raycastTarget` is set (unlike pictures).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/ui/Graphic.h"

namespace hp {

class GlyphCache;
class Texture;

class Text : public Graphic {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Text();

    const std::string& text() const { return text_; }
    void setText(std::string t);

    float fontSize = 36;
    bool bold = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;
    float lineSpacing = 1.0f;
    float outlineWidth = 0;  // canvas units; 0: none
    Color outlineColor = Color::black();
    Vec2 shadowOffset{0, 0};  // canvas units; (0, 0): none
    Color shadowColor{0, 0, 0, 0.5f};

    void setAlignment(HAlign h, VAlign v) { hAlign = h; vAlign = v; }

    // The size the text needs in canvas units (widest line, all lines), for the
    // current wrap width.
    float preferredWidth();
    float preferredHeight();
    // Lines after wrapping, as laid out for the last draw or measure.
    int lineCount();

    void drawGraphic(const UiDrawContext& ctx) override;

    // Composited text pictures made over the run (re-made pictures of the same size reuse theirs).
    static int picturesMade();

private:
    struct Quad {
        Rect local;       // canvas units in the object's frame
        float u0, v0, u1, v1;
        int page;
    };
    // Lines and sizes (glyph advances only); buildQuads() then places the glyphs for drawing.
    void layout(float pixelScale);
    void buildQuads();
    // The current layout was made from these inputs.
    bool laidOutFor(float pixelScale, const Rect& r) const;
    // Width, height and lines for the current inputs: from the layout when it is current, else from the
    // sizes measured before for the same text, size, face and wrap (a fit tries the same sizes at every level
    // start), else a layout.
    void measure(float pixelScale);
    struct Pass {
        Vec2 offset;
        Color color;
    };
    // The shadow, outline and glyph passes in drawing order (alpha factor applied).
    int passes(Pass out[10], float alphaFactor) const;
    // Draws the text as a copy of its composited picture; false to draw the passes directly.
    bool drawBaked(const UiDrawContext& ctx, GlyphCache* cache, const Affine2& m);
    float lastScale() const { return scale_ > 0 ? scale_ : 1.0f; }

    std::string text_;
    // What the current layout was made from.
    std::string laidText_;
    float laidSize_ = -1, laidScale_ = -1, laidWidth_ = -1, laidHeight_ = -1, laidSpacing_ = -1;
    bool laidBold_ = false, laidWrap_ = false;
    HAlign laidH_ = HAlign::Center;
    VAlign laidV_ = VAlign::Middle;
    Rect laidRect_{};
    std::vector<Quad> quads_;
    struct LaidLine {
        std::vector<char32_t> cps;
        float x, top;  // the line's left edge and top, canvas units
    };
    std::vector<LaidLine> laidLines_;  // the layout's lines, until buildQuads() places their glyphs
    int laidPixels_ = 0;                // the face's pixel size they were measured at
    bool quadsBuilt_ = true;
    int lines_ = 0;
    float width_ = 0, height_ = 0;
    float scale_ = 0;
    std::vector<Vertex> vertices_;
    // The composited picture and what it was made from.
    struct GlyphRect {
        int x0, y0, w, h;  // pixels in the picture's frame (before the bounds shift)
        int gx, gy, page, pass;
    };
    std::vector<GlyphRect> rects_;
    std::shared_ptr<Texture> baked_;
    uint64_t bakedKey_ = 0;
};

}  // namespace hp
