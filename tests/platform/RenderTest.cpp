// Drawing through the headless renderer: camera mapping, sprite placement, sorting and culling;
// pictures whose pixels live only in the software renderer's copy.
#include <gtest/gtest.h>

#include <tuple>

#include "EngineFixture.h"
#include "common/TempFolder.h"
#include "platform/Camera.h"
#include "platform/Drawable.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace hp {
namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineConfig c = test::headlessConfig();
        c.headlessAlwaysDraw = true;
        engine = std::make_unique<Engine>(c);
        ASSERT_TRUE(engine->init());
        cam = GameObject::create("Camera")->addComponent<Camera>();
        cam->orthographicSize = 6.4f;  // 100 design pixels per unit
        cam->backgroundColor = Color::rgb8(0, 0, 255);
    }
    // Draws one frame and reads it back.
    std::shared_ptr<Texture> frame() {
        engine->step();
        std::string png = (dir.path() / "f.png").string();
        EXPECT_TRUE(engine->saveScreenshot(png));
        return Texture::loadPng(png);
    }
    SpriteRenderer* sprite(const char* name, Vec2 pos, Color c, const char* layer = "Default", int order = 0) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(pos);
        auto* s = o->addComponent<SpriteRenderer>(Texture::white(10, 10));
        s->color = c;
        s->pixelsPerUnit = 10;  // 1 x 1 world unit
        s->setSortingLayer(layer);
        s->orderInLayer = order;
        return s;
    }
    test::TempFolder dir;
    std::unique_ptr<Engine> engine;
    Camera* cam = nullptr;
};

TEST_F(RenderTest, CameraMapsWorldToDesignPixelsWithYUp) {
    cam->transform()->setPosition({1, 2});
    EXPECT_EQ(cam->worldToScreen({1, 2}), (Vec2{360, 640}));
    EXPECT_EQ(cam->worldToScreen({2, 4}), (Vec2{460, 840}));
    Vec2 back = cam->screenToWorld({460, 840});
    EXPECT_NEAR(back.x, 2, 1e-4f);
    EXPECT_NEAR(back.y, 4, 1e-4f);
    Rect v = cam->viewRect();
    EXPECT_NEAR(v.w, 7.2f, 1e-4f);
    EXPECT_NEAR(v.h, 12.8f, 1e-4f);
}

TEST_F(RenderTest, SpriteLandsWhereTheCameraPutsIt) {
    sprite("Red", {2, 3}, Color::rgb8(255, 0, 0));
    auto img = frame();
    ASSERT_NE(img, nullptr);
    // World (2, 3) is design (560, 940): window row 1280 - 940 = 340 from the top.
    EXPECT_EQ(img->pixel(560, 340), Color::rgb8(255, 0, 0));
    EXPECT_EQ(img->pixel(560, 340 - 60), Color::rgb8(0, 0, 255)) << "above the 100-pixel sprite";
    EXPECT_EQ(img->pixel(360, 640), Color::rgb8(0, 0, 255));
}

TEST_F(RenderTest, SortingLayerThenOrderThenSceneOrder) {
    sprite("FrontLayer", {0, 0}, Color::rgb8(255, 0, 0), "Foreground");
    sprite("BackLayerHighOrder", {0, 0}, Color::rgb8(0, 255, 0), "Default", 50);
    sprite("LaterInScene", {2, 0}, Color::rgb8(255, 255, 0));
    sprite("EarlierOnTopByOrder", {2, 0}, Color::rgb8(0, 255, 255), "Default", 1);
    sprite("First", {-2, 0}, Color::rgb8(10, 10, 10));
    sprite("Second", {-2, 0}, Color::rgb8(200, 200, 200));
    auto img = frame();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->pixel(360, 640), Color::rgb8(255, 0, 0));
    EXPECT_EQ(img->pixel(560, 640), Color::rgb8(0, 255, 255));
    EXPECT_EQ(img->pixel(160, 640), Color::rgb8(200, 200, 200));
}

TEST_F(RenderTest, TintAlphaFlipAndInactiveObjects) {
    auto* s = sprite("Half", {0, 0}, Color(1, 0, 0, 0.5f));
    auto* hidden = sprite("Hidden", {2, 0}, Color::rgb8(0, 255, 0));
    hidden->gameObject()->setActive(false);
    auto img = frame();
    Color c = img->pixel(360, 640);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_EQ(img->pixel(560, 640), Color::rgb8(0, 0, 255));
    EXPECT_NEAR(s->worldBounds().w, 1.0f, 1e-5f);
}

TEST_F(RenderTest, OverlaysDrawInDesignPixelsOverTheWorld) {
    sprite("World", {0, 0}, Color::rgb8(255, 0, 0));
    Engine::addOverlay([](Renderer& r) { r.fillRect({0, 0, 720, 100}, Color::rgb8(0, 255, 0)); });
    auto img = frame();
    EXPECT_EQ(img->pixel(360, 1250), Color::rgb8(0, 255, 0)) << "design y 30 is near the bottom";
    EXPECT_EQ(img->pixel(360, 640), Color::rgb8(255, 0, 0));
}

// Under the software renderer a picture's pixels are dropped once uploaded:
// reading, replacing and drawing them must work as before, and a picture
// outliving its renderer keeps its pixels for the next one.
TEST_F(RenderTest, PicturesHeldOnlyByTheSoftwareRendererKeepTheirPixels) {
    std::vector<uint8_t> px(8 * 4 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 7 + 3);
    auto tex = Texture::fromPixels(8, 4, px);
    ASSERT_NE(tex->sdlTexture(engine->renderer()), nullptr);
    EXPECT_EQ(tex->pixels(), px) << "read back from the renderer's copy";
    EXPECT_EQ(tex->pixel(3, 2), Color::rgb8(px[76], px[77], px[78], px[79]));

    auto plain = [&](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> out(px.size());
        for (size_t i = 0; i < out.size(); i += 4) out[i] = r, out[i + 1] = g, out[i + 2] = b, out[i + 3] = 255;
        return out;
    };
    const std::vector<uint8_t> red = plain(255, 0, 0), blue = plain(0, 0, 255);
    tex->update(red.data());
    tex->setSmooth(false);
    ASSERT_NE(tex->sdlTexture(engine->renderer()), nullptr);  // uploaded and dropped
    tex->update(blue.data());  // replaces pixels that are not in memory
    ASSERT_NE(tex->sdlTexture(engine->renderer()), nullptr);
    EXPECT_EQ(tex->pixels(), blue) << "the replaced pixels were uploaded";

    tex->update(red.data());
    ASSERT_NE(tex->sdlTexture(engine->renderer()), nullptr);
    engine.reset();  // the renderer goes: the picture takes its pixels back first
    EXPECT_EQ(tex->pixels(), red);
    EngineConfig c = test::headlessConfig();
    c.headlessAlwaysDraw = true;
    engine = std::make_unique<Engine>(c);
    ASSERT_TRUE(engine->init());
    ASSERT_NE(tex->sdlTexture(engine->renderer()), nullptr) << "made again for the next renderer";
    EXPECT_EQ(tex->pixels(), red);
}

// A picture drawn at another size is scaled ahead from its pixels, read back
// from the renderer's copy for the purpose and let go again: later frames,
// later reads and a renderer going away must still find the same pixels.
TEST_F(RenderTest, PixelsReadToScaleAPictureAheadAreLetGoAndStillFound) {
    std::vector<uint8_t> px(10 * 10 * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(i * 13 + 5);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = uint8_t(64 + i % 128);  // see-through, smooth: scaled ahead
    // Two copies of one picture, 300 design pixels apart.
    auto a = Texture::fromPixels(10, 10, px), b = Texture::fromPixels(10, 10, px);
    for (auto [name, tex, x] : {std::tuple{"A", a, -1.5f}, std::tuple{"B", b, 1.5f}}) {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition({x, 0});
        o->addComponent<SpriteRenderer>(tex)->pixelsPerUnit = 10;  // 100 x 100 design pixels
    }
    frame();
    // A's pixels are read back (in memory again); B's stay in the renderer's copy alone.
    EXPECT_EQ(a->pixels(), px) << "read back from the renderer's copy";
    auto second = frame();  // asked for twice: the scaled copies are made
    EXPECT_GE(engine->renderer().scaledBytes(), size_t(2 * 100 * 100 * 4));
    auto third = frame();  // and used
    for (int y = 580; y < 700; y += 3)
        for (int x = 200; x < 320; x += 3) {
            ASSERT_EQ(third->pixel(x, y), second->pixel(x, y)) << x << "," << y;
            ASSERT_EQ(third->pixel(x + 300, y), third->pixel(x, y)) << "scaled alike from either: " << x << "," << y;
        }
    engine.reset();  // the renderer goes: a picture whose pixels it holds takes them back first
    EXPECT_EQ(a->pixels(), px);
    EXPECT_EQ(b->pixels(), px);
}

}  // namespace
}  // namespace hp
