// Content by name: extensions, refusal of unsafe names, the texture cache.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// A sprite-sized picture with every channel varying and soft alpha edges.
std::vector<uint8_t> patternPixels(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            p[0] = uint8_t(x * 255 / (w - 1));
            p[1] = uint8_t(y * 255 / (h - 1));
            p[2] = uint8_t((x * 7 + y * 13) & 255);
            p[3] = uint8_t(x < 4 || y < 4 ? 60 * std::min(x, y) : 255);
        }
    return px;
}

bool savePng(const std::string& path, int w, int h, std::vector<uint8_t> px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// A small picture is only measured when loaded and decoded at its first use:
// it reports its size at once, holds the file's pixels and draws exactly as the
// same pixels made in memory do, scaled or not.
TEST_F(ResourcesTest, PicturesDecodedAtFirstUseDrawTheSamePixels) {
    const int w = 40, h = 30;
    const std::vector<uint8_t> px = patternPixels(w, h);
    ASSERT_TRUE(savePng((dir.path() / "Pictures" / "pattern.png").string(), w, h, px)) << IMG_GetError();
    Engine e([] {
        EngineConfig c = test::headlessConfig();
        c.windowWidth = 120;
        c.windowHeight = 90;
        return c;
    }());
    ASSERT_TRUE(e.init());
    auto frame = [&](Texture* t, const std::string& name) {
        e.renderer().beginFrame(Color::rgb8(20, 40, 200));
        e.renderer().drawAtPixel(t, 3, 5, w, h, Color::white());
        e.renderer().drawAtPixel(t, 50, 20, w * 2 - 7, h + 11, Color::rgb8(255, 128, 255));
        const std::string file = (dir.path() / (name + ".png")).string();
        EXPECT_TRUE(e.saveScreenshot(file));
        return test::TempFolder::read(file);
    };
    const auto made = Texture::fromPixels(w, h, px);
    const std::string expected = frame(made.get(), "made");

    auto drawn = Resources::loadTexture("Pictures/pattern");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->width(), w);
    EXPECT_EQ(drawn->height(), h);
    EXPECT_TRUE(drawn->pixelsInMemory()) << "kept once made, as a picture decoded on load";
    EXPECT_EQ(frame(drawn.get(), "drawn"), expected) << "drawn first";

    Resources::clearCache();
    auto read = Resources::loadTexture("Pictures/pattern");
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read, drawn);
    EXPECT_EQ(read->size(), Vec2(float(w), float(h)));
    EXPECT_EQ(read->pixel(w - 1, h - 1), Color::rgb8(255, 255, uint8_t(((w - 1) * 7 + (h - 1) * 13) & 255), 255))
        << "read first";
    EXPECT_EQ(read->pixels(), px);
    EXPECT_EQ(frame(read.get(), "read"), expected);

    // Broken past its header: the size stands, it reads and draws as nothing, with a log line.
    {
        std::ifstream in(dir.path() / "Pictures" / "pattern.png", std::ios::binary);
        std::string head(40, '\0');
        in.read(head.data(), 40);
        std::ofstream(dir.path() / "Pictures" / "cut.png", std::ios::binary) << head;
    }
    auto cut = Resources::loadTexture("Pictures/cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), w);
    EXPECT_EQ(cut->pixel(10, 10), Color::clear());
    EXPECT_NE(Log::recent(5).find("cannot read the picture"), std::string::npos) << Log::recent(5);
    EXPECT_NE(cut->sdlTexture(e.renderer()), nullptr);
}

// A small picture loaded straight from a file (a screenshot a test reads back)
// is the file as it was at the load, however the file changes later; only
// content pictures, through Resources, wait for their first use.
TEST_F(ResourcesTest, APictureLoadedStraightFromAFileIsTheFileAtItsLoad) {
    const std::string png = (dir.path() / "shot.png").string();
    const std::vector<uint8_t> first = patternPixels(24, 16);
    std::vector<uint8_t> second = first;
    for (auto& b : second) b = uint8_t(255 - b);
    ASSERT_TRUE(savePng(png, 24, 16, first)) << IMG_GetError();
    auto loaded = Texture::loadPng(png);
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(savePng(png, 24, 16, second)) << IMG_GetError();
    EXPECT_EQ(loaded->pixels(), first);
    EXPECT_EQ(Texture::loadPng(png)->pixels(), second);
}

// A picture made by code when first drawn or read: made once, and not at all
// when its pixels are replaced before; a source giving the wrong number of
// bytes reads as transparent.
TEST(TextureSource, MadeOnceAtFirstUseOnly) {
    int calls = 0;
    const std::vector<uint8_t> px = patternPixels(8, 6);
    auto t = Texture::fromSource(8, 6, [&] {
        ++calls;
        return px;
    });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(calls, 0) << "nothing made before it is needed";
    EXPECT_EQ(t->pixels(), px);
    EXPECT_EQ(t->pixel(7, 5), Color::rgb8(px[(5 * 8 + 7) * 4], px[(5 * 8 + 7) * 4 + 1], px[(5 * 8 + 7) * 4 + 2], 255));
    EXPECT_EQ(calls, 1);

    auto replaced = Texture::fromSource(8, 6, [&] {
        ++calls;
        return px;
    });
    const std::vector<uint8_t> white(8 * 6 * 4, 255);
    replaced->update(white.data());
    EXPECT_EQ(replaced->pixels(), white);
    EXPECT_EQ(calls, 1) << "replaced before its first use: never made";

    Log::setStderr(false);
    auto wrong = Texture::fromSource(8, 6, [] { return std::vector<uint8_t>(10, 255); });
    EXPECT_EQ(wrong->pixel(1, 1), Color::clear());
    EXPECT_EQ(wrong->pixels().size(), size_t(8 * 6 * 4));
    EXPECT_EQ(Texture::fromSource(0, 6, [] { return std::vector<uint8_t>(); }), nullptr);
}

TEST(ResourceRoot, DefaultsToTheContentFolder) {
    Resources::setRoot(HEXPOP_CONTENT_DIR);
    EXPECT_TRUE(Resources::findFile("Fonts/DejaVuSans", {".otf", ".ttf"}).has_value());
}

}  // namespace
}  // namespace hp
