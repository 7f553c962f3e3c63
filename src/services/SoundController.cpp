/*
 * Routes sounds asked for by name or by clip to the audio output and keeps the two switches in
 * step with the settings store. A name is first resolved to a registry entry, then a clip name is
 * picked from it and given to a channel. Every use of the output goes through Output(), which is
 * asked anew each time, so the output may open or close between calls. The switches act through
 * volumes alone and do not stop a sound from starting.
 */
#include "services/SoundController.h"

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"
#include "services/GameSfxController.h"
#include "services/SoundClip.h"
#include "services/UISfxController.h"

namespace hp {

SoundController::SoundController(SettingsStore* store, AudioSystem* audio)
    : store_(store ? *store : SettingsStore::Instance()), audio_(audio) {
    if (!Instance) Instance = this;
    isSoundOn_ = store_.GetInt(SoundOnKey, 1) == 1;
    isMusicOn_ = store_.GetInt(MusicOnKey, 1) == 1;
    applyVolumes();
}

SoundController::~SoundController() {
    if (Instance == this) Instance = nullptr;
}

AudioSystem* SoundController::Output() const {
    // An output given at construction is used exclusively: while it is closed the result is null,
    // with no fall back to the process-wide one.
    AudioSystem* a = audio_ ? audio_ : AudioSystem::instance();
    return a && a->isOpen() ? a : nullptr;
}

void SoundController::applyVolumes() {
    if (AudioSystem* a = Output()) {
        a->setEffectsVolume(isSoundOn_ ? 1.0f : 0.0f);
        a->setMusicVolume(isMusicOn_ ? 1.0f : 0.0f);
    }
}

// The output's channel for effect channel `efx` (1 to 3), -1 when it is busy.
// Channel 3 spreads over every output channel from the third on.
int SoundController::freeChannelOf(int efx) const {
    // Callers must have checked that an output is open, as `a` is used here without a test.
    AudioSystem* a = Output();
    // Output channels count from 0. With 8 of them, effect channel 1 looks at 0, channel 2 at 1,
    // and channel 3 at 2 to 7.
    const int last = efx < kEffectChannels ? efx - 1 : a->effectChannels() - 1;
    for (int ch = efx - 1; ch <= last; ++ch)
        if (!a->isPlaying(ch) || a->isPaused(ch)) return ch;
    return -1;
}

int SoundController::PlaySingle(const SoundClip& clip) {
    AudioSystem* a = Output();
    // No draw from the game's random source without an output: silent runs play the same game.
    if (!a) return 0;
    const std::string& name = clip.Pick();
    if (name.empty()) return 0;
    for (int efx = 1; efx <= kEffectChannels; ++efx) {
        int ch = freeChannelOf(efx);
        // Channel 3 takes the sound even when all of it is busy (over its oldest one).
        if (ch < 0 && efx == kEffectChannels) ch = kEffectChannels - 1;
        if (ch < 0) continue;
        // A paused channel counted as free, so its old sound is ended before the new one takes
        // over.
        if (a->isPaused(ch)) a->stop(ch);
        // A failed start returns 0 at once; no further channel is tried.
        return a->play(name, ch) >= 0 ? efx : 0;
    }
    return 0;
}

void SoundController::Play(std::string_view name) {
    // Told before the controller is looked up, so it hears names even when nothing can play them.
    if (Heard) Heard(name);
    if (SoundController* s = Instance) s->PlaySingle(name);
}

int SoundController::PlaySingle(std::string_view name) {
    // The sounds of play are searched first, so they win if both registries hold the name.
    if (GameSfxController* g = GameSfxController::Instance)
        if (const SoundClip* c = g->Find(name)) return PlaySingle(*c);
    if (UISfxController* u = UISfxController::Instance)
        if (const SoundClip* c = u->Find(name)) return PlaySingle(*c);
    return PlaySingle(SoundClip(std::string(name)));
}

void SoundController::PlayMusic(const SoundClip& clip) {
    const std::string& name = clip.Pick();
    if (name.empty()) return;
    // Remembered before the output is checked, so CurrentMusic reports the piece in silent runs
    // too.
    music_ = name;
    if (AudioSystem* a = Output()) a->playMusic(name, musicLoops);
}

void SoundController::PlayMusic(std::string_view name) {
    // Only this registry is searched for music; a name it lacks is taken as a clip name.
    if (UISfxController* u = UISfxController::Instance)
        if (const SoundClip* c = u->Find(name)) return PlayMusic(*c);
    PlayMusic(SoundClip(std::string(name)));
}

void SoundController::ToggleSound(bool isOn, bool withSound) {
    isSoundOn_ = isOn;
    store_.SetInt(SoundOnKey, isOn ? 1 : 0);
    store_.Save();
    // Must come before the confirming sound, which is then heard when switching on and starts at
    // volume 0 when switching off.
    applyVolumes();
    if (withSound) PlaySingle("SfxSettingSound");
}

void SoundController::ToggleMusic(bool isOn, bool withSound) {
    isMusicOn_ = isOn;
    store_.SetInt(MusicOnKey, isOn ? 1 : 0);
    store_.Save();
    applyVolumes();
    // Goes out on an effect channel, so its loudness follows the sound switch, not the music
    // switch.
    if (withSound) PlaySingle("SfxSettingMusic");
}

void SoundController::ApplyStoredSwitches() {
    // Any stored value other than 1, such as 2, reads as off.
    isSoundOn_ = store_.GetInt(SoundOnKey, 1) == 1;
    isMusicOn_ = store_.GetInt(MusicOnKey, 1) == 1;
    applyVolumes();
}

void SoundController::PauseAll() {
    Log::info("PauseMusic");
    if (AudioSystem* a = Output()) a->pauseAll();
}

void SoundController::ResumeAll() {
    if (AudioSystem* a = Output()) a->resumeAll();
}

void SoundController::SetListenerVolume(float volume) {
    if (AudioSystem* a = Output()) a->setListenerVolume(volume);
}

}  // namespace hp
