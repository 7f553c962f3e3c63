/*
 * Plays named clips on a fixed set of SDL_mixer channels and one piece of music at a time, and
 * keeps the volume, pause and interruption state the mixer is set from. Sound needs a successful
 * open(); volumes set before it are stored and reach the mixer when it opens. Clips and music are
 * loaded on first use and cached until close(). A faded music switch takes two steps: playMusic()
 * records the wanted piece and fades the old one out, then update() starts it once the old one has
 * ended.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioInterruption.h"

namespace hp {

namespace {
// Set by a successful open(). close() clears it only if it still points to the closing object, so
// closing an older system leaves a newer one in place.
AudioSystem* gInstance = nullptr;

// Maps 0 ... 1 to the mixer's 0 ... 128, rounded to the nearest step: 0.4 x 128 = 51.2 gives 51.
// The clamp also keeps out negative values, which Mix_Volume takes as a query.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : options_(std::move(options)) {
    // There must be at least one channel, since play() uses the position of the smallest
    // channelStarted_ entry as a channel number. Both per-channel vectors get this size, and the
    // range checks on channel numbers rely on it.
    options_.effectChannels = std::clamp(options_.effectChannels, 1, 64);
    channelVolumes_.assign(static_cast<size_t>(options_.effectChannels), 1.0f);
    channelStarted_.assign(static_cast<size_t>(options_.effectChannels), 0);
}

AudioSystem::~AudioSystem() { close(); }

AudioSystem* AudioSystem::instance() { return gInstance; }

bool AudioSystem::open() {
    if (open_) return true;
    if (options_.silent) return false;
    // The driver is picked when the audio subsystem starts: the "dummy" choice must
    // beat SDL_AUDIODRIVER, and must not stick to a later open without it.
    if (options_.dummyDevice) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else if (!options_.driver.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options_.driver.c_str(), SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnOnce("device", std::string("Audio: no sound device (") + SDL_GetError() + "); the game runs silently");
        return false;
    }
    openedSubsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(options_.frequency, AUDIO_S16SYS, 2, options_.bufferSamples) != 0) {
        warnOnce("device", std::string("Audio: no sound device (") + Mix_GetError() + "); the game runs silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openedSubsystem_ = false;
        return false;
    }
    Mix_AllocateChannels(options_.effectChannels);
    // open_ is set before the calls below: applyVolumes() and setInterrupted() return at once
    // while it is false, so neither the stored volumes nor an interruption already under way would
    // reach the mixer.
    open_ = true;
    paused_ = false;
    gInstance = this;
    applyVolumes();
    if (AudioInterruption::Active()) setInterrupted(true);
    if (Engine::instance()) hookId_ = Engine::addEndOfFrameHook([this] { update(); }, 100);
    return true;
}

// Playback stops before the clips are freed, and they are freed before the mixer closes. Volumes,
// mute and warned_ are kept, so a reopened system sounds the same and does not repeat old
// warnings.
void AudioSystem::close() {
    if (hookId_ >= 0) {
        Engine::removeHook(hookId_);
        hookId_ = -1;
    }
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
        for (auto& [name, m] : musics_) Mix_FreeMusic(m);
        Mix_CloseAudio();
        Mix_Quit();
        open_ = false;
    }
    chunks_.clear();
    musics_.clear();
    musicName_.clear();
    pending_ = false;
    interrupted_ = false;
    if (openedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        openedSubsystem_ = false;
    }
    if (gInstance == this) gInstance = nullptr;
}

void AudioSystem::warnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Log::warn(message);
}

// Tries .ogg before .wav, so .ogg wins when both exist. An empty path means no clip: the name was
// empty or refused, or no regular file matched. The error_code form turns a failed file check into
// no match instead of an exception.
std::filesystem::path AudioSystem::findClip(const std::string& name) const {
    if (!Resources::isSafeName(name) || name.empty()) return {};
    const std::filesystem::path folder =
        options_.soundFolder.empty() ? Resources::root() / "Sounds" : options_.soundFolder;
    for (const char* ext : {".ogg", ".wav"}) {
        std::filesystem::path p = folder / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

// Only successful loads enter the cache. A missing clip is looked for again on each call, so a
// file added later is found, while its warning is logged once.
Mix_Chunk* AudioSystem::chunk(const std::string& name) {
    if (!open_) return nullptr;
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    const auto path = findClip(name);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.string().c_str());
    if (!c) {
        warnOnce("clip:" + name, path.empty() ? "Audio: no sound named \"" + name + "\""
                                              : "Audio: cannot read " + path.string() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(name, c);
    return c;
}

Mix_Music* AudioSystem::music(const std::string& name) {
    if (!open_) return nullptr;
    if (auto it = musics_.find(name); it != musics_.end()) return it->second;
    const auto path = findClip(name);
    Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.string().c_str());
    if (!m) {
        warnOnce("music:" + name, path.empty() ? "Audio: no music named \"" + name + "\""
                                               : "Audio: cannot read " + path.string() + ": " + Mix_GetError());
        return nullptr;
    }
    musics_.emplace(name, m);
    return m;
}

bool AudioSystem::preload(const std::string& name) { return chunk(name) != nullptr; }

bool AudioSystem::hasClip(const std::string& name) { return !findClip(name).empty(); }

// The numbered names end at the first gap: with step, step_1, step_2 and step_4 present, the first
// three are returned. A missing unnumbered clip does not end the search, and numbers go no higher
// than 99.
std::vector<std::string> AudioSystem::variantsOf(const std::string& base) {
    std::vector<std::string> out;
    if (hasClip(base)) out.push_back(base);
    for (int i = 1; i < 100; ++i) {
        std::string n = base + "_" + std::to_string(i);
        if (!hasClip(n)) break;
        out.push_back(std::move(n));
    }
    return out;
}

int AudioSystem::play(const std::string& name, int channel, int loops) {
    if (!open_ || interrupted_) return -1;
    Mix_Chunk* c = chunk(name);
    if (!c) return -1;
    if (channel >= options_.effectChannels) return -1;
    if (channel < 0) {
        for (int i = 0; i < options_.effectChannels && channel < 0; ++i)
            if (!Mix_Playing(i)) channel = i;
        if (channel < 0) {  // all busy: take over the one started longest ago
            // With start counters 7, 5 and 6, channel 1 holds the smallest and is taken; the new
            // clip replaces the one it was playing.
            channel = static_cast<int>(std::min_element(channelStarted_.begin(), channelStarted_.end()) -
                                       channelStarted_.begin());
        }
    }
    const int got = Mix_PlayChannel(channel, c, loops);
    if (got < 0) return -1;
    channelStarted_[static_cast<size_t>(got)] = ++playCounter_;
    return got;
}

bool AudioSystem::isPlaying(int channel) const {
    if (!open_ || channel < 0 || channel >= options_.effectChannels) return false;
    return Mix_Playing(channel) != 0;
}

bool AudioSystem::isPaused(int channel) const {
    if (!open_ || channel < 0 || channel >= options_.effectChannels) return false;
    return Mix_Playing(channel) != 0 && Mix_Paused(channel) != 0;
}

void AudioSystem::stop(int channel) {
    if (open_ && channel >= 0 && channel < options_.effectChannels) Mix_HaltChannel(channel);
}

void AudioSystem::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void AudioSystem::setChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= options_.effectChannels) return;
    channelVolumes_[static_cast<size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

float AudioSystem::channelVolume(int channel) const {
    if (channel < 0 || channel >= options_.effectChannels) return 0.0f;
    return channelVolumes_[static_cast<size_t>(channel)];
}

void AudioSystem::setEffectsVolume(float v) { effectsVolume_ = std::clamp(v, 0.0f, 1.0f); applyVolumes(); }
void AudioSystem::setMusicVolume(float v) { musicVolume_ = std::clamp(v, 0.0f, 1.0f); applyVolumes(); }
void AudioSystem::setListenerVolume(float v) { listenerVolume_ = std::clamp(v, 0.0f, 1.0f); applyVolumes(); }
void AudioSystem::setMuted(bool m) { muted_ = m; applyVolumes(); }

// Works out every volume afresh from the stored factors, so a setter only changes its own and
// calls this. Channel 0.5 x effects 0.5 x listener 1 = 0.25 gives mixer volume 32.
void AudioSystem::applyVolumes() {
    if (!open_) return;
    const float master = muted_ ? 0.0f : listenerVolume_;
    for (int i = 0; i < options_.effectChannels; ++i)
        Mix_Volume(i, mixVolume(channelVolumes_[static_cast<size_t>(i)] * effectsVolume_ * master));
    Mix_VolumeMusic(mixVolume(musicVolume_ * master));
}

void AudioSystem::playMusic(const std::string& name, bool loop, float fadeSeconds) {
    if (!open_) return;
    if (!music(name)) return;
    musicName_ = name;
    pendingMusic_ = name;
    pendingLoop_ = loop;
    pendingFadeMs_ = std::max(0, static_cast<int>(fadeSeconds * 1000.0f));
    pending_ = true;
    if (interrupted_) return;  // starts when the interruption ends
    // Only music that is sounding is faded out. A fade already running is not started again: a
    // second request during it just replaces the pending name, loop and fade time.
    if (Mix_PlayingMusic() && !Mix_PausedMusic() && pendingFadeMs_ > 0) {
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(pendingFadeMs_);
    } else {
        startPendingMusic();
    }
}

void AudioSystem::startPendingMusic() {
    // Cleared first, so a piece that fails to load or play is not tried again by update() on every
    // later frame.
    pending_ = false;
    Mix_Music* m = music(pendingMusic_);
    if (!m) return;
    Mix_HaltMusic();
    applyVolumes();
    // Music loops count whole plays, so 1 is once through; the loops of play() count extra
    // repeats, where 0 is once.
    const int loops = pendingLoop_ ? -1 : 1;
    const int rc = pendingFadeMs_ > 0 ? Mix_FadeInMusic(m, loops, pendingFadeMs_) : Mix_PlayMusic(m, loops);
    if (rc != 0) warnOnce("musicplay:" + pendingMusic_, "Audio: cannot play \"" + pendingMusic_ + "\": " + Mix_GetError());
}

void AudioSystem::stopMusic(float fadeSeconds) {
    if (!open_) return;
    // Dropping the pending piece keeps update() from starting it when this fade ends.
    pending_ = false;
    musicName_.clear();
    if (fadeSeconds > 0 && Mix_PlayingMusic()) Mix_FadeOutMusic(static_cast<int>(fadeSeconds * 1000.0f));
    else Mix_HaltMusic();
}

int AudioSystem::mixerChannelVolume(int channel) const {
    if (!open_ || channel < 0 || channel >= options_.effectChannels) return 0;
    return Mix_Volume(channel, -1);
}

bool AudioSystem::channelPausedNow(int channel) const {
    if (!open_ || channel < 0 || channel >= options_.effectChannels) return false;
    return Mix_Paused(channel) != 0;
}

bool AudioSystem::musicPausedNow() const { return open_ && Mix_PausedMusic() != 0; }

int AudioSystem::mixerMusicVolume() const { return open_ ? Mix_VolumeMusic(-1) : 0; }

// A piece fading out counts as stopped unless another is pending, so the answer stays true
// throughout a switch.
bool AudioSystem::isMusicPlaying() const {
    if (!open_) return false;
    return pending_ || (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT);
}

void AudioSystem::pauseAll() {
    if (!open_) return;
    paused_ = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioSystem::resumeAll() {
    if (!open_) return;
    paused_ = false;
    // paused_ is already false here; setInterrupted(false) reads it later and resumes the channels
    // then.
    if (interrupted_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void AudioSystem::setInterrupted(bool on) {
    if (!open_ || on == interrupted_) return;
    interrupted_ = on;
    if (on) {
        Mix_Pause(-1);
        Mix_PauseMusic();
        return;
    }
    // A piece asked for meanwhile starts now (as one asked for after pauseAll would).
    if (pending_) startPendingMusic();
    if (!paused_) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void AudioSystem::update() {
    if (!open_ || !pending_ || interrupted_) return;
    // The old piece has faded out (or was paused, which ends a fade at once).
    if (!Mix_PlayingMusic() || Mix_PausedMusic()) startPendingMusic();
}

}  // namespace hp
