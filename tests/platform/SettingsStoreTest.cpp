/*
 * Checks that settings written through one SettingsStore come back from its file through another,
 * and what is left when the file is missing, damaged or only half written. Set and delete calls
 * change the values in memory, and Save writes them to a temporary file that is renamed over the
 * real one. Save leaves the file alone when nothing has changed, and keeps the change pending when
 * it fails. Most tests therefore open a second store on the same path, since only that shows what
 * reached the disk.
 */
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hp {
namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    test::TempFolder dir;
    // Built from dir, so it must stay declared after it: members are initialized in the order of
    // their declaration.
    std::string path = dir.file("settings.txt");
    // The interrupt switch belongs to DataFolder, not to one store, and would stay on for later
    // tests if a failed ASSERT left a test early. So it is reset here in any case.
    void TearDown() override { DataFolder::SetInterruptBeforeRenameForTesting(false); }
};

TEST_F(SettingsStoreTest, MissingFileGivesDefaults) {
    SettingsStore store;
    // A missing file counts as a normal first start and opens with true, unlike a damaged or
    // unreadable one.
    EXPECT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("SoundOn", 1), 1);
    EXPECT_EQ(store.GetInt("ratelevel301", -1), -1);
    EXPECT_FLOAT_EQ(store.GetFloat("volume", 0.25f), 0.25f);
    // Reading with a default does not create the key.
    EXPECT_FALSE(store.HasKey("SoundOn"));
    // Nothing changed, so nothing is written.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(test::TempFolder::exists(path));
}

TEST_F(SettingsStoreTest, ValuesAndAnyKeySurviveSaveAndReload) {
    // Keys that could be confused with the file's own syntax: separators, line breaks, text that
    // looks like an escape, a comment or an integer entry, and raw bytes. The key with a NUL
    // inside needs its length of 8 given, or the string would end at "nul".
    const std::vector<std::string> keys = {
        "SoundOn", "with space", "tab\there", "new\nline", "back\\slash", "\\x41 literal", "", "caf\xc3\xa9",
        std::string("nul\0byte", 8), "#hash", "i 5", "trailing ", "\x7f\x01\xff",
    };
    const float floats[] = {0.0f, -1.5f, 3.14159274f, 1e-30f, 3.4e38f, std::numeric_limits<float>::infinity()};
    const std::string floatKeys[] = {"f0", "f1", "f2", "f3", "f4", "f5"};
    {
        SettingsStore store(path);
        // Every key gets a different value, from -5000 for index 0 to 7000 for index 12, so two
        // keys swapped on reload would show. None equals the default 7 used when reading back.
        for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], int(i) * 1000 - 5000);
        store.SetInt("min", std::numeric_limits<int>::min());
        store.SetInt("max", std::numeric_limits<int>::max());
        for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat(floatKeys[i], floats[i]);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore again;
    ASSERT_TRUE(again.Open(path));
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(again.GetInt(keys[i], 7), int(i) * 1000 - 5000) << i;
    EXPECT_EQ(again.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("max"), std::numeric_limits<int>::max());
    // Compared exactly, not approximately: the text in the file must hold enough digits to give
    // back the same float.
    for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(again.GetFloat(floatKeys[i], 9.0f), floats[i]) << i;
    // 13 keys, 2 limits and 6 floats make 21. A smaller number would mean that two keys had been
    // written alike.
    EXPECT_EQ(again.Keys().size(), keys.size() + 2 + std::size(floats));
}

// NaN differs from itself, so it cannot join the equality checks above and is tested with isnan.
TEST_F(SettingsStoreTest, NanSurvivesReload) {
    {
        SettingsStore store(path);
        store.SetFloat("nan", std::nanf(""));
        ASSERT_TRUE(store.Save());
    }
    SettingsStore again(path);
    EXPECT_TRUE(std::isnan(again.GetFloat("nan", 1.0f)));
}

// The type is stored with the value, and reads do not convert: the integer 4 read as a float gives
// the default -2, before and after a reload.
TEST_F(SettingsStoreTest, WrongTypeReadGivesDefault) {
    SettingsStore store(path);
    store.SetInt("count", 4);
    store.SetFloat("ratio", 0.5f);
    EXPECT_FLOAT_EQ(store.GetFloat("count", -2.0f), -2.0f);
    EXPECT_EQ(store.GetInt("ratio", 9), 9);
    ASSERT_TRUE(store.Save());
    SettingsStore again(path);
    EXPECT_FLOAT_EQ(again.GetFloat("count", -2.0f), -2.0f);
    EXPECT_EQ(again.GetInt("ratio", 9), 9);
    // Setting the other type replaces the value.
    again.SetFloat("count", 1.25f);
    EXPECT_EQ(again.GetInt("count", 3), 3);
    EXPECT_FLOAT_EQ(again.GetFloat("count"), 1.25f);
}

TEST_F(SettingsStoreTest, DeletionsReachTheFile) {
    {
        SettingsStore store(path);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetFloat("c", 3.0f);
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        // A deletion alone counts as a change, so this Save must rewrite the file without "a".
        ASSERT_TRUE(store.Save());
    }
    {
        SettingsStore store(path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        store.DeleteAll();
        EXPECT_TRUE(store.Keys().empty());
        ASSERT_TRUE(store.Save());
    }
    SettingsStore store(path);
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(SettingsStoreTest, LeftoverTempFileDoesNotHideLastGoodValues) {
    {
        SettingsStore store(path);
        store.SetInt("count_open_games", 3);
        ASSERT_TRUE(store.Save());
    }
    // A flush that died after writing part of its temporary file.
    test::TempFolder::write(DataFolder::TempPathFor(path), "# hexpop settings 1\ni count_open_games 9");
    SettingsStore store;
    EXPECT_TRUE(store.Open(path));
    // The value comes from the real file; the 9 in the leftover temporary file is ignored. The
    // next Save writes over that leftover and renames it away.
    EXPECT_EQ(store.GetInt("count_open_games"), 3);
    store.SetInt("count_open_games", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(test::TempFolder::exists(DataFolder::TempPathFor(path)));
    EXPECT_EQ(SettingsStore(path).GetInt("count_open_games"), 4);
}

TEST_F(SettingsStoreTest, FlushInterruptedBeforeRenameKeepsOldFileAndRetries) {
    SettingsStore store(path);
    store.SetInt("IsDoneRating", 1);
    ASSERT_TRUE(store.Save());
    const std::string before = test::TempFolder::read(path);

    store.SetInt("IsDoneRating", 5);
    DataFolder::SetInterruptBeforeRenameForTesting(true);
    EXPECT_FALSE(store.Save());
    DataFolder::SetInterruptBeforeRenameForTesting(false);
    // The interrupt comes after the temporary file is written but before the rename, so the real
    // file must still be the same byte for byte.
    EXPECT_EQ(test::TempFolder::read(path), before);
    EXPECT_EQ(SettingsStore(path).GetInt("IsDoneRating"), 1);

    // The change is still pending and the next flush writes it.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(path).GetInt("IsDoneRating"), 5);
}

TEST_F(SettingsStoreTest, CorruptFileIsReportedReadEmptyAndKeptUntilNextFlush) {
    const std::string good = "# hexpop settings 1\ni a 1\n";
    // Each text has one defect. In "cut short" the last line only lacks its newline: "i b 2" could
    // be the start of a longer number, so it must not be accepted. 99999999999 is well formed but
    // larger than an int can hold.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no header", "i a 1\n"},
        {"cut short", "# hexpop settings 1\ni a 1\ni b 2"},
        {"unknown type", good + "x b 2\n"},
        {"bad integer", good + "i b 12z\n"},
        {"integer out of range", good + "i b 99999999999\n"},
        {"bad float", good + "f b 1.5.5\n"},
        {"missing value", good + "i b\n"},
        {"bad escape", good + "i b\\q 2\n"},
        {"short escape", good + "i b\\x4 2\n"},
        {"raw control byte in key", good + "i b\x01 2\n"},
        {"binary junk", std::string("\x00\xff\x13\n", 4)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        test::TempFolder::write(path, text);
        SettingsStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_NE(Log::recent(1).find("settings store"), std::string::npos);
        // Many of the cases hold a valid "i a 1" line before the defect, and even that is dropped:
        // a file is read whole or not at all.
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", -7), -7);
        EXPECT_TRUE(store.Save());  // nothing changed: the bad file stays
        EXPECT_EQ(test::TempFolder::read(path), text);
        // The first real change is what allows Save to replace the damaged file with a good one.
        store.SetInt("a", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(path).GetInt("a"), 2);
    }
}

TEST_F(SettingsStoreTest, UnreadableFileIsReportedNotFatal) {
    // A folder where the file should be cannot be read, nor replaced.
    std::filesystem::create_directory(path);
    SettingsStore store;
    EXPECT_FALSE(store.Open(path));
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    // A failed Save does not lose the value, which can still be read from memory.
    EXPECT_EQ(store.GetInt("a"), 1);
}

}  // namespace
}  // namespace hp
