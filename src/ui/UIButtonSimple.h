#pragma once
// UIButtonSimple is the game's push button: a coloured face over a darker base
// that shows below it, with a label or an icon glyph. Pressing it darkens the
// face to 80 %, moves it 5 units down onto its base and shrinks it to 98 %
// over 0.1 s; releasing brings it back. The touch behaviour (clicks, drag
// thresholds, one-time buttons, drags handed to a scroll view) is
// InteractiveUI's: a one-time button works once until `ResetTap()`, so a
// scene switch or a reward can never be asked for twice by a double tap. With
// `spritePressed` set, the face shows that picture while it is held.
//
// The button object itself is the (invisible) touch area; the face is the
// child "Face" and its label "Face/Label".
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/ui/RectSpec.h"
#include "platform/ui/UiEvent.h"
#include "ui/InteractiveUI.h"
#include "ui/PopupLayout.h"

namespace hp {

class Button;
class Image;
class Text;
class GameObject;
class RectTransform;

class Texture;

class UIButtonSimple : public InteractiveUI {
public:
    static UIButtonSimple* create(GameObject* parent, const std::string& name, const RectSpec& spec,
                                  const std::string& label, const GameButtonStyle& style = {});

    Button* button = nullptr;
    Image* avatar = nullptr;   // the face that moves
    Image* base = nullptr;     // the darker part below it
    Text* label = nullptr;
    std::shared_ptr<Texture> spriteNormal;
    std::shared_ptr<Texture> spritePressed;  // null: the face keeps spriteNormal
    float pressedY = 0;
    float originalScale = 1;

    void setLabel(const std::string& text);
    // Where a tap lands on the button, in design pixels.
    Vec2 screenCenter() const;

    virtual void OnFingerDown();
    virtual void OnFingerUp();

private:
    Color avatarColor_ = Color::white();
    float restY_ = 0;
    bool pressed_ = false;
    Tween colorTween_, moveTween_, scaleTween_;
};

}  // namespace hp
