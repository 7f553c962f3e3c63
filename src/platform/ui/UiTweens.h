#pragma once
// Tweens of interface values (the transform helpers of Tweens.h cover scale
// and rotation): a graphic's alpha and colour, a picture's fill amount, a rect
// transform's anchored position and size, a canvas group's alpha. Each tween
// takes the object it animates as its target, so it dies with that object.
#include "platform/Math.h"
#include "platform/Tween.h"

namespace hp {

class Graphic;
class Image;
class RectTransform;
class CanvasGroup;

class UiTweens {
public:
    static Tween fade(Graphic* g, float alpha, float duration);
    static Tween color(Graphic* g, Color to, float duration);
    static Tween fill(Image* img, float amount, float duration);
    static Tween anchorMove(RectTransform* rt, Vec2 to, float duration);
    static Tween anchorMoveY(RectTransform* rt, float y, float duration);
    static Tween size(RectTransform* rt, Vec2 sizeDelta, float duration);
    static Tween fade(CanvasGroup* g, float alpha, float duration);
};

}  // namespace hp
