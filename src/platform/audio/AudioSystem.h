#pragma once
// The game's sound output over SDL_mixer: one music channel that loops and
// switches pieces with a short fade, a fixed number of effect channels that play
// named clips (several at once), and volumes for music, effects, each effect
// channel and the whole output (the "listener"), plus a mute switch.
//
// Clips are found by name in the sound folder (content/Sounds/ by default) as
// "<name>.ogg" or "<name>.wav" and loaded once. Nothing here ever fails the
// game: without a sound device (or with `Options::silent`) every call is a
// harmless no-op, and a missing or unreadable clip is skipped; each of these
// writes one log line the first time, never more.
//
// Music switching is finished by `update()`, which the engine calls at the end
// of every frame while the system is open (the instance registers that hook
// itself when an engine exists; otherwise call update() from the frame loop).
//
// Effective volumes: an effect channel plays at channel x effects x listener,
// the music at music x listener; mute makes both 0 without forgetting them.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace hp {

class AudioSystem {
public:
    struct Options {
        int effectChannels = 8;
        int frequency = 44100;
        int bufferSamples = 1024;
        // Open no device at all (every call does nothing).
        bool silent = false;
        // Use SDL's "dummy" driver: clips play and channels are busy for the
        // clip's length, but nothing is heard (headless runs, tests).
        bool dummyDevice = false;
        // Use this SDL audio driver ("disk" writes the mixed samples to the
        // file named by SDL_DISKAUDIOFILE, so tests can listen); empty: SDL's choice.
        std::string driver;
        // Folder of the clips; empty: the "Sounds" folder of the content root.
        std::filesystem::path soundFolder;
    };

    AudioSystem();
    explicit AudioSystem(Options options);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The open instance (the most recently opened one), or null.
    static AudioSystem* instance();

    // Opens the device. False (and one log line) when there is none: the game
    // then runs silently. Calling it again while open does nothing.
    bool open();
    void close();
    bool isOpen() const { return open_; }
    const Options& options() const { return options_; }
    int effectChannels() const { return options_.effectChannels; }

    // Loads a clip now (so its first play does not stall); false when missing.
    bool preload(const std::string& name);
    bool hasClip(const std::string& name);
    // Names of a clip with variants: "base" itself when it exists, then "base_1",
    // "base_2", ... while they exist (sound-bank lists pick one at random).
    std::vector<std::string> variantsOf(const std::string& base);

    // Plays `name` once (or `loops` extra times; -1 forever) on `channel`, or on
    // the first free effect channel when channel is -1 (the oldest busy one when
    // all are busy). Returns the channel used, or -1 when nothing plays.
    int play(const std::string& name, int channel = -1, int loops = 0);
    // The channel is playing a clip (a paused clip counts as playing).
    bool isPlaying(int channel) const;
    // The channel holds a clip that is paused.
    bool isPaused(int channel) const;
    void stop(int channel);
    void stopAllEffects();

    // Volumes are 0 ... 1 (clamped).
    void setChannelVolume(int channel, float volume);
    float channelVolume(int channel) const;
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    // Puts `name` on the music channel and starts it from the beginning: a piece
    // already playing fades out over `fadeSeconds`, the new one fades in over
    // the same time. `loop` repeats it without end.
    void playMusic(const std::string& name, bool loop = true, float fadeSeconds = 0.25f);
    void stopMusic(float fadeSeconds = 0.25f);
    // The piece playing or about to play after a fade ("" when none).
    const std::string& currentMusic() const { return musicName_; }
    bool isMusicPlaying() const;

    // Pauses every playing channel and the music / resumes them. A clip or piece
    // started after pauseAll plays at once (paused channels still count as busy).
    void pauseAll();
    void resumeAll();
    bool paused() const { return paused_; }

    // An interruption: something else has the screen and the ears (a
    // full-screen advert). Nothing is heard until it ends: channels and music
    // pause, a clip started meanwhile is dropped, a piece of music asked for
    // meanwhile starts at its end, and resumeAll() meanwhile takes effect only
    // at its end. Driven by AudioInterruption (which counts the holders).
    void setInterrupted(bool on);
    bool interrupted() const { return interrupted_; }

    // Finishes a pending music switch; called once a frame.
    void update();

    // A music switch waits for the old piece to fade out.
    bool musicSwitchPending() const { return pending_; }
    // The mixer holds this channel / the music paused now (what is heard, for tests).
    bool channelPausedNow(int channel) const;
    bool musicPausedNow() const;
    // The volumes the mixer has now, 0 ... 128 (what is heard, for tests).
    int mixerChannelVolume(int channel) const;
    int mixerMusicVolume() const;

    // Clips loaded so far (tests).
    size_t loadedClipCount() const { return chunks_.size(); }

private:
    Mix_Chunk* chunk(const std::string& name);
    Mix_Music* music(const std::string& name);
    std::filesystem::path findClip(const std::string& name) const;
    void applyVolumes();
    void warnOnce(const std::string& key, const std::string& message);
    void startPendingMusic();

    Options options_;
    bool open_ = false;
    bool paused_ = false;
    bool interrupted_ = false;
    bool muted_ = false;
    bool openedSubsystem_ = false;
    float effectsVolume_ = 1, musicVolume_ = 1, listenerVolume_ = 1;
    std::vector<float> channelVolumes_;
    std::vector<unsigned long long> channelStarted_;  // play counter at each channel's last start
    unsigned long long playCounter_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> musics_;
    std::unordered_set<std::string> warned_;
    std::string musicName_;
    std::string pendingMusic_;
    bool pendingLoop_ = true;
    int pendingFadeMs_ = 0;
    bool pending_ = false;
    int hookId_ = -1;
};

}  // namespace hp
