#pragma once
// SettingsAudioSwitches keeps the sound and music switches in the settings
// store ("SoundOn", "MusicOn": 1 on, anything else off; on by default) and
// applies them to the audio output's effect and music volumes. The settings
// panel uses it when the screen is given no audio controller of its own.
#include "player/AudioSwitches.h"

namespace hp {

class SettingsStore;

class SettingsAudioSwitches : public AudioSwitches {
public:
    // On `store`; the process-wide store when null.
    explicit SettingsAudioSwitches(SettingsStore* store = nullptr);

    bool IsSoundOn() const override;
    bool IsMusicOn() const override;
    void ToggleSound(bool isOn, bool withSound) override;
    void ToggleMusic(bool isOn, bool withSound) override;

private:
    SettingsStore& store_;
};

}  // namespace hp
