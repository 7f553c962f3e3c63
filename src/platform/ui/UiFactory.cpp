/*
 * Builds ready-made interface objects by stacking small steps. node() creates the game object with
 * its RectTransform, image() and text() add a component to such a node, and panel() is an image()
 * with rounded corners and a border. button(), fillBar() and scrollView() combine these, hanging
 * their inner objects under the one made first. Each function returns the component a caller is
 * likely to go on with, not the game object.
 */
#include "platform/ui/UiFactory.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace hp {

Canvas* UiFactory::canvas(const std::string& name, int sortOrder) {
    GameObject* o = GameObject::create(name);
    Canvas* c = o->addComponent<Canvas>();
    c->setSortOrder(sortOrder);
    return c;
}

RectTransform* UiFactory::node(GameObject* parent, const std::string& name, const RectSpec& spec) {
    // A null parent makes a root object.
    GameObject* o = GameObject::create(name, parent ? &parent->transform() : nullptr);
    return o->addComponent<RectTransform>(spec);
}

Image* UiFactory::image(GameObject* parent, const std::string& name, const RectSpec& spec, Color color,
                        Image::Shape shape) {
    RectTransform* rt = node(parent, name, spec);
    Image* img = rt->gameObject()->addComponent<Image>();
    img->color = color;
    img->shape = shape;
    return img;
}

Image* UiFactory::panel(GameObject* parent, const std::string& name, const RectSpec& spec, Color color,
                        float cornerRadius, float borderWidth, Color border) {
    Image* img = image(parent, name, spec, color, Image::Shape::RoundedRect);
    img->cornerRadius = cornerRadius;
    img->borderWidth = borderWidth;
    img->borderColor = border;
    return img;
}

Text* UiFactory::text(GameObject* parent, const std::string& name, const RectSpec& spec, const std::string& content,
                      float size, Color color, Text::HAlign h, Text::VAlign v) {
    RectTransform* rt = node(parent, name, spec);
    Text* t = rt->gameObject()->addComponent<Text>();
    t->setText(content);
    t->fontSize = size;
    t->color = color;
    t->setAlignment(h, v);
    return t;
}

Button* UiFactory::button(GameObject* parent, const std::string& name, const RectSpec& spec, const std::string& label,
                          const ButtonStyle& style) {
    Image* img = panel(parent, name, spec, style.color, style.cornerRadius, style.borderWidth, style.borderColor);
    img->useGradient = true;
    img->gradientTop = style.gradientTop;
    // The label is inset by 8 and 6 units through a stretch spec, so it follows the button when
    // that is resized.
    Text* t = text(img->gameObject(), "Label", RectSpec::stretch(8, 6, 8, 6), label, style.fontSize, style.textColor);
    t->bold = true;
    // Any outline alpha above 0 turns on a 2-unit outline; the default style's 0.35 does, while
    // alpha 0 gives width 0, which Text takes as none.
    t->outlineWidth = style.textOutline.a > 0 ? 2.0f : 0.0f;
    t->outlineColor = style.textOutline;
    return img->gameObject()->addComponent<Button>();
}

Image* UiFactory::fillBar(GameObject* parent, const std::string& name, const RectSpec& spec, Color back, Color fill,
                          float amount) {
    Image* bg = panel(parent, name, spec, back, 1000);
    // Pictures block the pointer by default, so both parts of the bar switch that off and let
    // clicks through.
    bg->raycastTarget = false;
    Image* f = panel(bg->gameObject(), "Fill", RectSpec::stretch(4, 4, 4, 4), fill, 1000);
    f->raycastTarget = false;
    f->useGradient = true;
    f->gradientTop = {1.3f, 1.3f, 1.3f, 1};
    f->fillMethod = Image::FillMethod::Horizontal;
    f->fillOrigin = Image::FillOrigin::Left;
    f->setFillAmount(amount);
    // Returns the fill, not the back, so that the caller can change the amount later; the back is
    // its parent object.
    return f;
}

ScrollView* UiFactory::scrollView(GameObject* parent, const std::string& name, const RectSpec& spec,
                                  float contentHeight, Color background) {
    Image* view = image(parent, name, spec, background, Image::Shape::Rect);
    view->gameObject()->addComponent<RectMask>();
    ScrollView* sv = view->gameObject()->addComponent<ScrollView>();
    RectSpec content = RectSpec::row(1, 0, contentHeight);
    // The content hangs under the masked viewport object and is given to the scroll view only
    // here, after the component exists.
    sv->content = node(view->gameObject(), "Content", content);
    sv->vertical = true;
    sv->horizontal = false;
    return sv;
}

}  // namespace hp
