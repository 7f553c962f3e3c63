// The program as a player starts it: through the splash and the preload
// screen to home, counting each start; and straight into a level with --level.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/TempFolder.h"
#include "platform/SettingsStore.h"

namespace hp::test {
namespace {

// Runs the built program through the shell and returns what it printed, with the error stream
// merged in. The dummy SDL drivers spare it a display and a sound device. The exit status is not
// looked at, and a failed popen gives an empty string, so callers have to look for text that must
// be there.
std::string runProgram(const std::string& args) {
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(HEXPOP_PROGRAM) + "' " +
                            args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return {};
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    return out;
}

TEST(ProgramStart, EachStartIsCountedAndTheCountSurvivesARestart) {
    TempFolder tmp;
    const std::string dataDir = "--data-dir '" + tmp.path().string() + "'";
    // Both runs share one data folder: the second has to read the 1 left by the first and write 2.
    for (int start = 1; start <= 2; ++start) {
        const std::string out = runProgram("--headless --verbose --frames 200 " + dataDir);
        EXPECT_NE(out.find("scene: Splash"), std::string::npos) << out;
        EXPECT_NE(out.find("scene: Home"), std::string::npos) << out;
        // Opened after the program has ended, so the count must have reached the disk.
        SettingsStore s((tmp.path() / "settings.txt").string());
        EXPECT_EQ(s.GetInt("count_open_games", 0), start);
    }
}

TEST(ProgramStart, LevelOptionGoesStraightIntoTheLevel) {
    TempFolder tmp;
    const std::string out = runProgram("--headless --verbose --frames 20 --level 2 --data-dir '" + tmp.path().string() + "'");
    // Empty output would pass this check as well; the next one is what proves that the program
    // ran.
    EXPECT_EQ(out.find("scene: Splash"), std::string::npos) << out;
    EXPECT_NE(out.find("scene: Game"), std::string::npos) << out;
}

TEST(ProgramStart, PlayGoesStraightIntoTheFirstLevelNotYetWon) {
    TempFolder tmp;
    const std::string out = runProgram("--headless --verbose --frames 20 --play --data-dir '" + tmp.path().string() + "'");
    EXPECT_EQ(out.find("scene: Splash"), std::string::npos) << out;
    EXPECT_NE(out.find("scene: Game"), std::string::npos) << out;
}

}  // namespace
}  // namespace hp::test
