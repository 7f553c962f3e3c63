#pragma once
// Short ways to build interface objects, so a screen's builder reads like its
// layout table: each call makes a named object under `parent`, places it by a
// RectSpec and adds the components it needs.
#include <string>

#include "platform/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectSpec.h"
#include "platform/ui/Text.h"

namespace hp {

class GameObject;
class Canvas;
class Button;
class ScrollView;
class RectTransform;

// How a code-drawn button looks.
struct ButtonStyle {
    Color color = Color::rgb8(76, 175, 80);
    Color gradientTop{1.25f, 1.25f, 1.25f, 1};  // lighter at the top
    Color borderColor = Color::rgb8(30, 90, 35);
    float borderWidth = 4;
    float cornerRadius = 28;
    float fontSize = 40;
    Color textColor = Color::white();
    Color textOutline{0, 0, 0, 0.35f};
};

class UiFactory {
public:
    // A root object with a canvas (reference resolution 720 x 1280).
    static Canvas* canvas(const std::string& name, int sortOrder = 0);
    // An empty placed object (a group or container).
    static RectTransform* node(GameObject* parent, const std::string& name, const RectSpec& spec);
    static Image* image(GameObject* parent, const std::string& name, const RectSpec& spec, Color color,
                        Image::Shape shape = Image::Shape::Rect);
    static Image* panel(GameObject* parent, const std::string& name, const RectSpec& spec, Color color,
                        float cornerRadius = 24, float borderWidth = 0, Color border = Color::black());
    static Text* text(GameObject* parent, const std::string& name, const RectSpec& spec, const std::string& content,
                      float size = 36, Color color = Color::white(), Text::HAlign h = Text::HAlign::Center,
                      Text::VAlign v = Text::VAlign::Middle);
    // A rounded button with a label; the label is the child "Label".
    static Button* button(GameObject* parent, const std::string& name, const RectSpec& spec, const std::string& label,
                          const ButtonStyle& style = {});
    // A bar: a rounded back and a child "Fill" image filling horizontally from the left.
    static Image* fillBar(GameObject* parent, const std::string& name, const RectSpec& spec, Color back, Color fill,
                          float amount);
    // A viewport with a mask and a vertical content "Content" of `contentHeight`
    // anchored to the top; children go under scrollView->content.
    static ScrollView* scrollView(GameObject* parent, const std::string& name, const RectSpec& spec,
                                  float contentHeight, Color background = {0, 0, 0, 0});
};

}  // namespace hp
