#include "ui/SettingsAudioSwitches.h"

#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"
#include "player/SettingsKeys.h"
#include "ui/UiSound.h"

namespace hp {

SettingsAudioSwitches::SettingsAudioSwitches(SettingsStore* store)
    : store_(store ? *store : SettingsStore::Instance()) {}

bool SettingsAudioSwitches::IsSoundOn() const {
    return store_.GetInt(SettingsKeys::SoundOn, SettingsKeys::SoundOnDefault) == 1;
}

bool SettingsAudioSwitches::IsMusicOn() const {
    return store_.GetInt(SettingsKeys::MusicOn, SettingsKeys::MusicOnDefault) == 1;
}

void SettingsAudioSwitches::ToggleSound(bool isOn, bool withSound) {
    store_.SetInt(SettingsKeys::SoundOn, isOn ? 1 : 0);
    store_.Save();
    if (AudioSystem* a = AudioSystem::instance()) a->setEffectsVolume(isOn ? 1.0f : 0.0f);
    if (withSound) UiSound::play("SfxSettingSound");
}

void SettingsAudioSwitches::ToggleMusic(bool isOn, bool withSound) {
    store_.SetInt(SettingsKeys::MusicOn, isOn ? 1 : 0);
    store_.Save();
    if (AudioSystem* a = AudioSystem::instance()) a->setMusicVolume(isOn ? 1.0f : 0.0f);
    if (withSound) UiSound::play("SfxSettingMusic");
}

}  // namespace hp
