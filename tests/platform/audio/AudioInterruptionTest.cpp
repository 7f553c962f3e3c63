// An interruption (a full-screen advert) holds every sound still until its last
// holder lets go, whatever the game asks of the sound meanwhile.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioInterruption.h"
#include "platform/audio/AudioSystem.h"

namespace {

// Drives the process-wide AudioInterruption depth by Begin and End around an AudioSystem on a
// dummy device, and checks what the audio plays, holds or drops. The fixture opens the audio at
// depth zero for each test, and clears the depth again afterwards so that no test inherits it.
hp::AudioSystem::Options dummyDevice() {
    hp::AudioSystem::Options o;
    o.dummyDevice = true;
    o.effectChannels = 3;
    o.soundFolder = std::filesystem::path(HEXPOP_CONTENT_DIR) / "Sounds";
    return o;
}

class AudioInterruptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset has to come before open, since audio opened at a depth above zero starts out
        // interrupted.
        hp::AudioInterruption::Reset();
        ASSERT_TRUE(audio.open());
    }
    void TearDown() override { hp::AudioInterruption::Reset(); }
    hp::AudioSystem audio{dummyDevice()};
};

TEST_F(AudioInterruptionTest, HoldsEverythingSilentUntilTheLastHolderEnds) {
    audio.playMusic("MusicLevel1", true, 0.0f);
    const int ch = audio.play("SfxVictory");
    ASSERT_GE(ch, 0);
    std::vector<bool> told;
    // The callback writes to a local vector by reference, so the listener is removed before the
    // test ends.
    const int id = hp::AudioInterruption::AddListener([&](bool on) { told.push_back(on); });

    hp::AudioInterruption::Begin();
    hp::AudioInterruption::Begin();  // a second holder
    EXPECT_TRUE(audio.interrupted());
    EXPECT_TRUE(audio.musicPausedNow());
    EXPECT_TRUE(audio.channelPausedNow(ch));
    EXPECT_EQ(audio.play("SfxPopupYes"), -1) << "a clip started meanwhile is dropped";
    audio.resumeAll();  // the game resumes its sound while the advert is still up
    EXPECT_TRUE(audio.musicPausedNow()) << "resuming waits for the interruption's end";
    audio.playMusic("MusicLevel2", true, 0.0f);  // the level music restarts under the advert
    audio.update();
    EXPECT_TRUE(audio.musicPausedNow()) << "a piece asked for meanwhile waits too";
    EXPECT_EQ(audio.currentMusic(), "MusicLevel2");

    // The depth goes from 2 to 1 here, so nothing may sound yet.
    hp::AudioInterruption::End();
    EXPECT_TRUE(audio.interrupted()) << "one holder is left";
    hp::AudioInterruption::End();
    EXPECT_FALSE(audio.interrupted());
    EXPECT_FALSE(audio.musicPausedNow());
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.musicSwitchPending()) << "the piece asked for meanwhile started at the end";
    // A clip already playing at Begin is held and carries on, unlike SfxPopupYes, which was asked
    // for meanwhile and got no channel.
    EXPECT_FALSE(audio.channelPausedNow(ch));
    EXPECT_GE(audio.play("SfxPopupYes"), 0);
    hp::AudioInterruption::End();  // one too many: ignored
    EXPECT_EQ(hp::AudioInterruption::Depth(), 0);
    // The depth ran 0, 1, 2, 1, 0, 0, and only the steps 0 to 1 and 1 to 0 are reported.
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "listeners hear only the two changes";
    hp::AudioInterruption::RemoveListener(id);
}

TEST_F(AudioInterruptionTest, AGamePauseOutlastsTheInterruption) {
    audio.playMusic("MusicLevel1", true, 0.0f);
    audio.pauseAll();  // the save-me offer paused everything before the advert
    hp::AudioInterruption::Begin();
    hp::AudioInterruption::End();
    // The two holds are kept apart: End lifts only the interruption's, and resumeAll then lifts
    // the game's.
    EXPECT_TRUE(audio.musicPausedNow()) << "the game's own pause still holds";
    audio.resumeAll();
    EXPECT_FALSE(audio.musicPausedNow());
}

TEST_F(AudioInterruptionTest, SoundOpenedDuringAnInterruptionStartsSilent) {
    // SetUp has already opened the audio, so it is closed first to make the next open happen at
    // depth 1.
    audio.close();
    hp::AudioInterruption::Begin();
    ASSERT_TRUE(audio.open());
    EXPECT_TRUE(audio.interrupted());
    EXPECT_EQ(audio.play("SfxPopupYes"), -1);
    hp::AudioInterruption::End();
    EXPECT_FALSE(audio.interrupted());
}

}  // namespace
