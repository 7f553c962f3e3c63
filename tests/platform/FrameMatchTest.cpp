// Headless frames must look like windowed ones: every visual check of the game
// is made on headless screenshots. A frame with a large picture (a level
// background covering the view), upright sprites, a turned sprite and text-like
// small quads is drawn through the offscreen surface and through a window, and
// the large picture must come out as the picture itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "common/TempFolder.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Texture.h"

namespace hp {
namespace {

// A background-like picture: smooth bands, hard-edged hills and round blobs,
// so that a torn or doubled copy shows at once.
std::shared_ptr<Texture> backgroundPicture(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const int hill = h - 260 + int(60.0 * std::abs(((x * 7) % 400) - 200) / 200.0);
            const int dx = x - 300, dy = y - 400;
            const bool blob = dx * dx + dy * dy < 120 * 120;
            p[0] = uint8_t(y < hill ? 90 + y * 100 / h : 40);
            p[1] = uint8_t(y < hill ? 150 + (x * 80) / w : 170);
            p[2] = uint8_t(blob ? 250 : 200 - (y * 120) / h);
            p[3] = 255;
        }
    return Texture::fromPixels(w, h, std::move(px));
}

struct Difference {
    double share = 0;  // of pixels differing by more than 24 in a channel
    double mean = 0;   // mean absolute difference per channel
};

Difference compare(const Texture& a, const Texture& b) {
    Difference d;
    if (a.width() != b.width() || a.height() != b.height()) return {1, 255};
    const auto& pa = a.pixels();
    const auto& pb = b.pixels();
    size_t big = 0, sum = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int v = std::abs(int(pa[i + c]) - int(pb[i + c]));
            worst = std::max(worst, v);
            sum += size_t(v);
        }
        if (worst > 24) ++big;
    }
    const double n = double(pa.size() / 4);
    d.share = double(big) / n;
    d.mean = double(sum) / (n * 3);
    return d;
}

class FrameMatchTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setStderr(false); }

    // Draws the test frame through a headless surface or a window and reads it back.
    std::shared_ptr<Texture> draw(bool headless, bool withSprites) {
        EngineConfig c = test::headlessConfig();
        c.headless = headless;
        c.headlessAlwaysDraw = true;
        c.vsync = false;
        Engine engine(c);
        if (!engine.init()) return nullptr;
        auto* cam = GameObject::create("Camera")->addComponent<Camera>();
        cam->orthographicSize = 6.4f;
        GameObject* bg = GameObject::create("Background");
        auto* s = bg->addComponent<SpriteRenderer>(picture);
        s->setSize({7.2f, 12.8f});
        s->setSortingLayer("Background");
        if (withSprites) {
            auto ball = Texture::white(128, 128);
            for (int i = 0; i < 30; ++i) {
                GameObject* o = GameObject::create("Ball");
                o->transform().setPosition({-3.0f + float(i % 10) * 0.66f, 4.0f - float(i / 10) * 0.57f});
                auto* b = o->addComponent<SpriteRenderer>(ball);
                b->setSize({0.64f, 0.64f});
                b->color = Color::rgb8(uint8_t(60 + i * 6), 80, 200);
            }
            GameObject* turned = GameObject::create("Turned");
            turned->transform().setPosition({1.5f, -3.0f});
            turned->transform().setRotation(17);
            turned->addComponent<SpriteRenderer>(ball)->setSize({1.2f, 0.5f});
        }
        engine.step();
        const std::string png = dir.file(headless ? "headless.png" : "window.png");
        if (!engine.saveScreenshot(png)) return nullptr;
        GameObject::destroyScene();
        return Texture::loadPng(png);
    }

    test::TempFolder dir;
    std::shared_ptr<Texture> picture = backgroundPicture(720, 1280);
};

TEST_F(FrameMatchTest, LargePictureIsDrawnAsItIsHeadless) {
    auto frame = draw(true, false);
    ASSERT_NE(frame, nullptr);
    const Difference d = compare(*frame, *picture);
    EXPECT_LT(d.share, 0.001) << "the background comes out torn: " << d.share * 100 << " % of pixels differ";
    EXPECT_LT(d.mean, 1.0);
}

TEST_F(FrameMatchTest, HeadlessAndWindowedFramesMatch) {
    auto headless = draw(true, true);
    ASSERT_NE(headless, nullptr);
    auto window = draw(false, true);
    if (!window) GTEST_SKIP() << "no window can be opened here";
    const Difference d = compare(*headless, *window);
    EXPECT_LT(d.share, 0.005) << d.share * 100 << " % of pixels differ";
    EXPECT_LT(d.mean, 1.5);
    // The window draws the picture as it is too.
    auto windowPicture = draw(false, false);
    ASSERT_NE(windowPicture, nullptr);
    EXPECT_LT(compare(*windowPicture, *picture).share, 0.001);
}

}  // namespace
}  // namespace hp
