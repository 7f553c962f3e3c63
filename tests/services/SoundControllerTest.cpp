// The audio controller: its three effect channels, the sound and music
// switches and where they are stored, the paused channels, the looping music
// channel, and the registries' clips. The output is SDL's disk audio driver,
// so the tests listen to the samples that were really mixed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"
#include "services/GameSfxController.h"
#include "services/SoundClip.h"
#include "services/SoundController.h"
#include "services/UISfxController.h"

namespace hp::test {
namespace {

// Plays effects and music through a SoundController on a real AudioSystem and judges the result
// both by the mixer's state and by the samples written to a file. The controller takes its
// switches from the SettingsStore when it is built, so tests store a value, build a controller and
// look at the volumes. Channel numbers returned by the controller start at 1 while the mixer's
// start at 0. Sound is mixed in real time, so a test has to sleep before it can expect samples.
const std::filesystem::path kSounds = std::filesystem::path(HEXPOP_CONTENT_DIR) / "Sounds";

// A real sleep: the device mixes on its own thread and knows nothing of simulated frames.
void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before open(), when SDL's disk driver looks up its output file. The final 1
        // overwrites the path left by the previous test.
        setenv("SDL_DISKAUDIOFILE", wave.string().c_str(), 1);
        AudioSystem::Options o;
        o.driver = "disk";
        o.soundFolder = kSounds;
        audio = std::make_unique<AudioSystem>(o);
        ASSERT_TRUE(audio->open());
        store = std::make_unique<SettingsStore>(settingsFile.string());
    }
    void TearDown() override {
        // The controller points to the audio system, so it has to go first.
        sound.reset();
        audio.reset();
    }
    // Each call builds a new controller from the stored switches and then deletes the old one, so
    // a reference from an earlier call must not be used any more.
    SoundController& controller() {
        sound = std::make_unique<SoundController>(store.get(), audio.get());
        return *sound;
    }
    // The loudest sample the device was given so far (closes the output to flush it).
    int loudestSample() {
        // Nothing can be played after this, so call it last in a test.
        audio->close();
        std::ifstream in(wave, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        int loudest = 0;
        // Two bytes a sample; the bound i + 1 skips a single byte left over at the end.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Low byte first: 0x34 then 0x12 gives 0x1234, or 4660. Going through uint8_t stops a
            // byte above 0x7F from spreading its sign into the high half.
            const int16_t v = int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1])) << 8);
            // Widened to int before abs(), because the magnitude of -32768 does not fit into 16
            // bits.
            loudest = std::max(loudest, std::abs(int(v)));
        }
        return loudest;
    }

    // Declared before the two paths, whose initialisers use it; members are built in this order.
    TempFolder tmp;
    const std::filesystem::path wave = tmp.path() / "out.raw";
    const std::filesystem::path settingsFile = tmp.path() / "settings.txt";
    UISfxController ui;
    GameSfxController game;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<SoundController> sound;
};

TEST_F(SoundControllerTest, FourEffectsInOneFrameLandOnChannelsOneTwoThreeAndThree) {
    SoundController& s = controller();
    EXPECT_EQ(s.PlaySingle(ui.SfxVictory), 1);
    EXPECT_EQ(s.PlaySingle(ui.SfxVictory), 2);
    EXPECT_EQ(s.PlaySingle(ui.SfxVictory), 3);
    EXPECT_EQ(s.PlaySingle(ui.SfxVictory), 3);
    EXPECT_EQ(s.PlaySingle(ui.SfxVictory), 3) << "channel 3 takes every further sound";
    // Five sounds occupy five mixer channels, though the controller names just three: its channel
    // 3 can hold several at once instead of cutting one off.
    for (int ch = 0; ch < 5; ++ch) EXPECT_TRUE(audio->isPlaying(ch)) << "the sounds overlap on channel 3";
    sleepSeconds(0.3);
    // About 3% of the full 16-bit range, enough to tell a sound from silence without depending on
    // the clip's exact level.
    EXPECT_GT(loudestSample(), 1000);
}

TEST_F(SoundControllerTest, WithTheSoundOffEffectsStartButPlayAtVolumeZero) {
    SoundController& s = controller();
    s.ToggleSound(false, false);
    EXPECT_EQ(s.PlaySingle(ui.SfxVictory), 1) << "the effect still starts";
    // Mixer channel 0 is the controller's channel 1.
    EXPECT_EQ(audio->mixerChannelVolume(0), 0);
    sleepSeconds(0.3);
    EXPECT_EQ(loudestSample(), 0) << "nothing was heard";
}

TEST_F(SoundControllerTest, WithTheSoundOnAnEffectIsHeard) {
    SoundController& s = controller();
    EXPECT_EQ(s.PlaySingle("SfxBallPops"), 1) << "a list by its name";
    sleepSeconds(0.3);
    EXPECT_GT(loudestSample(), 1000);
}

TEST_F(SoundControllerTest, OnlyAStoredOneCountsAsOn) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        store->SetInt(SoundController::SoundOnKey, c.stored);
        store->SetInt(SoundController::MusicOnKey, c.stored);
        // A new controller for each case, as the point is what it makes of the value already
        // stored.
        SoundController& s = controller();
        EXPECT_EQ(s.IsSoundOn(), c.on) << c.stored;
        EXPECT_EQ(s.IsMusicOn(), c.on) << c.stored;
        EXPECT_EQ(audio->mixerChannelVolume(0) > 0, c.on) << c.stored;
        EXPECT_EQ(audio->mixerMusicVolume() > 0, c.on) << c.stored;
    }
    // With the keys gone the default applies, which differs from a stored 0.
    store->DeleteAll();
    EXPECT_TRUE(controller().IsSoundOn()) << "on by default";
}

TEST_F(SoundControllerTest, TheMusicSwitchIsStoredAndTheMusicChannelLoops) {
    SoundController& s = controller();
    s.ToggleMusic(false, false);
    // A second store opened on the same file sees what is on disk, not what the first one holds in
    // memory. The default of 1 makes a missing entry fail the check.
    EXPECT_EQ(SettingsStore(settingsFile.string()).GetInt(SoundController::MusicOnKey, 1), 0)
        << "written to the file at once";
    EXPECT_FALSE(controller().IsMusicOn()) << "read back by the next controller";
    // A short clip on the music channel: it is still playing well after its end.
    controller().PlayMusic(ui.SfxPopupYes);
    sleepSeconds(0.8);
    audio->update();
    EXPECT_TRUE(audio->isMusicPlaying());
    // With music off the piece runs on at volume zero, which is why switching it on needs no
    // restart.
    EXPECT_EQ(audio->mixerMusicVolume(), 0);
    sound->ToggleMusic(true, false);
    EXPECT_GT(audio->mixerMusicVolume(), 0) << "audible at once";
    EXPECT_EQ(sound->CurrentMusic(), "SfxPopupYes") << "without restarting another piece";
}

TEST_F(SoundControllerTest, APausedChannelCountsAsFreeAndResumeBringsTheRestBack) {
    SoundController& s = controller();
    ASSERT_EQ(s.PlaySingle(ui.SfxVictory), 1);
    ASSERT_EQ(s.PlaySingle(ui.SfxVictory), 2);
    s.PauseAll();
    // Pausing does not reserve a channel: the new sound takes channel 1, and the paused effect
    // there is not brought back by ResumeAll(). The one on channel 2 is.
    EXPECT_EQ(s.PlaySingle(ui.SfxPopupYes), 1) << "the paused channel takes the new sound";
    EXPECT_FALSE(audio->isPaused(0));
    EXPECT_TRUE(audio->isPaused(1));
    s.ResumeAll();
    EXPECT_FALSE(audio->isPaused(1));
    EXPECT_TRUE(audio->isPlaying(1));
}

TEST_F(SoundControllerTest, EveryClipOfTheRegistriesIsShipped) {
    // The casts give both registries their common base type, so that one loop can go through them.
    for (const SfxRegistry* r : {static_cast<const SfxRegistry*>(&ui), static_cast<const SfxRegistry*>(&game)})
        for (const auto& [name, clip] : r->Entries()) {
            ASSERT_FALSE(clip->empty()) << name;
            for (const std::string& n : clip->names()) EXPECT_TRUE(std::filesystem::exists(kSounds / (n + ".ogg"))) << n;
        }
    // The same address, so Find() hands out the registry's own clip and not a copy.
    EXPECT_EQ(ui.Find("SfxVoiceFailed"), &ui.SfxVoiceFailed);
    EXPECT_TRUE(game.SfxBallPops.isList());
}

}  // namespace
}  // namespace hp::test
