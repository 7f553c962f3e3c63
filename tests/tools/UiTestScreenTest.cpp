// The interface test screen: a click through the input queue reaches its
// button, and its picture shows the expected colours where its parts are.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/TempFolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "UiTestScreen.h"

namespace hp {

TEST(UiTestScreen, ClickReachesTheButtonAndTheScreenshotShowsTheParts) {
    Log::setStderr(false);
    test::TempFolder dir;
    const auto png = dir.path() / "ui.png";
    EngineConfig cfg;
    cfg.headless = true;
    cfg.maxFrames = 10;
    cfg.screenshotPath = png.string();
    auto engine = std::make_unique<Engine>(cfg);
    ASSERT_TRUE(engine->init());
    auto parts = UiTestScreen::build();
    const Vec2 at = parts.playButton->gameObject()->getComponent<RectTransform>()->screenBounds().center();
    Input::inject(InputEvent::pointerDown(at));
    engine->step();
    Input::inject(InputEvent::pointerUp(at));
    engine->step();
    EXPECT_EQ(parts.playButton->clickCount(), 1);
    EXPECT_EQ(parts.clicksLabel->text(), "Clicks: 1");
    EXPECT_EQ(parts.scoreLabel->text(), "1.234.567");
    // The star bar's back: its first star (earned) and its last (grey, not yet earned).
    const Rect bar = parts.barFill->transform()->parent()->gameObject()->getComponent<RectTransform>()->screenBounds();
    const Vec2 firstStar{bar.x + bar.w * 0.33f, bar.y + bar.h * 0.5f};
    const Vec2 lastStar{bar.x + bar.w, bar.y + bar.h * 0.5f};
    ASSERT_EQ(engine->run(), 0);
    engine.reset();

    auto shot = Texture::loadPng(png.string());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 720);
    // Pixels are counted from the top; design positions from the bottom.
    auto px = [&](Vec2 design) { return shot->pixel(int(design.x), shot->height() - 1 - int(design.y)); };
    const Color button = px(at + Vec2{-120, 0});
    EXPECT_GT(button.g, button.r + 0.2f);   // green
    const Color sky = px({10, 1270});
    EXPECT_GT(sky.b, sky.r + 0.2f);         // blue
    const Color lit = px(firstStar);
    EXPECT_GT(lit.r, 0.8f);                 // gold
    EXPECT_LT(lit.b, 0.3f);
    const Color grey = px(lastStar);
    EXPECT_NEAR(grey.r, grey.b, 0.05f);     // grey
}

}  // namespace hp
