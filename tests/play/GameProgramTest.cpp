// The program as it is started: the bot through a range of levels, and the
// designers' option with a file that is not a level document.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"

namespace hp::test {
namespace {

// Starts the built program through a shell and judges it by its exit code and by what it prints.
// run() builds the command, collects standard output line by line and returns both in a Result,
// whose code is -1 when the pipe cannot be opened or the command does not exit normally. The
// fixture gives each test a temporary data folder, so settings and results written by one run are
// there for the next run of the same test; the budget test is built on that. The level file test
// makes its own command because it needs the error text, which run() discards.
struct Result {
    int code = -1;
    std::vector<std::string> out;
};

// args goes into the shell line as it stands, so a path in it must bring its own quotes.
Result run(const std::string& args) {
    Result r;
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(HEXPOP_PROGRAM) + "' " + args +
                            " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
    // One read takes at most 511 characters, so a printed line must be shorter than that to become
    // a single entry.
    while (std::fgets(buf.data(), int(buf.size()), p)) {
        std::string line(buf.data());
        if (!line.empty() && line.back() == '\n') line.pop_back();
        r.out.push_back(line);
    }
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class GameProgramTest : public ::testing::Test {
protected:
    test::TempFolder tmp;
    // Members are initialised in the order they are declared, so tmp has to stand above the path
    // taken from it.
    const std::filesystem::path dir = tmp.path();
};

TEST_F(GameProgramTest, TheBotPlaysARangeHeadlessAndPrintsOneLinePerLevel) {
    const Result r = run("--headless --autoplay --levels 1-3 --seed 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.out.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string& l = r.out[size_t(i)];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(l.rfind("level " + std::to_string(i + 1) + ": ", 0), 0u) << l;
        for (const char* part : {", score ", ", stars ", ", balls left ", ", shots ", " s"})
            EXPECT_NE(l.find(part), std::string::npos) << l;
        EXPECT_TRUE(l.find(": won,") != std::string::npos || l.find(": lost,") != std::string::npos) << l;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir / "plok.gd")) << "the results were saved";
}

// The number after " budget " at the end of a result line, or -1.
int budgetOf(const std::string& line) {
    // The key is 10 characters long, so at + 10 is the first digit: a line ending in "31 s budget
    // 20" gives 20.
    const size_t at = line.rfind(" s budget ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 10);
}

// The four runs depend on their order: the first gives the reference budget, the second loses
// twice from a fresh start, the third must get a larger budget for level 1, and the fourth must
// ignore those losses.
TEST_F(GameProgramTest, LossesOnPurposeRaiseTheNextBudgetUnlessBalancingIsOff) {
    const std::string data = " --data-dir '" + dir.string() + "'";
    const Result plain = run("--headless --autoplay --no-balance --levels 1-1 --seed 1" + data);
    ASSERT_EQ(plain.out.size(), 1u);
    const int documentBudget = budgetOf(plain.out[0]);
    ASSERT_GT(documentBudget, 0) << plain.out[0];
    // Without the results of the reference run the next one counts as a fresh install. Removing a
    // file that is not there is no error.
    std::filesystem::remove(dir / "settings.txt");
    std::filesystem::remove(dir / "plok.gd");

    const Result losing = run("--headless --autoplay-lose --levels 1-2 --seed 1" + data);
    EXPECT_EQ(losing.code, 0);
    ASSERT_EQ(losing.out.size(), 2u);
    for (const std::string& l : losing.out) {
        EXPECT_NE(l.find(": lost, "), std::string::npos) << l;
        EXPECT_NE(l.find(", balls left 0, "), std::string::npos) << l;
    }
    EXPECT_EQ(budgetOf(losing.out[0]), documentBudget) << "a fresh install plays the document's budget";

    const Result after = run("--headless --autoplay --levels 1-1 --seed 1" + data);
    ASSERT_EQ(after.out.size(), 1u);
    EXPECT_GT(budgetOf(after.out[0]), documentBudget) << after.out[0];
    const Result off = run("--headless --autoplay --no-balance --levels 1-1 --seed 1" + data);
    ASSERT_EQ(off.out.size(), 1u);
    // The whole line is compared, score, shots and time included, so the seed must fix the play
    // completely.
    EXPECT_EQ(off.out[0], plain.out[0]) << "switched off, the level plays as on a fresh install";
}

TEST_F(GameProgramTest, ABadLevelFileIsAClearErrorAtTheStart) {
    const auto file = dir / "broken.xml";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // program reads it.
    std::ofstream(file) << "<Level><Rows>";
    const std::string cmd = "SDL_VIDEODRIVER=dummy '" + std::string(HEXPOP_PROGRAM) + "' --headless --frames 5 --level-file '" +
                            file.string() + "' --data-dir '" + dir.string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string text;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), int(buf.size()), p)) text += buf.data();
    const int status = ::pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(text.find("broken.xml"), std::string::npos) << text;
    EXPECT_NE(text.find("level document"), std::string::npos) << text;
}

}  // namespace
}  // namespace hp::test
