// Content by name: extensions, refusal of unsafe names, the texture cache.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "common/TempFolder.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Texture.h"

namespace hp {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        std::filesystem::create_directories(dir.path() / "Levels");
        std::filesystem::create_directories(dir.path() / "Pictures");
        std::ofstream(dir.path() / "Levels" / "Level1.xml") << "<level/>";
        std::ofstream(dir.path() / "Levels" / "Level2.txt") << "plain";
        std::ofstream(dir.path() / "Levels" / "Level3.xml") << "xml wins";
        std::ofstream(dir.path() / "Levels" / "Level3.txt") << "txt";
        Resources::setRoot(dir.path());
    }
    void TearDown() override { Resources::setRoot(HEXPOP_CONTENT_DIR); }
    test::TempFolder dir;
};

TEST_F(ResourcesTest, TextByNameTriesXmlThenTxt) {
    EXPECT_EQ(Resources::loadText("Levels/Level1").value_or(""), "<level/>");
    EXPECT_EQ(Resources::loadText("Levels/Level2").value_or(""), "plain");
    EXPECT_EQ(Resources::loadText("Levels/Level3").value_or(""), "xml wins");
    EXPECT_FALSE(Resources::loadText("Levels/Level99").has_value());
}

TEST(ResourceNames, UnsafeNamesAreRefused) {
    struct Case {
        const char* name;
        bool safe;
    };
    for (const Case& c : {Case{"Levels/Level1", true}, Case{"RateGame/Languages/values-en/strings", true},
                          Case{"../secret", false}, Case{"Levels/../../etc/passwd", false}, Case{"/etc/passwd", false},
                          Case{"Levels\\Level1", false}, Case{"C:/x", false}, Case{"", false}, Case{"a//b", false},
                          Case{"./a", false}, Case{"Levels/..", false}})
        EXPECT_EQ(Resources::isSafeName(c.name), c.safe) << c.name;
}

TEST_F(ResourcesTest, TexturesAreLoadedOnceAndMissingOnesAreNull) {
    // Make a PNG through the headless renderer's screenshot path of a tiny surface.
    {
        Engine e([] {
            EngineConfig c = test::headlessConfig();
            c.windowWidth = 36;
            c.windowHeight = 64;
            return c;
        }());
        ASSERT_TRUE(e.init());
        e.renderer().beginFrame(Color::rgb8(255, 0, 0));
        ASSERT_TRUE(e.saveScreenshot((dir.path() / "Pictures" / "red.png").string()));
    }
    auto a = Resources::loadTexture("Pictures/red");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 36);
    EXPECT_EQ(a->pixel(18, 32), Color::rgb8(255, 0, 0));
    EXPECT_EQ(Resources::loadTexture("Pictures/red"), a) << "cached";
    EXPECT_EQ(Resources::loadTexture("Pictures/none"), nullptr);
    EXPECT_EQ(Resources::loadTexture("../Pictures/red"), nullptr);
    std::ofstream(dir.path() / "Pictures" / "broken.png") << "not a png";
    EXPECT_EQ(Resources::loadTexture("Pictures/broken"), nullptr);
}

TEST(ResourceRoot, DefaultsToTheContentFolder) {
    Resources::setRoot(HEXPOP_CONTENT_DIR);
    EXPECT_TRUE(Resources::findFile("Fonts/DejaVuSans", {".otf", ".ttf"}).has_value());
}

}  // namespace
}  // namespace hp
