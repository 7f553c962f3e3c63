// The level screen as the player sees it, checked on headless frames of the
// program itself: regions of a --screenshot compared against what must be
// there. No stray ball in the first frames, an opaque top bar over scrolled
// rows, and tall or landscape windows filled to their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FlowFixture.h"
#include "common/TempFolder.h"
#include "platform/Math.h"
#include "platform/Texture.h"

namespace hp::test {
namespace {

class LevelScreenPicture : public ::testing::Test {
protected:
    // A headless frame of the program after `frames` frames, read back (level 1's screen unless `extra` says
    // otherwise: without options the program starts at its splash screen).
    std::shared_ptr<Texture> frame(int frames, const std::string& extra = "--level 1") {
        ++shots;
        const std::string n = std::to_string(shots);
        const std::string png = (dir / ("f" + n + ".png")).string();
        const std::string data = (dir / ("data" + n)).string();
        // A player who has seen the aiming lesson: its popup would cover the screen these pictures look at.
        std::filesystem::create_directories(data);
        std::ofstream(std::filesystem::path(data) / "settings.txt") << "# hexpop settings 1\ni TutorialSeen13 1\n";
        const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(HEXPOP_PROGRAM) +
                                "' --headless --seed 3 --frames " + std::to_string(frames) + " --screenshot '" + png +
                                "' --data-dir '" + data + "' " + extra + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return Texture::loadPng(png);
    }
    // Pixels of a strong colour (a bubble's) in a window-pixel rectangle; the sky, clouds and hills are pale.
    static int vividPixels(const Texture& t, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = t.pixel(x, y);
                const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                if (hi - lo > 0.5f) ++n;
            }
        return n;
    }
    // Pixels of a window-pixel rectangle that differ clearly between two frames.
    static int changedPixels(const Texture& a, const Texture& b, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f) ++n;
            }
        return n;
    }
    static float brightness(Color c) { return (c.r + c.g + c.b) / 3; }

    TempFolder tmp;
    const std::filesystem::path dir = tmp.path();
    int shots = 0;
};

TEST_F(LevelScreenPicture, NoBallIsDrawnAloneMidScreenWhileTheCameraFliesIn) {
    // The field comes up from the bottom while the cannon loads its first balls; the background stays put on
    // the screen, so until the field gets there the middle of the screen is what it was on the first frames.
    auto first = frame(3);
    ASSERT_NE(first, nullptr);
    for (int frames : {12, 16, 20, 24, 28}) {
        auto t = frame(frames);
        ASSERT_NE(t, nullptr);
        EXPECT_LT(changedPixels(*first, *t, 0, 220, 720, 900), 40) << "something drawn mid-screen at frame " << frames;
    }
}

TEST_F(LevelScreenPicture, TheTopBarHidesTheRowsScrolledBehindIt) {
    // A tall field: once play begins, its upper rows are scrolled up behind the top bar.
    std::vector<std::string> rows;
    for (int r = 0; r < 22; ++r) rows.push_back(r % 2 ? "bygrbygrby" : "rbygrbygrby");
    const auto file = dir / "tall.xml";
    std::ofstream(file) << LevelFromRows(rows, 30, {1000, 2000, 3000}, 24).ToXml();
    auto tall = frame(400, "--level-file '" + file.string() + "'");
    auto plain = frame(400, "--level 1");
    ASSERT_NE(tall, nullptr);
    ASSERT_NE(plain, nullptr);
    // Empty spots of the bar, between the settings gear, the score and the balls left.
    for (Vec2 p : {Vec2{180, 40}, Vec2{540, 40}, Vec2{250, 160}, Vec2{470, 100}}) {
        const Color a = tall->pixel(int(p.x), int(p.y)), b = plain->pixel(int(p.x), int(p.y));
        EXPECT_NEAR(a.r, b.r, 2.0f / 255) << p.x << "," << p.y;
        EXPECT_NEAR(a.g, b.g, 2.0f / 255) << p.x << "," << p.y;
        EXPECT_NEAR(a.b, b.b, 2.0f / 255) << p.x << "," << p.y;
    }
}

TEST_F(LevelScreenPicture, TallAndLandscapeWindowsAreFilledToTheirEdges) {
    {
        auto t = frame(200, "--level 1 --window 1080x2400");
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->height(), 2400);
        // The top bar at the window's very top, dark blue.
        const Color bar = t->pixel(300, 12);
        EXPECT_GT(bar.b, bar.r + 0.2f) << "no top bar at the window's top";
        EXPECT_LT(brightness(bar), 0.6f);
        // The background's art along both sides and at the bottom, never the dark clear colour.
        for (Vec2 p : {Vec2{4, 1200}, Vec2{1075, 1200}, Vec2{540, 2395}, Vec2{40, 2300}})
            EXPECT_GT(brightness(t->pixel(int(p.x), int(p.y))), 0.5f) << p.x << "," << p.y;
        // The cannon stands near the window's bottom, below where the design frame ends (y 2160).
        EXPECT_GT(vividPixels(*t, 380, 2160, 700, 2400), 2000) << "no cannon at the bottom";
    }
    {
        auto t = frame(200, "--level 1 --window 1280x720");
        ASSERT_NE(t, nullptr);
        for (Vec2 p : {Vec2{4, 360}, Vec2{1275, 360}, Vec2{100, 700}, Vec2{1180, 20}})
            EXPECT_GT(brightness(t->pixel(int(p.x), int(p.y))), 0.5f) << p.x << "," << p.y;
        // The play field keeps the design width: nothing of the field beyond the frame's sides.
        EXPECT_LT(vividPixels(*t, 0, 0, 420, 720), 40);
        EXPECT_LT(vividPixels(*t, 860, 0, 1280, 720), 40);
    }
}

}  // namespace
}  // namespace hp::test
