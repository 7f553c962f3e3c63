// Content by name: extensions, refusal of unsafe names, the texture cache.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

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

// A background-sized picture: measured on load, decoded when drawn or read,
// dropped from memory once the renderer has its copy, cached while in use.
TEST_F(ResourcesTest, LargePicturesAreDecodedWhenDrawnAndCachedWhileInUse) {
    Engine e([] {
        EngineConfig c = test::headlessConfig();
        c.windowWidth = 720;
        c.windowHeight = 1280;
        return c;
    }());
    ASSERT_TRUE(e.init());
    e.renderer().beginFrame(Color::rgb8(0, 200, 40));
    ASSERT_TRUE(e.saveScreenshot((dir.path() / "Pictures" / "big.png").string()));

    std::weak_ptr<Texture> seen;
    {
        auto big = Resources::loadTexture("Pictures/big");
        ASSERT_NE(big, nullptr);
        seen = big;
        EXPECT_EQ(big->width(), 720);
        EXPECT_EQ(big->height(), 1280);
        EXPECT_FALSE(big->pixelsInMemory()) << "not decoded before it is needed";
        EXPECT_EQ(Resources::loadTexture("Pictures/big"), big) << "cached while in use";
        ASSERT_NE(big->sdlTexture(e.renderer()), nullptr);
        EXPECT_FALSE(big->pixelsInMemory()) << "the renderer holds the copy";
        EXPECT_EQ(big->pixel(360, 640), Color::rgb8(0, 200, 40)) << "read back from the file";
    }
    EXPECT_TRUE(seen.expired()) << "released once nothing shows it";

    // A file that is a PNG only in its header draws as nothing, never a crash.
    {
        std::ifstream in(dir.path() / "Pictures" / "big.png", std::ios::binary);
        std::string head(33, '\0');
        in.read(head.data(), 33);
        std::ofstream(dir.path() / "Pictures" / "cut.png", std::ios::binary) << head;
    }
    auto cut = Resources::loadTexture("Pictures/cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->pixel(10, 10), Color::clear());
    EXPECT_NE(cut->sdlTexture(e.renderer()), nullptr);
}

TEST(ResourceRoot, DefaultsToTheContentFolder) {
    Resources::setRoot(HEXPOP_CONTENT_DIR);
    EXPECT_TRUE(Resources::findFile("Fonts/DejaVuSans", {".otf", ".ttf"}).has_value());
}

}  // namespace
}  // namespace hp
