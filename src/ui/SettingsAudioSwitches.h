#pragma once
// SettingsAudioSwitches hands the sound and music switches of the settings
// panels and of the player data owner to the audio controller
// (SoundController), which stores them under "SoundOn" and "MusicOn" (1 on,
// anything else off; on by default) and applies them to the channels. Without
// an audio controller it keeps them in the settings store itself.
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
