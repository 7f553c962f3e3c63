/*
 * Runs the save controller against real files in a temporary folder and checks what a start makes
 * of them and what a save leaves behind. A test saves through a controller or places raw bytes
 * with writeSave, then calls started, which builds a new controller on the same folder and loads,
 * as a restart would. Results are read from the public Player record, the bytes on disk and the
 * settings store. The fixture's store outlives the controllers that point to it, so a test opens a
 * second SettingsStore on the same path to see what reached the disk.
 */
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "player/AudioSwitches.h"
#include "player/DataController.h"
#include "player/SaveFile.h"
#include "player/SettingsKeys.h"
#include "platform/NrbfBytes.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace hp {
namespace {

using test::NrbfBytes;
using test::TempFolder;

// Records what the controller asks of the audio switches.
class RecordingAudio : public AudioSwitches {
public:
    // Tests set these two directly to stand for a switch the player has changed; toggles counts
    // calls to both Toggle methods together.
    bool sound = true, music = true;
    int toggles = 0;
    bool anyWithSound = false;
    bool IsSoundOn() const override { return sound; }
    bool IsMusicOn() const override { return music; }
    void ToggleSound(bool isOn, bool withSound) override {
        sound = isOn;
        ++toggles;
        // Or-ing latches the flag, so one call with sound among several still shows at the end.
        anyWithSound |= withSound;
    }
    void ToggleMusic(bool isOn, bool withSound) override {
        music = isOn;
        ++toggles;
        anyWithSound |= withSound;
    }
};

class DataControllerTest : public ::testing::Test {
protected:
    // Declaration order matters: the paths are built from dir, and store is opened on storePath.
    // Destruction runs in reverse, so the folder is removed after the store is gone. file only
    // joins strings and creates nothing.
    TempFolder dir;
    std::string folder = dir.file("data");
    std::string storePath = dir.file("data/settings.txt");
    std::string savePath = folder + "/plok.gd";
    SettingsStore store{storePath};

    // The switch is static and would outlast a test that left early with it set, making saves in
    // later tests fail.
    void TearDown() override { DataFolder::SetInterruptBeforeRenameForTesting(false); }

    // A controller that has just started: fresh record, then LoadLocal.
    std::unique_ptr<DataController> started(AudioSwitches* audio = nullptr) {
        auto c = std::make_unique<DataController>(folder, &store);
        // Audio has to be set before LoadLocal, because loading is when the stored switches are
        // passed on to it. Null is allowed and is what tests without audio use.
        c->SetAudio(audio);
        c->LoadLocal();
        return c;
    }
    void writeSave(const std::vector<uint8_t>& bytes) {
        // An output stream does not create missing parent folders, so the folder comes first. The
        // write truncates, so a second call in one test replaces the earlier save.
        std::filesystem::create_directories(folder);
        TempFolder::write(savePath, std::string(bytes.begin(), bytes.end()));
    }
};

// Whole vectors are compared, so the lengths are checked along with the values. A rating of -1
// means the level was never finished, which differs from 0, finished without a star.
void expectFresh(const PlayerData& p) {
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.TotalCoin, 0);
    EXPECT_EQ(p.TotalLives, 5);
    EXPECT_EQ(p.CharacterID, 0);
    EXPECT_EQ(p.TotalGuideLinePowerups, 0);
    EXPECT_EQ(p.BestScores, std::vector<int32_t>(300, 0));
    EXPECT_EQ(p.LevelRatings, std::vector<int32_t>(300, -1));
    EXPECT_EQ(p.SpecialBullets, std::vector<int32_t>(24, 0));
}

TEST_F(DataControllerTest, FirstStartGivesFreshValues) {
    auto c = started();
    expectFresh(c->Player);
    EXPECT_EQ(c->SavePath(), savePath);
    EXPECT_NE(Log::recent().find("-------------->" + folder), std::string::npos);
    EXPECT_FALSE(TempFolder::exists(savePath));  // loading never writes
}

TEST_F(DataControllerTest, FirstControllerIsTheInstance) {
    // Both controllers are alive at once, and the later one must not take over. Where earlier
    // tests ran in the same process, this also needs a destroyed controller to give up its place.
    DataController first(folder, &store);
    DataController second(folder, &store);
    EXPECT_EQ(DataController::Instance(), &first);
}

TEST_F(DataControllerTest, ProgressSurvivesARestart) {
    {
        // The inner scope destroys this controller before the next one starts, so its in-memory
        // record cannot be what the later checks see.
        auto c = started();
        c->Player.TotalCoin = 250;
        c->Player.CharacterID = 2;
        c->Player.CurrentLevel = 8;
        c->Player.BestScores[0] = 4321;
        c->Player.LevelRatings[0] = 3;
        ASSERT_TRUE(c->SaveLocal());
    }
    auto c = started();
    EXPECT_EQ(c->Player.TotalCoin, 250);
    EXPECT_EQ(c->Player.CharacterID, 2);
    EXPECT_EQ(c->Player.CurrentLevel, 8);
    EXPECT_EQ(c->Player.BestScores[0], 4321);
    EXPECT_EQ(c->Player.LevelRatings[0], 3);
    EXPECT_EQ(c->Player.TotalLives, 5);
    EXPECT_NE(Log::recent(3).find("load data player local done"), std::string::npos);
}

TEST_F(DataControllerTest, HundredEntryFileIsExtendedTo300) {
    PlayerData old;
    old.BestScores.assign(100, 0);
    old.LevelRatings.assign(100, 0);
    // Slot k gets the score 500 + k, so a shifted or partly copied array would show. After
    // loading, slot 99 still holds 599 and rating 3, while slot 100, the first added one, holds 0
    // and -1.
    for (int k = 0; k < 100; ++k) {
        old.BestScores[k] = 500 + k;
        old.LevelRatings[k] = k % 4;
    }
    old.CurrentLevel = 101;
    writeSave(SaveFile::Encode(old));
    auto c = started();
    ASSERT_EQ(c->Player.BestScores.size(), 300u);
    ASSERT_EQ(c->Player.LevelRatings.size(), 300u);
    for (int k = 0; k < 300; ++k) {
        EXPECT_EQ(c->Player.BestScores[k], k < 100 ? 500 + k : 0) << k;
        EXPECT_EQ(c->Player.LevelRatings[k], k < 100 ? k % 4 : -1) << k;
    }
    EXPECT_EQ(c->Player.CurrentLevel, 101);
}

TEST_F(DataControllerTest, ShortArraysOfUnequalLengthsAreMadeWhole) {
    PlayerData old;
    // The two arrays have different lengths, so each must be padded from its own end: scores from
    // slot 40 with 0, ratings from slot 100 with -1.
    old.BestScores.assign(40, 9);
    old.LevelRatings.assign(100, 2);
    old.CurrentLevel = 5;
    writeSave(SaveFile::Encode(old));
    auto c = started();
    ASSERT_EQ(c->Player.BestScores.size(), 300u);
    EXPECT_EQ(c->Player.BestScores[39], 9);
    EXPECT_EQ(c->Player.BestScores[40], 0);
    EXPECT_EQ(c->Player.LevelRatings[99], 2);
    EXPECT_EQ(c->Player.LevelRatings[100], -1);

    // Full ratings but short best scores: the scores are padded.
    old.BestScores.assign(10, 1);
    old.LevelRatings.assign(300, 1);
    writeSave(SaveFile::Encode(old));
    // The new controller is built and loaded before the assignment destroys the old one, so two
    // exist for a moment.
    c = started();
    EXPECT_EQ(c->Player.BestScores.size(), 300u);
    EXPECT_EQ(c->Player.BestScores[9], 1);
    EXPECT_EQ(c->Player.BestScores[299], 0);
}

TEST_F(DataControllerTest, CurrentLevelZeroLoadsAsOneAndLongArraysStay) {
    PlayerData old;
    old.CurrentLevel = 0;
    // With 320 entries the arrays are longer than the usual 300; loading fills up short arrays but
    // must not cut long ones, or results would be lost.
    old.BestScores.assign(320, 1);
    old.LevelRatings.assign(320, 2);
    writeSave(SaveFile::Encode(old));
    auto c = started();
    EXPECT_EQ(c->Player.CurrentLevel, 1);
    EXPECT_EQ(c->Player.BestScores.size(), 320u);
    EXPECT_EQ(c->Player.LevelRatings.size(), 320u);
}

TEST_F(DataControllerTest, SpecialBulletsAreZeroAfterLoading) {
    PlayerData old;
    old.CurrentLevel = 3;
    // Full, short and empty arrays must all end as 24 zeros, whatever the file held.
    for (std::vector<int32_t> bullets : {std::vector<int32_t>(24, 7), std::vector<int32_t>{1, 2, 3}, std::vector<int32_t>{}}) {
        old.SpecialBullets = bullets;
        writeSave(SaveFile::Encode(old));
        auto c = started();
        EXPECT_EQ(c->Player.SpecialBullets, std::vector<int32_t>(24, 0));
        // Level 3 differs from the fresh value 1, so this proves the file was really loaded and
        // the zeros are not just the fallback for an unreadable save.
        EXPECT_EQ(c->Player.CurrentLevel, 3);
    }
}

TEST_F(DataControllerTest, LevelResultRule) {
    auto c = started();
    // A reference to the live record, so the checks see each result as it is applied. Levels count
    // from 1 and slots from 0, which puts level 7 in slot 6. The last argument of ApplyLevelResult
    // is the best score so far, supplied by the caller.
    PlayerData& p = c->Player;

    // Losing level 7 the first time: finished without a star, best score alone.
    c->ApplyLevelResult(7, 0, 0, c->BestScoreOf(7));
    EXPECT_EQ(p.LevelRatings[6], 0);
    EXPECT_EQ(p.BestScores[6], 0);

    c->ApplyLevelResult(7, 9000, 1, c->BestScoreOf(7));
    EXPECT_EQ(p.BestScores[6], 9000);
    EXPECT_EQ(p.LevelRatings[6], 1);
    // Again with fewer points and more stars: the score stays, the rating rises.
    c->ApplyLevelResult(7, 5000, 3, c->BestScoreOf(7));
    EXPECT_EQ(p.BestScores[6], 9000);
    EXPECT_EQ(p.LevelRatings[6], 3);
    // A later loss lowers nothing.
    c->ApplyLevelResult(7, 0, 0, c->BestScoreOf(7));
    EXPECT_EQ(p.BestScores[6], 9000);
    EXPECT_EQ(p.LevelRatings[6], 3);

    // Winning level 12 while level 20 is unlocked leaves CurrentLevel alone.
    p.CurrentLevel = 20;
    c->ApplyLevelResult(12, 7000, 2, c->BestScoreOf(12));
    EXPECT_EQ(p.CurrentLevel, 20);
    EXPECT_EQ(p.LevelRatings[11], 2);

    // Level 300 lives in the file, level 301 in the settings store.
    c->ApplyLevelResult(300, 3000, 2, c->BestScoreOf(300));
    EXPECT_EQ(p.BestScores[299], 3000);
    EXPECT_EQ(p.LevelRatings[299], 2);
    EXPECT_FALSE(store.HasKey("scorelevel300"));
    EXPECT_EQ(c->RatingOf(301), -1);
    c->ApplyLevelResult(301, 0, 0, c->BestScoreOf(301));  // a loss still marks it finished
    // The fallback -5 can't be mistaken for a stored value, so reading 0 proves the key was
    // written. The loss leaves the score key absent.
    EXPECT_EQ(store.GetInt("ratelevel301", -5), 0);
    EXPECT_FALSE(store.HasKey("scorelevel301"));
    c->ApplyLevelResult(301, 3100, 3, c->BestScoreOf(301));
    // Both values are lower than the stored 3100 and 3, so neither may change; score and rating
    // keep their own maximum here as they do in the record.
    c->ApplyLevelResult(301, 100, 1, c->BestScoreOf(301));
    EXPECT_EQ(c->BestScoreOf(301), 3100);
    EXPECT_EQ(c->RatingOf(301), 3);
    // Both were flushed at once.
    SettingsStore onDisk(storePath);
    // onDisk is a separate object on the same path, so it shows what was written to the file and
    // not what store holds in memory.
    EXPECT_EQ(onDisk.GetInt("scorelevel301"), 3100);
    EXPECT_EQ(onDisk.GetInt("ratelevel301"), 3);

    // Every result was saved: a restart sees it.
    auto again = started();
    EXPECT_EQ(again->Player.BestScores[6], 9000);
    EXPECT_EQ(again->Player.LevelRatings[6], 3);
    EXPECT_EQ(again->Player.BestScores[299], 3000);
    // The 20 was set straight on the record and reached the file with a later result, since a save
    // writes the whole record. Finishing level 300 did not move it.
    EXPECT_EQ(again->Player.CurrentLevel, 20);
}

TEST_F(DataControllerTest, LevelResultOutsideTheLevelsChangesNothing) {
    auto c = started();
    // A full copy lets one comparison cover the whole record. Levels 0 and -4 would give slots -1
    // and -5, outside the arrays, so they must be refused before any indexing.
    PlayerData before = c->Player;
    c->ApplyLevelResult(0, 100, 3, 0);
    c->ApplyLevelResult(-4, 100, 3, 0);
    EXPECT_EQ(c->Player, before);
}

TEST_F(DataControllerTest, DamagedFileGivesFreshValuesAndStaysUntilNextSave) {
    // Level 50 and 999 coins differ from the fresh values, so a half-read file that leaked into
    // the record would fail expectFresh.
    std::vector<uint8_t> good = SaveFile::Encode([] {
        PlayerData p;
        p.CurrentLevel = 50;
        p.TotalCoin = 999;
        return p;
    }());
    // In order: half a save, a save short of its last byte, an empty file, text, and a well-formed
    // stream whose root is an array instead of the player class.
    std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2),
        std::vector<uint8_t>(good.begin(), good.end() - 1),
        {},
        NrbfBytes().str("garbage").bytes,
        NrbfBytes().header(1).intArray(1, {}).end().bytes,
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        writeSave(damaged[i]);
        auto c = started();
        expectFresh(c->Player);
        EXPECT_NE(Log::recent(1).find("cannot load the save file"), std::string::npos);
        // Loading must leave the damaged bytes exactly as they were; the file is replaced only by
        // the save that follows.
        EXPECT_EQ(TempFolder::read(savePath), std::string(damaged[i].begin(), damaged[i].end()));
        c->Player.TotalCoin = 17;
        ASSERT_TRUE(c->SaveLocal());
        EXPECT_EQ(started()->Player.TotalCoin, 17);
    }
}

// The unreadable file is moved aside at the first save (never written over),
// the player is told once, and only the newest few damaged files stay.
TEST_F(DataControllerTest, DamagedFileIsKeptBesideTheNewSave) {
    namespace fs = std::filesystem;
    auto keptFiles = [&] {
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind("plok.gd.damaged-", 0) == 0) kept.push_back(e.path().string());
        // Sorting by name puts the oldest file first only as long as the name suffixes sort in
        // order of creation. The front and back checks below depend on that.
        std::sort(kept.begin(), kept.end());
        return kept;
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::string bytes = "damaged save number " + std::to_string(i);
        writeSave(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        auto c = started();
        EXPECT_NE(c->TakeNotice().find("Damaged save kept aside"), std::string::npos);
        // TakeNotice hands the text over and clears it, so a second call gives an empty string.
        EXPECT_EQ(c->TakeNotice(), "") << "said once";
        EXPECT_EQ(TempFolder::read(savePath), bytes) << "loading leaves it alone";
        c->Player.TotalCoin = 40 + i;
        ASSERT_TRUE(c->SaveLocal());
        ASSERT_TRUE(c->SaveLocal());  // a second save keeps nothing more
        EXPECT_EQ(c->TakeNotice(), "");
        const auto kept = keptFiles();
        // The count grows by one a round until it reaches the limit. The cast gives std::min two
        // arguments of the same type.
        ASSERT_EQ(kept.size(), size_t(std::min(i + 1, int(DataController::DamagedFilesKept))));
        EXPECT_EQ(TempFolder::read(kept.back()), bytes) << "the newest damaged file is the one just found";
        EXPECT_EQ(started()->Player.TotalCoin, 40 + i);
    }
    // Five rounds made files 0 to 4. With 2 at the front, 0 and 1 are gone and three remain, so
    // this line has to change if DamagedFilesKept does.
    EXPECT_EQ(TempFolder::read(keptFiles().front()), "damaged save number 2") << "the oldest went first";
}

// A flipped high bit or an edited number in the current level is clamped on
// load, as values of 0 and below are.
TEST_F(DataControllerTest, HugeCurrentLevelIsClamped) {
    // The shift binds tighter than the or, so the second value is level 7 with bit 30 set,
    // 1073741831. The third is the smallest value that has to be clamped.
    for (int32_t level : {INT32_MAX, int32_t(1) << 30 | 7, DataController::MaxCurrentLevel + 1}) {
        PlayerData p;
        p.CurrentLevel = level;
        writeSave(SaveFile::Encode(p));
        EXPECT_EQ(started()->Player.CurrentLevel, DataController::MaxCurrentLevel) << level;
    }
    PlayerData p;
    // The limit itself is a valid level and must load unchanged.
    p.CurrentLevel = DataController::MaxCurrentLevel;
    writeSave(SaveFile::Encode(p));
    EXPECT_EQ(started()->Player.CurrentLevel, DataController::MaxCurrentLevel);
}

// A save that fails is said once per run; later saves try again without a word.
TEST_F(DataControllerTest, FailedSaveLeavesOneNoticeAndIsTriedAgain) {
    auto c = started();
    EXPECT_EQ(c->TakeNotice(), "");
    // This comes after started, so loading met a missing file and not a folder, and the first
    // notice is empty.
    std::filesystem::create_directories(savePath);  // a folder where the file should be
    c->Player.TotalCoin = 8;
    EXPECT_FALSE(c->SaveLocal());
    EXPECT_EQ(c->TakeNotice(), "Progress could not be saved");
    EXPECT_FALSE(c->SaveLocal());
    EXPECT_EQ(c->TakeNotice(), "") << "once per run";
    // remove deletes an empty folder, which clears the way for the next save by the same
    // controller.
    std::filesystem::remove(savePath);
    EXPECT_TRUE(c->SaveLocal());
    EXPECT_EQ(started()->Player.TotalCoin, 8);
}

TEST_F(DataControllerTest, OversizedFileIsRejectedWithoutReadingIt) {
    std::filesystem::create_directories(folder);
    {
        std::ofstream f(savePath, std::ios::binary);
        // Seeking past the end and writing one byte gives a file of MaxFileBytes + 11 bytes
        // without writing the rest by hand.
        f.seekp(std::streamoff(SaveFile::MaxFileBytes) + 10);
        f.put('x');
    }
    auto c = started();
    expectFresh(c->Player);
}

TEST_F(DataControllerTest, SaveInterruptedBeforeRenameLeavesPreviousSaveReadable) {
    {
        auto c = started();
        c->Player.TotalCoin = 10;
        c->Player.CurrentLevel = 4;
        ASSERT_TRUE(c->SaveLocal());
        c->Player.TotalCoin = 20;
        c->Player.CurrentLevel = 5;
        // The first save stored 10 coins and level 4. This one stops after the temporary file is
        // written but before it takes the real name, so 20 and 5 must not be what a restart loads.
        DataFolder::SetInterruptBeforeRenameForTesting(true);
        EXPECT_FALSE(c->SaveLocal());
        DataFolder::SetInterruptBeforeRenameForTesting(false);
        EXPECT_EQ(c->Player.TotalCoin, 20);  // memory keeps the progress
    }
    // The leftover temporary file is still there when the next controller starts, so loading has
    // to ignore it and read the real save.
    EXPECT_TRUE(TempFolder::exists(DataFolder::TempPathFor(savePath)));
    auto c = started();
    EXPECT_EQ(c->Player.TotalCoin, 10);
    EXPECT_EQ(c->Player.CurrentLevel, 4);
}

TEST_F(DataControllerTest, FailedWriteKeepsProgressAndStoresSwitches) {
    RecordingAudio audio;
    auto c = started(&audio);
    // A folder where the save file should be: the write cannot succeed.
    std::filesystem::create_directories(savePath);
    audio.sound = false;
    c->Player.TotalCoin = 5;
    EXPECT_FALSE(c->SaveLocal());
    EXPECT_EQ(c->Player.TotalCoin, 5);
    // The switches go to the store even though the save file failed. The fallback 9 is neither on
    // nor off, so a missing key would show.
    EXPECT_EQ(store.GetInt("SoundOn", 9), 0);
    EXPECT_EQ(store.GetInt("MusicOn", 9), 1);
}

TEST_F(DataControllerTest, SoundSwitchesAreAppliedAfterLoadingWithoutClick) {
    struct Case {
        std::optional<int> sound, music;
        bool soundOn, musicOn;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true},
        {0, 1, false, true},
        {1, 0, true, false},
        {2, -1, false, false},  // only exactly 1 is on
    };
    for (const Case& k : cases) {
        // Clears the keys of the previous case, so an empty optional really means a missing key,
        // which counts as on.
        store.DeleteAll();
        if (k.sound) store.SetInt(SettingsKeys::SoundOn, *k.sound);
        if (k.music) store.SetInt(SettingsKeys::MusicOn, *k.music);
        RecordingAudio audio;
        // Audio starts opposite to the expected state, so a match can only come from a toggle
        // during loading.
        audio.sound = !k.soundOn;
        audio.music = !k.musicOn;
        auto c = started(&audio);
        EXPECT_EQ(audio.sound, k.soundOn);
        EXPECT_EQ(audio.music, k.musicOn);
        EXPECT_EQ(audio.toggles, 2);
        EXPECT_FALSE(audio.anyWithSound);
    }
}

TEST_F(DataControllerTest, SaveStoresTheSwitchesUnflushed) {
    RecordingAudio audio;
    auto c = started(&audio);
    audio.sound = false;
    audio.music = true;
    ASSERT_TRUE(c->Save());
    EXPECT_EQ(store.GetInt(SettingsKeys::SoundOn), 0);
    EXPECT_EQ(store.GetInt(SettingsKeys::MusicOn), 1);
    // Save changes the store in memory but does not write its file, so a second store on that path
    // lacks the key until store.Save runs.
    EXPECT_FALSE(SettingsStore(storePath).HasKey(SettingsKeys::SoundOn));
    store.Save();
    // The fallback is 1, so a 0 here must come from the file.
    EXPECT_EQ(SettingsStore(storePath).GetInt(SettingsKeys::SoundOn, 1), 0);
}

}  // namespace
}  // namespace hp
