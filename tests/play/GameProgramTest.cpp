// The program as it is started: the bot through a range of levels, and the
// designers' option with a file that is not a level document.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"

namespace hp::test {
namespace {

struct Result {
    int code = -1;
    std::vector<std::string> out;
};

Result run(const std::string& args) {
    Result r;
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(HEXPOP_PROGRAM) + "' " + args +
                            " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> buf{};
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
    const std::filesystem::path dir = tmp.path();
};

TEST_F(GameProgramTest, TheBotPlaysARangeHeadlessAndPrintsOneLinePerLevel) {
    const Result r = run("--headless --autoplay --levels 1-3 --seed 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(r.out.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string& l = r.out[size_t(i)];
        EXPECT_EQ(l.rfind("level " + std::to_string(i + 1) + ": ", 0), 0u) << l;
        for (const char* part : {", score ", ", stars ", ", balls left ", ", shots ", " s"})
            EXPECT_NE(l.find(part), std::string::npos) << l;
        EXPECT_TRUE(l.find(": won,") != std::string::npos || l.find(": lost,") != std::string::npos) << l;
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir / "plok.gd")) << "the results were saved";
}

TEST_F(GameProgramTest, ABadLevelFileIsAClearErrorAtTheStart) {
    const auto file = dir / "broken.xml";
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
