// In a web build the data folder lives in the browser's storage, and only a
// sync writes it there: every writer of a data file must ask for one after it
// has written, or a reload loses what it wrote. Natively the sync only counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/TempFolder.h"
#include "platform/BrowserStorage.h"
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"
#include "player/DataController.h"
#include "player/SaveFile.h"
#include "services/Analytics.h"

namespace hp::test {
namespace {

struct Writer {
    const char* name;
    const char* file;  // what it writes, in the data folder
    std::function<void(const std::string& folder)> write;
};

TEST(StorageSync, EveryWriterOfADataFileSyncsAfterItsWrite) {
    const Writer writers[] = {
        {"save file", "plok.gd",
         [](const std::string& folder) {
             SettingsStore store(folder + "/settings.txt");
             DataController data(folder, &store);
             data.LoadLocal();
             data.Player.CurrentLevel = 4;
             ASSERT_TRUE(data.SaveLocal());
         }},
        {"level result", "plok.gd",
         [](const std::string& folder) {
             SettingsStore store(folder + "/settings.txt");
             DataController data(folder, &store);
             data.LoadLocal();
             data.ApplyLevelResult(1, 1200, 2, 0);
         }},
        {"settings store", "settings.txt",
         [](const std::string& folder) {
             SettingsStore store(folder + "/settings.txt");
             store.SetInt("SoundOn", 0);
             ASSERT_TRUE(store.Save());
         }},
        {"analytics event", "analytics.jsonl",
         [](const std::string& folder) {
             Analytics::SetFileForTesting(folder + "/analytics.jsonl");
             Analytics::LogEvent("level_finish_state", {{"level_finished", "1"}});
             Analytics::SetFileForTesting("");
         }},
        {"analytics user property", "analytics.jsonl",
         [](const std::string& folder) {
             Analytics::SetFileForTesting(folder + "/analytics.jsonl");
             Analytics::SetUserProperty("current_level", "3");
             Analytics::SetFileForTesting("");
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        TempFolder dir;
        const std::string folder = dir.file("data");
        ASSERT_TRUE(DataFolder::CreateFolder(folder));
        const uint64_t before = BrowserStorage::SyncCount();
        w.write(folder);
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + w.file));
        EXPECT_GT(BrowserStorage::SyncCount(), before);
    }
}

TEST(StorageSync, EachSaveSyncsAgainAndNothingWrittenSyncsNothing) {
    TempFolder dir;
    SettingsStore store(dir.file("settings.txt"));
    uint64_t n = BrowserStorage::SyncCount();
    for (int i = 1; i <= 3; ++i) {
        store.SetInt("countTotalPlay", i);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(BrowserStorage::SyncCount(), n + uint64_t(i)) << "save " << i;
    }
    n = BrowserStorage::SyncCount();
    ASSERT_TRUE(store.Save());  // nothing changed: no write
    EXPECT_EQ(BrowserStorage::SyncCount(), n);

    // A write that fails before the file is replaced changed nothing to sync.
    DataFolder::SetInterruptBeforeRenameForTesting(true);
    std::string error;
    EXPECT_FALSE(DataFolder::WriteFileAtomically(dir.file("plok.gd"), "data", &error));
    DataFolder::SetInterruptBeforeRenameForTesting(false);
    EXPECT_EQ(BrowserStorage::SyncCount(), n);
}

// A level's end saves the progress twice (at the end and after the score has
// counted up): the second save of the same progress writes nothing, and any
// change is on disk as soon as its save returns.
TEST(StorageSync, AnUnchangedSaveWritesNothingAndEveryChangeIsWritten) {
    TempFolder dir;
    SettingsStore store(dir.file("settings.txt"));
    DataController data(dir.path().string(), &store);
    data.LoadLocal();
    data.ApplyLevelResult(1, 1200, 2, 0);
    uint64_t n = BrowserStorage::SyncCount();
    data.ApplyLevelResult(1, 1200, 2, 1200);  // the same result again
    EXPECT_EQ(BrowserStorage::SyncCount(), n) << "nothing new to write";
    data.ApplyLevelResult(1, 1500, 3, 1200);  // the balls left after the win counted in
    EXPECT_EQ(BrowserStorage::SyncCount(), n + 1);
    PlayerData onDisk;
    std::string error;
    ASSERT_EQ(SaveFile::Read(data.SavePath(), onDisk, error), SaveFile::ReadStatus::Loaded) << error;
    EXPECT_EQ(onDisk.BestScores[0], 1500);
    EXPECT_EQ(onDisk.LevelRatings[0], 3);

    // A controller made afresh, as at the next start, reads the file as saved: its unchanged save writes nothing.
    SettingsStore store2(dir.file("settings.txt"));
    DataController next(dir.path().string(), &store2);
    next.LoadLocal();
    n = BrowserStorage::SyncCount();
    ASSERT_TRUE(next.SaveLocal());
    EXPECT_EQ(BrowserStorage::SyncCount(), n);
    next.Player.TotalCoin += 10;
    ASSERT_TRUE(next.SaveLocal());
    EXPECT_EQ(BrowserStorage::SyncCount(), n + 1);
}

}  // namespace
}  // namespace hp::test
