/*
 * Exercises the data folder and the log file on real files in a temporary directory: how the path
 * is chosen, how folders are created, how files are read under a size limit and how they are
 * replaced atomically. DataFolder and Log are driven through static calls, so their settings
 * outlive a test, and the fixture resets them after each one. The write tests compare inode
 * numbers and a sync counter around a call, which tells a real write from a skipped one even when
 * the bytes are equal.
 */
#include "platform/BrowserStorage.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>

namespace hp {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable for the scope, which is different from setting it to an
    // empty one.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // Stays empty if the variable was not set before, and the destructor then unsets it instead of
    // leaving an empty value behind.
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    test::TempFolder dir;
    // The reset happens here and not at the end of each test because a failed ASSERT leaves the
    // test body early. It also runs before `dir` is destroyed.
    void TearDown() override {
        DataFolder::SetOverride("");
        DataFolder::SetInterruptBeforeRenameForTesting(false);
        Log::setFile("");
    }
};

TEST_F(DataFolderTest, PathFollowsOverrideThenXdgThenHome) {
    // Lives to the end of the test, while the XDG values below change from block to block.
    ScopedEnv home("HOME", "/home/someone");
    {
        // The trailing slash must not be doubled when the folder name is appended.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg/");
        EXPECT_EQ(DataFolder::Path(), "/data/xdg/hexpop");
        // An override is taken as the whole path: no folder name is added, only the trailing slash
        // goes.
        DataFolder::SetOverride("/chosen/dir/");
        EXPECT_EQ(DataFolder::Path(), "/chosen/dir");
        DataFolder::SetOverride("");
    }
    {
        // Relative and empty values do not count.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/path");
        EXPECT_EQ(DataFolder::Path(), "/home/someone/.local/share/hexpop");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "");
    EXPECT_EQ(DataFolder::Path(), "/home/someone/.local/share/hexpop");
}

TEST_F(DataFolderTest, EnsureCreatesNestedFolderAndStartLogWritesThere) {
    // Neither a nor a/b exists yet, so every level has to be created.
    std::string target = dir.file("a/b/hexpop");
    DataFolder::SetOverride(target);
    ASSERT_TRUE(DataFolder::StartLog());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    Log::info("data folder log check");
    Log::flush();
    EXPECT_NE(test::TempFolder::read(target + "/hexpop.log").find("data folder log check"), std::string::npos);
    EXPECT_TRUE(DataFolder::Ensure());  // already there
}

TEST_F(DataFolderTest, EnsureFailsCleanlyOnAFile) {
    test::TempFolder::write(dir.file("plain"), "x");
    DataFolder::SetOverride(dir.file("plain"));
    EXPECT_FALSE(DataFolder::Ensure());
    // Here the plain file stands where a parent folder would be needed, so creation fails one
    // level higher up.
    DataFolder::SetOverride(dir.file("plain/below"));
    EXPECT_FALSE(DataFolder::Ensure());
}

TEST_F(DataFolderTest, ReadFileReportsMissingTooLargeAndContent) {
    EXPECT_EQ(DataFolder::ReadFile(dir.file("none"), 100).status, DataFolder::ReadStatus::Missing);
    // One byte over the first limit of 100 and exactly at the second of 101, which shows that the
    // limit itself is still allowed.
    test::TempFolder::write(dir.file("f"), std::string(101, 'z'));
    auto big = DataFolder::ReadFile(dir.file("f"), 100);
    EXPECT_EQ(big.status, DataFolder::ReadStatus::Failed);
    EXPECT_TRUE(big.bytes.empty());
    auto ok = DataFolder::ReadFile(dir.file("f"), 101);
    EXPECT_EQ(ok.status, DataFolder::ReadStatus::Ok);
    EXPECT_EQ(ok.bytes, std::string(101, 'z'));
    // A folder exists but is no readable file, so it counts as Failed and not as Missing.
    EXPECT_EQ(DataFolder::ReadFile(dir.path(), 100).status, DataFolder::ReadStatus::Failed);
}

TEST_F(DataFolderTest, AtomicWriteReplacesWholeFileOrNothing) {
    std::string f = dir.file("save");
    ASSERT_TRUE(DataFolder::WriteFileAtomically(f, "first version, long"));
    // Shorter than the first text (6 bytes after 19), so a write over the old file without
    // truncation would leave a tail.
    ASSERT_TRUE(DataFolder::WriteFileAtomically(f, "second"));
    EXPECT_EQ(test::TempFolder::read(f), "second");
    EXPECT_FALSE(test::TempFolder::exists(DataFolder::TempPathFor(f)));

    // Stops the next write just before its rename, the moment at which the target must still hold
    // its old content.
    DataFolder::SetInterruptBeforeRenameForTesting(true);
    std::string error;
    EXPECT_FALSE(DataFolder::WriteFileAtomically(f, "third", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::TempFolder::read(f), "second");

    std::string missing = dir.file("no/such/folder/save");
    EXPECT_FALSE(DataFolder::WriteFileAtomically(missing, "x", &error));
    // `error` already holds the earlier message, so looking for the folder name proves that this
    // failure wrote its own. Missing parent folders are not created by the write.
    EXPECT_NE(error.find("no/such/folder"), std::string::npos);
}

// Writing the bytes the file already holds (as this process wrote or read
// them) is skipped; anything that may have changed the file on disk since
// makes the write happen again.
TEST_F(DataFolderTest, AWriteOfTheSameBytesIsSkippedOnlyWhileTheFileIsUntouched) {
    // One way a file can be treated between two writes. The texts "saved", "SAVED" and "spoil" all
    // have five bytes, so size alone cannot tell them apart.
    struct Case {
        const char* name;
        std::function<void(const std::string& f)> between;  // after the first write of "saved"
        std::string second;                                   // what is then written
        // Whether the second write must really reach the disk; a skipped write still returns true.
        bool written;
    };
    const Case cases[] = {
        {"the same bytes", [](const std::string&) {}, "saved", false},
        {"other bytes", [](const std::string&) {}, "saved!", true},
        {"other bytes of the same size", [](const std::string&) {}, "SAVED", true},
        {"the file changed in place", [](const std::string& f) { test::TempFolder::write(f, "spoil"); }, "saved", true},
        {"the file removed", [](const std::string& f) { std::filesystem::remove(f); }, "saved", true},
        {"the file replaced by a copy",
         [](const std::string& f) {
             // The copy has the same bytes but is another file, so the rename gives the path a new
             // inode and equal content is not enough to skip.
             test::TempFolder::write(f + ".copy", "saved");
             std::filesystem::rename(f + ".copy", f);
         },
         "saved", true},
        {"an interrupted write of other bytes",
         [](const std::string& f) {
             // The target still holds "saved" after the failure, yet the next write of "saved" is
             // expected to go through and not be skipped.
             DataFolder::SetInterruptBeforeRenameForTesting(true);
             EXPECT_FALSE(DataFolder::WriteFileAtomically(f, "other"));
             DataFolder::SetInterruptBeforeRenameForTesting(false);
         },
         "saved", true},
        {"the file read back", [](const std::string& f) { DataFolder::ReadFile(f, 100); }, "saved", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index comes from the element's distance to the start of the array, giving file-0 to
        // file-7, so no case meets what is known of another's file.
        const std::string f = dir.file(std::string("file-") + std::to_string(&c - cases));
        ASSERT_TRUE(DataFolder::WriteFileAtomically(f, "saved"));
        c.between(f);
        // Taken after `between`, so that its changes to the file are not mistaken for the second
        // write.
        struct stat before {};
        const bool existed = ::stat(f.c_str(), &before) == 0;
        const uint64_t syncs = BrowserStorage::SyncCount();
        ASSERT_TRUE(DataFolder::WriteFileAtomically(f, c.second));
        EXPECT_EQ(test::TempFolder::read(f), c.second);
        struct stat after {};
        ASSERT_EQ(::stat(f.c_str(), &after), 0);
        // When the file had been removed, `before` holds no inode to compare, and the file being
        // there again is proof enough of a write.
        EXPECT_EQ(!existed || after.st_ino != before.st_ino, c.written) << "a write puts a new file in place";
        EXPECT_EQ(BrowserStorage::SyncCount() > syncs, c.written);
    }
}

// A file read from disk counts as known only as it was read: bytes that differ
// from it, or a file that changed after the read, are written.
TEST_F(DataFolderTest, BytesReadFromAFileSkipOnlyAnUnchangedRewrite) {
    const std::string f = dir.file("settings");
    // Written by the test helper and not through DataFolder, so the read below is what makes the
    // content known.
    test::TempFolder::write(f, "from an earlier run");
    ASSERT_EQ(DataFolder::ReadFile(f, 100).bytes, "from an earlier run");
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    ASSERT_TRUE(DataFolder::WriteFileAtomically(f, "from an earlier run"));
    struct stat same {};
    ASSERT_EQ(::stat(f.c_str(), &same), 0);
    EXPECT_EQ(same.st_ino, st.st_ino) << "unchanged: not written";
    ASSERT_TRUE(DataFolder::WriteFileAtomically(f, "from this run"));
    EXPECT_EQ(test::TempFolder::read(f), "from this run");
}

// The log file gets its lines in batches, each as it was written and in
// order: a warning or an error brings every line before it to the file at once,
// info lines come at the latest with flush() or when the file is closed.
TEST_F(DataFolderTest, TheLogFileGetsEveryLineInOrderAtFlushPoints) {
    Log::setStderr(false);
    const std::string f = dir.file("hexpop.log");
    // Content from before setFile has to stay in front, since the log appends.
    test::TempFolder::write(f, "from before\n");
    Log::setFile(f);
    Log::info("first");
    Log::info("second\nin two lines");
    Log::warn("third");
    // No flush comes before this read: the warning alone brought the two info entries along.
    // Warnings and errors get a prefix, info lines do not.
    EXPECT_EQ(test::TempFolder::read(f), "from before\nfirst\nsecond\nin two lines\nwarning: third\n");
    Log::info("fourth");
    Log::flush();
    EXPECT_EQ(test::TempFolder::read(f), "from before\nfirst\nsecond\nin two lines\nwarning: third\nfourth\n");
    Log::info("fifth");
    Log::error("sixth");
    // Follows the error, so nothing but closing the file brings it out.
    Log::info("seventh");
    Log::setFile("");
    EXPECT_EQ(test::TempFolder::read(f),
              "from before\nfirst\nsecond\nin two lines\nwarning: third\nfourth\nfifth\nerror: sixth\nseventh\n");
    // TearDown does not restore this setting, so the test does it itself.
    Log::setStderr(true);
}

}  // namespace
}  // namespace hp
