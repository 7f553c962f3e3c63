#pragma once
// UIButtonSimple is the game's push button: a coloured face over a darker base
// that shows below it, with a label or an icon glyph. Pressing it darkens the
// face to 80 %, moves it 5 units down onto its base and shrinks it to 98 %
// over 0.1 s; releasing brings it back. A click runs `onPress`; a one-time
// button (`isOneTimeInteractable`) works once until `ResetTap()`, so a scene
// switch or a reward can never be asked for twice by a double tap.
//
// The button object itself is the (invisible) touch area; the face is the
// child "Face" and its label "Face/Label".
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/ui/RectSpec.h"
#include "platform/ui/UiEvent.h"
#include "ui/PopupLayout.h"

namespace hp {

class Button;
class Image;
class Text;
class GameObject;
class RectTransform;

class UIButtonSimple : public Component {
public:
    static UIButtonSimple* create(GameObject* parent, const std::string& name, const RectSpec& spec,
                                  const std::string& label, const GameButtonStyle& style = {});

    UiEvent<> onPress;
    bool isOneTimeInteractable = false;
    bool IsTapped = false;

    Button* button = nullptr;
    Image* avatar = nullptr;   // the face that moves
    Image* base = nullptr;     // the darker part below it
    Text* label = nullptr;

    void setLabel(const std::string& text);
    void ResetTap() { IsTapped = false; }
    // Where a tap lands on the button, in design pixels.
    Vec2 screenCenter() const;

    void OnFingerDown();
    void OnFingerUp();

private:
    void click();

    Color avatarColor_ = Color::white();
    float restY_ = 0;
    bool pressed_ = false;
    Tween colorTween_, moveTween_, scaleTween_;
};

}  // namespace hp
