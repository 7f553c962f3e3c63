/*
 * Builds a button from a transparent touch image with two pictures under it, and animates the
 * upper picture between a rest and a pressed look. create hooks the inherited finger events to
 * OnFingerDown and OnFingerUp. The down handler records the face's height and scale and starts
 * three tweens towards the pressed look; the up handler tweens back to the recorded values. Both
 * kill the running tweens first, so two of them never pull at the same property.
 */
#include "ui/UIButtonSimple.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

namespace hp {

UIButtonSimple* UIButtonSimple::create(GameObject* parent, const std::string& name, const RectSpec& spec,
                                       const std::string& label, const GameButtonStyle& style) {
    // The touch area: transparent, but it takes the pointer.
    Image* hit = UiFactory::image(parent, name, spec, Color::clear());
    GameObject* obj = hit->gameObject();
    const Image::Shape shape = style.round ? Image::Shape::Ellipse : Image::Shape::RoundedRect;

    // Base and face are inset by shadowDepth on opposite edges: they have the same size, and the
    // base shows as a strip below the face. Both are taken out of ray casts, which leaves the
    // touch to the parent image.
    Image* base = UiFactory::image(obj, "Base", RectSpec::stretch(0, 0, 0, style.shadowDepth), style.shadow, shape);
    base->cornerRadius = style.cornerRadius;
    base->raycastTarget = false;
    Image* face = UiFactory::image(obj, "Face", RectSpec::stretch(0, style.shadowDepth, 0, 0), style.face, shape);
    face->cornerRadius = style.cornerRadius;
    face->useGradient = true;
    face->gradientTop = style.faceTop;
    face->borderWidth = style.borderWidth;
    face->borderColor = style.border;
    face->raycastTarget = false;
    Text* t = UiFactory::text(face->gameObject(), "Label", RectSpec::stretch(10, 4, 10, 4), label, style.fontSize,
                              style.textColor);
    t->bold = true;
    // A fully transparent outline colour also sets the width to 0.
    t->outlineWidth = style.textOutline.a > 0 ? 3.0f : 0.0f;
    t->outlineColor = style.textOutline;
    t->shadowOffset = {0, -3};
    t->shadowColor = {0, 0, 0, 0.25f};

    Button* b = obj->addComponent<Button>();
    b->pressedScale = 1;            // the face does the press look
    b->pressedTint = Color::white();
    b->greyWhenDisabled = true;

    UIButtonSimple* s = obj->addComponent<UIButtonSimple>();
    s->button = b;
    s->avatar = face;
    s->base = base;
    s->label = t;
    s->avatarColor_ = style.face;
    s->restY_ = face->rectTransform()->anchoredPosition().y;
    s->pressedY = s->restY_ - PopupLayout::pressDepth;
    s->spriteNormal = face->sprite;
    s->onFingerDown.addListener([s] { s->OnFingerDown(); });
    s->onFingerUp.addListener([s] { s->OnFingerUp(); });
    return s;
}

void UIButtonSimple::setLabel(const std::string& text) {
    if (label) label->setText(text);
}

// Applies the layout before reading the bounds, so the result does not rest on a layout pass
// having run since the last change.
Vec2 UIButtonSimple::screenCenter() const {
    auto* rt = gameObject()->getComponent<RectTransform>();
    rt->applyLayoutUpwards();
    return rt->screenBounds().center();
}

void UIButtonSimple::OnFingerDown() {
    using L = PopupLayout;
    if (!avatar) return;
    colorTween_.kill();
    moveTween_.kill();
    scaleTween_.kill();
    RectTransform* rt = avatar->rectTransform();
    // Only the first down of a press records these values. A second down without an up between
    // would otherwise take the lowered, shrunken face as the place to return to.
    if (!pressed_) {
        restY_ = rt->anchoredPosition().y;
        originalScale = avatar->transform()->localScale().x;
    }
    pressed_ = true;
    pressedY = restY_ - L::pressDepth;
    if (spritePressed) avatar->sprite = spritePressed;
    // Alpha is kept and only the colour channels are scaled: at a factor of 0.8, a red of 0.5
    // becomes 0.4.
    const Color dark{avatarColor_.r * L::pressDarken, avatarColor_.g * L::pressDarken, avatarColor_.b * L::pressDarken,
                     avatarColor_.a};
    colorTween_ = UiTweens::color(avatar, dark, L::pressSeconds).setEase(Ease::Linear);
    moveTween_ = UiTweens::anchorMoveY(rt, pressedY, L::pressSeconds).setEase(Ease::Linear);
    scaleTween_ =
        Tweens::scale(avatar->transform(), originalScale * L::pressScale, L::pressSeconds).setEase(Ease::Linear);
}

void UIButtonSimple::OnFingerUp() {
    using L = PopupLayout;
    // An up without a recorded down is dropped, as there is no press to undo.
    if (!avatar || !pressed_) return;
    pressed_ = false;
    if (spritePressed) avatar->sprite = spriteNormal;
    colorTween_.kill();
    moveTween_.kill();
    scaleTween_.kill();
    // Returns to the colour given by the style in create, so a colour written straight to the face
    // does not outlast the next release.
    colorTween_ = UiTweens::color(avatar, avatarColor_, L::pressSeconds).setEase(Ease::Linear);
    moveTween_ = UiTweens::anchorMoveY(avatar->rectTransform(), restY_, L::pressSeconds).setEase(Ease::Linear);
    scaleTween_ = Tweens::scale(avatar->transform(), originalScale, L::pressSeconds).setEase(Ease::Linear);
}

}  // namespace hp
