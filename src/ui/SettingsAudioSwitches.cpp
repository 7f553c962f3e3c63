/*
 * Reads and changes the sound and music switches through the audio controller while
 * SoundController::Instance is set, and straight on the settings store otherwise. The controller
 * is looked up on each call, so the switches follow it when it appears or goes.
 */
#include "ui/SettingsAudioSwitches.h"

#include "platform/SettingsStore.h"
#include "player/SettingsKeys.h"
#include "services/SoundController.h"

namespace hp {

SettingsAudioSwitches::SettingsAudioSwitches(SettingsStore* store)
    : store_(store ? *store : SettingsStore::Instance()) {}

bool SettingsAudioSwitches::IsSoundOn() const {
    if (SoundController* s = SoundController::Instance) return s->IsSoundOn();
    return store_.GetInt(SettingsKeys::SoundOn, SettingsKeys::SoundOnDefault) == 1;
}

bool SettingsAudioSwitches::IsMusicOn() const {
    if (SoundController* s = SoundController::Instance) return s->IsMusicOn();
    return store_.GetInt(SettingsKeys::MusicOn, SettingsKeys::MusicOnDefault) == 1;
}

void SettingsAudioSwitches::ToggleSound(bool isOn, bool withSound) {
    if (SoundController* s = SoundController::Instance) return s->ToggleSound(isOn, withSound);
    // withSound plays no part in this fallback: the switch is stored as 1 or 0 and saved at once.
    store_.SetInt(SettingsKeys::SoundOn, isOn ? 1 : 0);
    store_.Save();
}

void SettingsAudioSwitches::ToggleMusic(bool isOn, bool withSound) {
    if (SoundController* s = SoundController::Instance) return s->ToggleMusic(isOn, withSound);
    store_.SetInt(SettingsKeys::MusicOn, isOn ? 1 : 0);
    store_.Save();
}

}  // namespace hp
