// The audio system over SDL_mixer: channels, volumes, music switching, and that
// a missing device or clip never stops the game.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace {

hp::AudioSystem::Options dummy(int channels = 3) {
    hp::AudioSystem::Options o;
    o.dummyDevice = true;
    o.effectChannels = channels;
    o.soundFolder = std::filesystem::path(HEXPOP_CONTENT_DIR) / "Sounds";
    return o;
}

int countLines(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
}

void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

}  // namespace

TEST(AudioSystem, PlaysOnFreeChannelsThenTakesTheOldestWhenAllAreBusy) {
    hp::AudioSystem audio(dummy(3));
    ASSERT_TRUE(audio.open());
    // SfxVictory is long enough to still be playing while the test runs.
    EXPECT_EQ(audio.play("SfxVictory"), 0);
    EXPECT_EQ(audio.play("SfxVictory"), 1);
    EXPECT_EQ(audio.play("SfxVictory"), 2);
    EXPECT_TRUE(audio.isPlaying(0) && audio.isPlaying(1) && audio.isPlaying(2));
    EXPECT_EQ(audio.play("SfxVictory"), 0);  // all busy: the oldest start is replaced
    EXPECT_EQ(audio.play("SfxPopupYes", 2), 2);  // an explicit channel
    EXPECT_EQ(audio.play("SfxPopupYes", 3), -1);  // no such channel
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isPlaying(0));
}

TEST(AudioSystem, MissingClipIsSkippedWithOneLogLine) {
    hp::AudioSystem audio(dummy());
    ASSERT_TRUE(audio.open());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio.play("NoSuchSound"), -1);
    audio.playMusic("NoSuchMusic");
    audio.playMusic("NoSuchMusic");
    EXPECT_FALSE(audio.isMusicPlaying());
    const std::string log = hp::Log::recent(200);
    EXPECT_EQ(countLines(log, "\"NoSuchSound\""), 1);
    EXPECT_EQ(countLines(log, "\"NoSuchMusic\""), 1);
    EXPECT_EQ(audio.play("../Fonts/DejaVuSans"), -1);  // names outside the sound folder are refused
}

TEST(AudioSystem, VolumesCombineAndMuteSilencesEverything) {
    hp::AudioSystem audio(dummy(2));
    ASSERT_TRUE(audio.open());
    audio.setChannelVolume(0, 0.5f);
    audio.setEffectsVolume(0.5f);
    audio.setListenerVolume(1.0f);
    audio.setMusicVolume(0.75f);
    EXPECT_EQ(audio.mixerChannelVolume(0), 32);   // 128 x 0.5 x 0.5
    EXPECT_EQ(audio.mixerChannelVolume(1), 64);
    EXPECT_EQ(audio.mixerMusicVolume(), 96);
    audio.setListenerVolume(0.5f);
    EXPECT_EQ(audio.mixerChannelVolume(1), 32);
    EXPECT_EQ(audio.mixerMusicVolume(), 48);
    audio.setMuted(true);
    EXPECT_EQ(audio.mixerChannelVolume(1), 0);
    EXPECT_EQ(audio.mixerMusicVolume(), 0);
    audio.setMuted(false);  // nothing was forgotten
    EXPECT_EQ(audio.mixerChannelVolume(0), 16);
    EXPECT_EQ(audio.mixerMusicVolume(), 48);
    audio.setEffectsVolume(7.0f);  // clamped
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
}

TEST(AudioSystem, MusicSwitchesAfterAShortFadeAndPauseResumes) {
    hp::AudioSystem audio(dummy());
    ASSERT_TRUE(audio.open());
    audio.playMusic("MusicHome", true, 0.05f);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.musicSwitchPending());  // nothing to fade out: starts at once
    audio.playMusic("MusicMap", true, 0.05f);
    EXPECT_EQ(audio.currentMusic(), "MusicMap");
    EXPECT_TRUE(audio.musicSwitchPending());
    for (int i = 0; i < 100 && audio.musicSwitchPending(); ++i) {
        sleepSeconds(0.01);
        audio.update();
    }
    EXPECT_FALSE(audio.musicSwitchPending());
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.play("SfxVictory");
    audio.pauseAll();
    EXPECT_TRUE(audio.paused());
    EXPECT_TRUE(audio.isPlaying(0));  // a paused clip still holds its channel
    // A piece started while paused plays (the level music restarts after an ad).
    audio.playMusic("MusicLevel1", true, 0.0f);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.resumeAll();
    EXPECT_FALSE(audio.paused());
    audio.stopMusic(0);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST(AudioSystem, SilentOptionOpensNothingAndEveryCallIsHarmless) {
    hp::AudioSystem::Options o = dummy();
    o.silent = true;
    hp::AudioSystem audio(o);
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(audio.play("SfxPopupYes"), -1);
    EXPECT_FALSE(audio.isPlaying(0));
    audio.playMusic("MusicHome");
    audio.pauseAll();
    audio.resumeAll();
    audio.update();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(hp::AudioSystem::instance(), nullptr);
}

TEST(AudioSystem, NoSoundDeviceRunsSilentlyWithOneLogLine) {
    // A driver that does not exist stands for a machine without a sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    hp::AudioSystem audio(hp::AudioSystem::Options{});
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.open());  // asking again does not log again
    EXPECT_EQ(audio.play("SfxPopupYes"), -1);
    audio.playMusic("MusicHome");
    audio.setListenerVolume(0.5f);
    EXPECT_EQ(countLines(hp::Log::recent(200), "no sound device"), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioSystem, DiskDriverWritesAudibleSamplesAfterAPlay) {
    hp::test::TempFolder dir;
    const auto file = dir.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    {
        hp::AudioSystem::Options o;
        o.soundFolder = std::filesystem::path(HEXPOP_CONTENT_DIR) / "Sounds";
        hp::AudioSystem audio(o);
        ASSERT_TRUE(audio.open());
        ASSERT_GE(audio.play("SfxPopupYes"), 0);
        sleepSeconds(0.4);
        audio.close();
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4000u);
    int loud = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        if (s > 1000 || s < -1000) ++loud;
    }
    EXPECT_GT(loud, 500);  // a real sound, not a click or silence
}
