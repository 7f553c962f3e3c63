/*
 * Builds a gear button and a column of four pills, and links them to the audio switches and to the
 * replay and home events. create assembles everything closed, with the opening and closing itself
 * left to ToggleField. Show and Hide wrap that base behaviour and keep the full-screen catcher in
 * step with the panel. Switch taps go straight to the audio object, while replay and home close
 * the panel before raising their event.
 */
#include "ui/SettingField.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "player/AudioSwitches.h"
#include "ui/PopupLayout.h"
#include "ui/SettingFieldLayout.h"
#include "ui/ToggleSwitch.h"
#include "ui/UIButtonSimple.h"
#include "ui/UiSound.h"

namespace hp {

namespace {

// One pill of the column: a rounded back with an icon and a caption.
RectTransform* pill(GameObject* parent, const std::string& name, int index, const std::string& icon,
                    const std::string& caption) {
    using L = SettingFieldLayout;
    // Pills hang downward from the top-left corner: index 0 sits at the top and index 2 two steps
    // lower.
    const RectSpec spec = RectSpec::at(Anchor::TopLeft, {0, -L::widgetStep * static_cast<float>(index)}, L::widgetSize);
    Image* back = UiFactory::panel(parent, name, spec, L::widgetColor, L::widgetCorner, L::widgetBorderWidth,
                                   L::widgetBorder);
    back->useGradient = true;
    back->gradientTop = {1.0f, 1.0f, 1.0f, 1};
    Text* ic = UiFactory::text(back->gameObject(), "Icon", RectSpec::at(Anchor::Left, {16, 0}, {56, 56}), icon,
                               L::iconSize, L::iconColor);
    ic->bold = true;
    UiFactory::text(back->gameObject(), "Caption", RectSpec::stretch(82, 0, 12, 0), caption, L::labelSize,
                    L::labelColor, Text::HAlign::Left)
        ->bold = true;
    // The back is returned so the caller can put a switch on it or make the whole pill a button.
    return back->rectTransform();
}

}  // namespace

SettingField* SettingField::create(GameObject* parent, const std::string& name, AudioSwitches* audio) {
    using L = SettingFieldLayout;
    GameObject* root = UiFactory::node(parent, name, RectSpec::stretch())->gameObject();

    // Behind the column: catches taps outside it while the panel is open.
    Image* outside = UiFactory::image(root, "Outside", RectSpec::stretch(), L::outside);
    // The catcher is created before the gear and the column, so those later siblings lie above it
    // and keep their own taps. A pressed scale of 1 stops the full-screen image from shrinking
    // under a finger.
    Button* outsideButton = outside->gameObject()->addComponent<Button>();
    outsideButton->pressedScale = 1;

    GameButtonStyle gear = PopupLayout::blue;
    gear.round = true;
    gear.fontSize = L::handleIconSize;
    gear.shadowDepth = 7;
    UIButtonSimple* handle = UIButtonSimple::create(root, "Gear", L::handle, "\u2699", gear);

    GameObject* content = UiFactory::node(root, "Content", L::content)->gameObject();
    SettingField* f = root->addComponent<SettingField>();
    f->audio_ = audio;
    f->handle = handle;
    f->outside = outside->gameObject();
    f->content = content;

    // Without an audio object both switches start on, and their listeners below then change
    // nothing but the switch itself.
    const bool soundOn = audio ? audio->IsSoundOn() : true;
    const bool musicOn = audio ? audio->IsMusicOn() : true;
    RectTransform* sound = pill(content, "Sound", 0, "\u266B", "Sound");
    f->tgSound = ToggleSwitch::create(sound->gameObject(), "Switch", L::toggle, soundOn);
    RectTransform* music = pill(content, "Music", 1, "\u266A", "Music");
    f->tgMusic = ToggleSwitch::create(music->gameObject(), "Switch", L::toggle, musicOn);

    // Replay and home are whole-pill buttons.
    auto pillButton = [&](const std::string& n, int index, const std::string& icon, const std::string& caption) {
        RectTransform* p = pill(content, n, index, icon, caption);
        Button* b = p->gameObject()->addComponent<Button>();
        b->pressedScale = 0.95f;
        // The pill goes into the widgets list and the button gets its listener, so both are
        // returned.
        return std::pair{p, b};
    };
    auto [replay, replayButton] = pillButton("Replay", 2, "\u21BB", "Replay");
    auto [home, homeButton] = pillButton("Home", 3, "\u2302", "Home");

    // Listed in the same order as the pill indices, top to bottom, and filled before setUpWidgets
    // is called.
    f->widgets = {sound, music, replay, home};
    f->setUpWidgets();
    // The panel starts closed, and an active catcher would block the game's touches from the
    // beginning.
    f->outside->setActive(false);

    handle->onPress.addListener([f] { f->onHandleClick(); });
    outsideButton->onClick.addListener([f] { f->Hide(); });
    f->tgSound->onValueChanged.addListener([f](bool on) {
        if (f->audio_) f->audio_->ToggleSound(on, true);
    });
    f->tgMusic->onValueChanged.addListener([f](bool on) {
        if (f->audio_) f->audio_->ToggleMusic(on, true);
    });
    // Closes first, so the panel is already on its way shut when a listener restarts the level;
    // OnHomeButton keeps the same order.
    replayButton->onClick.addListener([f] {
        f->Hide();
        f->onReplay.invoke();
    });
    homeButton->onClick.addListener([f] { f->OnHomeButton(); });
    return f;
}

void SettingField::OnHomeButton() {
    Hide();
    onHome.invoke();
}

void SettingField::refreshFromAudio() {
    // With no audio object the switches keep their present positions.
    if (!audio_) return;
    tgSound->setIsOn(audio_->IsSoundOn());
    tgMusic->setIsOn(audio_->IsMusicOn());
}

void SettingField::Show() {
    // A call while the panel is open or still moving does nothing, so the opening sound is not
    // repeated.
    if (isOpen() || isTweening) return;
    // The audio settings may have changed since the panel was built or last opened, so the
    // switches are read again before they are seen.
    refreshFromAudio();
    ToggleField::Show();
    outside->setActive(true);
    UiSound::play("SfxSettingOn");
}

void SettingField::Hide() {
    // The gear, the catcher and the pills can all lead to a close; a call on a closed panel ends
    // here.
    if (!isOpen()) return;
    ToggleField::Hide();
    // Switched off in the same call, without waiting for an animation, so the game gets touches
    // again straight away.
    outside->setActive(false);
}

}  // namespace hp
