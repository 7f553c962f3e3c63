#pragma once
// The base of every interface component that draws (pictures, texts): a tint
// colour with alpha, a grey look, and whether the pointer can hit it.
//
// A graphic with `raycastTarget` on is what the pointer hits: it makes its
// object appear in the canvas's list of objects under a pointer and blocks the
// touch from reaching objects behind it (and the world behind the canvas),
// even when fully transparent. The canvas draws graphics in hierarchy order:
// parents before children, earlier siblings first (behind later ones).
#include "platform/Component.h"
#include "platform/Math.h"

namespace hp {

class Renderer;
class RectTransform;

struct UiDrawContext {
    Renderer* renderer = nullptr;
    float alpha = 1;        // product of the canvas groups above
    float pixelScale = 1;   // design pixels per canvas unit (the canvas scale)
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void setColor(Color c) { color = c; }
    void setAlpha(float a) { color.a = a; }
    float alpha() const { return color.a; }

    // 0: own colours, 1: fully desaturated (the "grey material"); values between blend.
    float greyAmount = 0;
    void setGrey(bool on) { greyAmount = on ? 1.0f : 0.0f; }
    bool grey() const { return greyAmount > 0.5f; }

    RectTransform* rectTransform() const;

    virtual void drawGraphic(const UiDrawContext& ctx) = 0;
    // Whether the point (in the object's own frame) hits this graphic.
    virtual bool hitTest(Vec2 local) const;

    void awake() override;

    // `c` as it looks with the grey amount and an extra alpha factor.
    Color shade(Color c, float alphaFactor) const;
};

}  // namespace hp
