#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace hp {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
protected:
    test::TempFolder dir;
    void TearDown() override {
        DataFolder::SetOverride("");
        DataFolder::SetInterruptBeforeRenameForTesting(false);
        Log::setFile("");
    }
};

TEST_F(DataFolderTest, PathFollowsOverrideThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg/");
        EXPECT_EQ(DataFolder::Path(), "/data/xdg/hexpop");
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
    DataFolder::SetOverride(dir.file("plain/below"));
    EXPECT_FALSE(DataFolder::Ensure());
}

TEST_F(DataFolderTest, ReadFileReportsMissingTooLargeAndContent) {
    EXPECT_EQ(DataFolder::ReadFile(dir.file("none"), 100).status, DataFolder::ReadStatus::Missing);
    test::TempFolder::write(dir.file("f"), std::string(101, 'z'));
    auto big = DataFolder::ReadFile(dir.file("f"), 100);
    EXPECT_EQ(big.status, DataFolder::ReadStatus::Failed);
    EXPECT_TRUE(big.bytes.empty());
    auto ok = DataFolder::ReadFile(dir.file("f"), 101);
    EXPECT_EQ(ok.status, DataFolder::ReadStatus::Ok);
    EXPECT_EQ(ok.bytes, std::string(101, 'z'));
    EXPECT_EQ(DataFolder::ReadFile(dir.path(), 100).status, DataFolder::ReadStatus::Failed);
}

TEST_F(DataFolderTest, AtomicWriteReplacesWholeFileOrNothing) {
    std::string f = dir.file("save");
    ASSERT_TRUE(DataFolder::WriteFileAtomically(f, "first version, long"));
    ASSERT_TRUE(DataFolder::WriteFileAtomically(f, "second"));
    EXPECT_EQ(test::TempFolder::read(f), "second");
    EXPECT_FALSE(test::TempFolder::exists(DataFolder::TempPathFor(f)));

    DataFolder::SetInterruptBeforeRenameForTesting(true);
    std::string error;
    EXPECT_FALSE(DataFolder::WriteFileAtomically(f, "third", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(test::TempFolder::read(f), "second");

    std::string missing = dir.file("no/such/folder/save");
    EXPECT_FALSE(DataFolder::WriteFileAtomically(missing, "x", &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos);
}

}  // namespace
}  // namespace hp
