#pragma once
// SoundController is the game's one door for sound: three channels for short
// effects and one for music, with the sound switch and the music switch the
// player sets in the settings panel, stored across runs under "SoundOn" and
// "MusicOn" (on only when the stored value is exactly 1; on by default).
//
// PlaySingle puts an effect on channel 1; when that one is busy on channel 2;
// when that is busy too on channel 3, where effects overlap (channel 3 is the
// rest of the output's effect channels, so a fourth and fifth effect in the
// same frame all report channel 3 and all sound). A paused channel counts as
// free. With the sound switch off effects still start, at volume 0; music has
// its own switch. The music channel loops (`musicLoops`).
//
// Without an open audio output (headless runs) nothing is heard, but the
// switches are read, stored and reported all the same.
#include <string>
#include <functional>
#include <string_view>

namespace hp {

class AudioSystem;
class SettingsStore;
class SoundClip;

class SoundController {
public:
    static constexpr std::string_view SoundOnKey = "SoundOn";
    static constexpr std::string_view MusicOnKey = "MusicOn";
    static constexpr int kEffectChannels = 3;

    // The controller of this run. A second one made while one exists does not
    // take its place (and plays through the same output).
    static inline SoundController* Instance = nullptr;

    // On `store` (the process-wide store when null) and `audio` (the open
    // output of the moment when null).
    explicit SoundController(SettingsStore* store = nullptr, AudioSystem* audio = nullptr);
    ~SoundController();
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;

    bool IsSoundOn() const { return isSoundOn_; }
    bool IsMusicOn() const { return isMusicOn_; }
    // The music channel repeats its piece.
    bool musicLoops = true;

    // Plays `clip` once (a list: one of its clips at random). Returns the
    // effect channel used, 1 to 3, or 0 when nothing plays.
    int PlaySingle(const SoundClip& clip);
    // The entry of either registry named `name` ("SfxBallPops"), else the clip
    // of that name.
    int PlaySingle(std::string_view name);

    // The game's one door for an effect by its sound-bank name: the field, the
    // bubbles, the cannon and the screens call it; the controller of the run
    // plays it (nothing without one), and `Heard`, when set, is told the name
    // (tests count the field's and the cannon's sounds through it).
    static void Play(std::string_view name);
    static inline std::function<void(std::string_view name)> Heard;
    // Puts `clip` on the music channel and starts it from the beginning.
    void PlayMusic(const SoundClip& clip);
    void PlayMusic(std::string_view name);
    const std::string& CurrentMusic() const { return music_; }

    // Stores the switch (1 or 0) and flushes; the effect channels' volume
    // becomes 1 or 0; with `withSound`, plays SfxSettingSound.
    void ToggleSound(bool isOn, bool withSound = true);
    // The same for the music channel, with SfxSettingMusic.
    void ToggleMusic(bool isOn, bool withSound = true);
    // Re-reads both switches from the store and applies them (no sound).
    void ApplyStoredSwitches();

    // Logs "PauseMusic" and pauses every playing channel and the music.
    void PauseAll();
    // Resumes what PauseAll paused (after an ad closes, say).
    void ResumeAll();
    // The whole output's volume, 0 to 1 (the preload screen mutes it).
    void SetListenerVolume(float volume);

    // The output played through now (null without one).
    AudioSystem* Output() const;

private:
    int freeChannelOf(int efx) const;
    void applyVolumes();

    SettingsStore& store_;
    AudioSystem* audio_ = nullptr;
    bool isSoundOn_ = true;
    bool isMusicOn_ = true;
    std::string music_;
};

}  // namespace hp
