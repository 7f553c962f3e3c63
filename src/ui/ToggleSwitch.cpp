/*
 * Builds the switch from a track, a label and a knob and keeps their look in step with one flag.
 * Taps go through toggle() and code calls go through setIsOn(); both end in applyLook(), which
 * derives colour, text and knob position from isOn_ alone.
 */
#include "ui/ToggleSwitch.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "ui/SettingFieldLayout.h"

namespace hp {

ToggleSwitch* ToggleSwitch::create(GameObject* parent, const std::string& name, const RectSpec& spec, bool isOn) {
    using L = SettingFieldLayout;
    // A corner radius of half the height gives the round pill ends.
    Image* track = UiFactory::panel(parent, name, spec, isOn ? L::toggleOn : L::toggleOff, spec.sizeDelta.y * 0.5f, 3,
                                    Color::rgb8(255, 255, 255, 160));
    track->useGradient = true;
    track->gradientTop = {1.2f, 1.2f, 1.2f, 1};
    GameObject* obj = track->gameObject();
    // The knob fills the height less the inset on both sides: height 60 with inset 4 gives 52.
    const float k = spec.sizeDelta.y - 2 * L::knobInset;
    Text* label = UiFactory::text(obj, "State", RectSpec::stretch(10, 0, 10, 0), "", L::toggleTextSize, Color::white());
    label->bold = true;
    Image* knob = UiFactory::image(obj, "Knob", RectSpec::at(Anchor::Left, {L::knobInset, 0}, {k, k}), L::knob,
                                   Image::Shape::Ellipse);
    // Touches on the knob pass through to the track, which carries the button.
    knob->raycastTarget = false;
    knob->borderWidth = 2;
    knob->borderColor = Color::rgb8(0, 0, 0, 40);
    Button* b = obj->addComponent<Button>();
    b->pressedScale = 0.95f;
    ToggleSwitch* s = obj->addComponent<ToggleSwitch>();
    s->button = b;
    s->track_ = track;
    s->knob_ = knob;
    s->label_ = label;
    s->isOn_ = isOn;
    // Runs only after the three widget pointers are set, since it uses them unchecked; the knob is
    // placed without a slide.
    s->applyLook(false);
    b->onClick.addListener([s] { s->toggle(); });
    return s;
}

void ToggleSwitch::setIsOn(bool on, bool notify) {
    // Compared before the flag is overwritten. An unchanged value places the knob at once instead
    // of sliding it, yet still raises the event if notify is set.
    const bool changed = on != isOn_;
    isOn_ = on;
    applyLook(changed);
    if (notify) onValueChanged.invoke(on);
}

void ToggleSwitch::applyLook(bool animate) {
    using L = SettingFieldLayout;
    track_->color = isOn_ ? L::toggleOn : L::toggleOff;
    label_->setText(isOn_ ? "ON" : "OFF");
    // The text keeps to the side the knob has left free.
    label_->setAlignment(isOn_ ? Text::HAlign::Left : Text::HAlign::Right, Text::VAlign::Middle);
    RectTransform* rt = knob_->rectTransform();
    const float trackW = track_->rectTransform()->sizeDelta().x;
    const float knobW = rt->sizeDelta().x;
    // Measured from the track's left edge: track 140, knob 52 and inset 4 give 84 for on and 4 for
    // off. The track needs a fixed width, as sizeDelta is taken as its full width.
    const float x = isOn_ ? trackW - knobW - L::knobInset : L::knobInset;
    // Stops a slide still under way, which would otherwise go on moving the knob towards the old
    // side.
    knobTween_.kill();
    if (animate)
        knobTween_ = UiTweens::anchorMove(rt, {x, 0}, L::toggleSeconds);
    else
        rt->setAnchoredPosition({x, 0});
}

}  // namespace hp
