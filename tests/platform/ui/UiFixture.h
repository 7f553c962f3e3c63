#pragma once
// A headless engine with a canvas for one test, and helpers that send pointer
// events through the input queue like a player's finger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace hp::test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setStderr(false);
        EngineConfig c;
        c.headless = true;
        c.seed = 1;
        c.seedGiven = true;
        c.headlessAlwaysDraw = alwaysDraw();
        engine = std::make_unique<Engine>(c);
        std::string err;
        ASSERT_TRUE(engine->init(&err)) << err;
        canvas = UiFactory::canvas("Canvas");
        root = canvas->gameObject();
    }
    void TearDown() override { engine.reset(); }
    virtual bool alwaysDraw() const { return false; }

    void step(int frames = 1) { engine->stepFrames(frames); }
    void down(Vec2 p, int id = 0) { Input::inject(InputEvent::pointerDown(p, id)); step(); }
    void move(Vec2 p, int id = 0) { Input::inject(InputEvent::pointerMove(p, id)); step(); }
    void up(Vec2 p, int id = 0) { Input::inject(InputEvent::pointerUp(p, id)); step(); }
    void tap(Vec2 p, int id = 0) { down(p, id); up(p, id); }
    // Down at `from`, moves in `steps` even steps (one per frame) to `to`, and up.
    void drag(Vec2 from, Vec2 to, int steps = 10, bool release = true) {
        down(from);
        for (int i = 1; i <= steps; ++i) move(Vec2::lerp(from, to, float(i) / float(steps)));
        if (release) up(to);
    }
    static Vec2 centreOf(const GameObject* o) {
        return o->getComponent<RectTransform>()->screenBounds().center();
    }

    std::unique_ptr<Engine> engine;
    Canvas* canvas = nullptr;
    GameObject* root = nullptr;
};

}  // namespace hp::test
