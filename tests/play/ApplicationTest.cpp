// The whole program run in-process through the same entry main() uses.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/EngineFixture.h"
#include "common/TempFolder.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "PlaceholderScene.h"
#include "platform/SceneManager.h"
#include "platform/Texture.h"
#include "play/GameProgram.h"

namespace hp {
namespace {

// The game's command line, and the engine test scene in place of the game's screens.
Application::Setup gameSetup() {
    Application::Setup s;
    s.configure = [](const std::vector<std::string>& args, EngineConfig& cfg) {
        CommandLineOptions options;
        return GameProgram::ReadCommandLine(args, options, cfg);
    };
    s.registerScenes = [] { PlaceholderScene::registerScene(); };
    s.firstScene = [] { return std::string(PlaceholderScene::kName); };
    return s;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }
    test::TempFolder dir;
};

TEST_F(ApplicationTest, HeadlessRunWritesAScreenshotOfTheWindowSize) {
    std::string png = (dir.path() / "shot.png").string();
    Engine* before = Engine::instance();  // another test's engine, or none
    EXPECT_EQ(Application::main({"--headless", "--frames", "3", "--screenshot", png, "--seed", "5"}, gameSetup()), 0);
    std::string err;
    auto tex = Texture::loadPng(png, &err);
    ASSERT_NE(tex, nullptr) << err;
    EXPECT_EQ(tex->width(), 720);
    EXPECT_EQ(tex->height(), 1280);
    // Something was drawn: the background is not the letterbox black.
    Color c = tex->pixel(360, 1270);
    EXPECT_GT(c.r + c.g + c.b, 0.3f);
    EXPECT_EQ(Engine::instance(), before) << "the run's engine is gone and the one before it is current again";
}

TEST_F(ApplicationTest, WindowSizeAppliesToTheHeadlessSurface) {
    std::string png = (dir.path() / "wide.png").string();
    EXPECT_EQ(Application::main({"--headless", "--frames", "2", "--window", "1000x500", "--screenshot", png}, gameSetup()), 0);
    auto tex = Texture::loadPng(png);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 1000);
    EXPECT_EQ(tex->height(), 500);
    // No letterbox bars: the scene is drawn to the window's edges (the frame keeps its design width).
    EXPECT_NE(tex->pixel(5, 250), Color::black()) << "black bar at the side";
    EXPECT_EQ(tex->pixel(5, 250), tex->pixel(995, 250));
    EXPECT_NE(tex->pixel(500, 250), Color::black());
}

TEST_F(ApplicationTest, ExitCodes) {
    EXPECT_EQ(Application::main({"--frames", "x"}, gameSetup()), 2);
    EXPECT_EQ(Application::main({"--help"}, gameSetup()), 0);
    std::string unwritable = (dir.path() / "no" / "such" / "folder" / "a.png").string();
    EXPECT_EQ(Application::main({"--headless", "--frames", "1", "--screenshot", unwritable}, gameSetup()), 1);
    Application::Setup none;
    none.firstScene = [] { return std::string("Missing"); };
    EXPECT_EQ(Application::main({"--headless", "--frames", "1"}, none), 1);
}

}  // namespace
}  // namespace hp
