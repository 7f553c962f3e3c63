// Saves and log files as a hostile or unlucky user leaves them: a damaged or
// edited save never hangs the start and is never written over, a save that
// fails is told on screen once, and the log file keeps to its cap.
#include "FlowFixture.h"

#include <array>
#include <chrono>
#include <climits>
#include <cstdio>
#include <random>

#include "player/SaveFile.h"
#include "platform/ui/Text.h"
#include "ui/SimplePopup.h"
#include "ui/VictoryPopup.h"

namespace hp::test {
namespace {

std::string bytesOf(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

std::string saveWithLevel(int32_t level) {
    PlayerData p;
    p.SetFreshValues();
    p.CurrentLevel = level;
    return bytesOf(SaveFile::Encode(p));
}

struct HostileSave {
    const char* name;
    std::string (*bytes)();
    bool damaged;  // unreadable: kept as it is
};

class HostileSaveStart : public ::testing::TestWithParam<HostileSave> {
protected:
    TempFolder tmp;
    const std::filesystem::path dir = tmp.path();
};

// The real program starts on the save, headless for a few frames; the test's
// own clock bounds the start (a hang is cut off by `timeout`).
TEST_P(HostileSaveStart, StartsAtOnceAndKeepsTheFile) {
    const HostileSave& c = GetParam();
    const std::string bytes = c.bytes();
    TempFolder::write((dir / "plok.gd").string(), bytes);
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" + std::string(HEXPOP_PROGRAM) +
                            "' --headless --frames 10 --data-dir '" + dir.string() + "' >/dev/null 2>&1";
    const auto t0 = std::chrono::steady_clock::now();
    const int status = std::system(cmd.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(seconds, 10.0) << "the start took " << seconds << " s";
    if (c.damaged) {
        EXPECT_EQ(TempFolder::read((dir / "plok.gd").string()), bytes) << "the damaged save is kept as it was";
    }
    std::ifstream log(dir / "hexpop.log");
    const std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(text.find("cannot load the save file") != std::string::npos, c.damaged) << text.substr(0, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileSaveStart,
    ::testing::Values(
        HostileSave{"hugeLevel", [] { return saveWithLevel(INT32_MAX); }, false},
        HostileSave{"flippedHighBit", [] { return saveWithLevel(int32_t(1) << 30 | 12); }, false},
        HostileSave{"levelPast300", [] { return saveWithLevel(123456789); }, false},
        HostileSave{"truncated",
                    [] {
                        const std::string s = saveWithLevel(12);
                        return s.substr(0, s.size() / 2);
                    },
                    true},
        HostileSave{"random",
                    [] {
                        std::mt19937 rng(7);
                        std::string s(4096, '\0');
                        for (char& ch : s) ch = char(rng());
                        return s;
                    },
                    true},
        HostileSave{"empty", [] { return std::string(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The level screen tells the player once that the save is damaged.
TEST_F(GameControllerTest, ADamagedSaveIsToldOnTheLevelScreen) {
    TempFolder::write((dir / "plok.gd").string(), "not a save");
    data.reset();
    data = std::make_unique<DataController>(dir.string(), store.get());
    data->LoadLocal();
    setLevel(1, LevelFromRows({"rr"}, 5));
    open(1, false);
    SimplePopup* notice = flow->gameUI->noInternetPopup;
    ASSERT_TRUE(runUntil([&] { return notice->isVisible(); }, 2));
    EXPECT_NE(notice->txtContent->text().find("Damaged save kept aside"), std::string::npos);
    EXPECT_EQ(data->TakeNotice(), "") << "said once";
}

// A save that fails on a won level: "Progress could not be saved" on screen,
// play goes on, and the next save tries again.
TEST_F(GameControllerTest, AFailedSaveShowsTheNoticeOnceAndPlayGoesOn) {
    const auto blocked = dir / "data";
    data.reset();
    data = std::make_unique<DataController>(blocked.string(), store.get());
    data->LoadLocal();  // a first start
    TempFolder::write(blocked.string(), "a file where the data folder should be");
    setLevel(1, LevelFromRows({"rr"}, 5));
    setLevel(2, LevelFromRows({"bb"}, 5));
    open(1);
    shootBest();
    SimplePopup* notice = flow->gameUI->noInternetPopup;
    ASSERT_TRUE(runUntil([&] { return notice->isVisible(); }, 15)) << "no notice";
    EXPECT_EQ(notice->txtContent->text(), "Progress could not be saved");
    EXPECT_EQ(data->Player.CurrentLevel, 2) << "the progress stays in memory";
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 15));

    // The next level, still unsaved: no second notice.
    GameObject::destroyScene();
    step();
    open(2);
    shootBest();
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 20));
    EXPECT_FALSE(flow->gameUI->noInternetPopup->isVisible()) << "once per run";
    // Room again: the next save writes the progress.
    std::filesystem::remove(blocked);
    EXPECT_TRUE(data->SaveLocal());
    DataController reread(blocked.string(), store.get());
    reread.LoadLocal();
    EXPECT_EQ(reread.Player.CurrentLevel, 3);
}

// Every level start writes its whole document to the log: the log file rolls
// over to one old file and neither grows past the cap.
TEST_F(GameControllerTest, TheLogKeepsToItsCapOverManyLevelStarts) {
    const auto logPath = dir / "hexpop.log";
    Log::setFile(logPath.string());
    // A document of about 150 KB: a full field with comments padding it.
    XMLLevel lv = LevelFromRows({"rbygcop", "rbygcop"}, 20);
    std::string text = lv.ToXml();
    text.insert(text.find("<Tiles>"), "<!--" + std::string(150000, 'x') + "-->");
    documents["Levels/Level1"] = text;
    for (int i = 0; i < 20; ++i) {
        open(1, false);
        step(3);
        GameObject::destroyScene();
        step();
    }
    Log::setFile("");
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(logPath));
    ASSERT_TRUE(fs::exists(Log::oldFilePath(logPath.string())));
    EXPECT_LE(fs::file_size(logPath), Log::MaxFileBytes);
    EXPECT_LE(fs::file_size(Log::oldFilePath(logPath.string())), Log::MaxFileBytes);
    int logFiles = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("hexpop.log", 0) == 0) ++logFiles;
    EXPECT_EQ(logFiles, 2);
}

}  // namespace
}  // namespace hp::test
