#pragma once
// ToggleSwitch is a two-state switch of the settings panel: a pill track,
// green with "ON" or grey with "OFF", and a white knob that slides to the
// state's side. A tap flips it and raises `onValueChanged` with the new state;
// setting it from code can leave the event out.
#include "platform/Component.h"
#include "platform/Tween.h"
#include "platform/ui/RectSpec.h"
#include "platform/ui/UiEvent.h"

namespace hp {

class Button;
class GameObject;
class Image;
class Text;

class ToggleSwitch : public Component {
public:
    static ToggleSwitch* create(GameObject* parent, const std::string& name, const RectSpec& spec, bool isOn);

    UiEvent<bool> onValueChanged;
    Button* button = nullptr;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on, bool notify = false);
    void toggle() { setIsOn(!isOn_, true); }

private:
    void applyLook(bool animate);

    bool isOn_ = true;
    Image* track_ = nullptr;
    Image* knob_ = nullptr;
    Text* label_ = nullptr;
    Tween knobTween_;
};

}  // namespace hp
