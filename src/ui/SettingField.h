#pragma once
// SettingField is the settings panel of the level screen: a gear in the
// top-left corner that opens a column of pills below it — the sound switch,
// the music switch, replay and home. The switches read their state from the
// audio switches when the panel is built and change them (stored, with the
// click sound) when tapped. While the panel is open a tap anywhere else
// closes it and the game behind gets no touch.
#include <string>

#include "ui/ToggleField.h"

namespace hp {

class AudioSwitches;
class GameObject;
class ToggleSwitch;
class UIButtonSimple;

class SettingField : public ToggleField {
public:
    // Builds the panel under `parent` (the screen's canvas root) on `audio`.
    static SettingField* create(GameObject* parent, const std::string& name, AudioSwitches* audio);

    ToggleSwitch* tgSound = nullptr;
    ToggleSwitch* tgMusic = nullptr;
    UIButtonSimple* handle = nullptr;
    UIButtonSimple* btnReplay = nullptr;
    UIButtonSimple* btnHome = nullptr;
    GameObject* outside = nullptr;  // the full-screen catcher behind the open panel

    UiEvent<> onReplay;
    UiEvent<> onHome;

    // The panel's home button: closes the panel and raises onHome.
    void OnHomeButton();
    // Sets both switches from the audio switches (no sound, nothing stored).
    void refreshFromAudio();

    void Show() override;
    void Hide() override;

private:
    AudioSwitches* audio_ = nullptr;
};

}  // namespace hp
