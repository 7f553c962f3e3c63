// Input: injected events reach the listeners in priority order and can be swallowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/Input.h"

namespace hp {
namespace {

using test::EngineTest;

TEST_F(EngineTest, ListenersInPriorityOrderFrontSwallows) {
    Engine& e = start();
    std::vector<std::string> seen;
    // The lowest priority here although it is added first, so it is called last. Returning false
    // passes the event on.
    Input::addListener(0, [&](const InputEvent&) {
        seen.push_back("touchpad");
        return false;
    });
    int canvas = Input::addListener(100, [&](const InputEvent& ev) {
        seen.push_back("canvas");
        // True swallows the event: y = 300 goes on to the others, y = 1200 stops here.
        return ev.position.y > 1000;  // a button near the top takes the touch
    });
    // Shares priority 100 with `canvas`; among equals, the one added first is called first.
    Input::addListener(100, [&](const InputEvent&) {
        seen.push_back("canvas2");
        return false;
    });
    Input::inject(InputEvent::pointerDown({360, 300}));
    EXPECT_TRUE(seen.empty()) << "events wait for the next frame";
    e.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"canvas", "canvas2", "touchpad"}));
    seen.clear();
    Input::inject(InputEvent::pointerUp({360, 1200}));
    e.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"canvas"}));
    EXPECT_FALSE(Input::pointerDown(0)) << "the state follows swallowed events too";
    EXPECT_EQ(Input::pointerPosition(0), (Vec2{360, 1200}));
    seen.clear();
    Input::removeListener(canvas);
    // At y = 1200 `canvas` would have swallowed this, so its removal is what lets the other two
    // see it. The 2 is the pointer's id, queried below.
    Input::inject(InputEvent::pointerDown({10, 1200}, 2));
    e.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"canvas2", "touchpad"}));
    EXPECT_TRUE(Input::pointerDown(2));
    EXPECT_TRUE(Input::anyPointerDown());
}

TEST_F(EngineTest, ListenerMayRemoveItselfWhileHandling) {
    Engine& e = start();
    int first = 0, second = 0;
    // Declared ahead of the listener, which captures it by reference and reads it only when an
    // event arrives, after addListener has returned the id.
    int id = 0;
    id = Input::addListener(5, [&](const InputEvent&) {
        ++first;
        Input::removeListener(id);
        return false;
    });
    Input::addListener(1, [&](const InputEvent&) {
        ++second;
        return false;
    });
    Input::inject(InputEvent::keyDown(Key::Back));
    // Both events fall in the same frame: the first listener is gone before the second event,
    // while removing it must not make the other miss either one.
    Input::inject(InputEvent::keyDown(Key::Back));
    e.step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(Input::keyPressedThisFrame(Key::Back));
    // A frame without key events, after which the press no longer counts.
    e.step();
    EXPECT_FALSE(Input::keyPressedThisFrame(Key::Back));
}

TEST_F(EngineTest, QuitEndsTheRunUnlessSwallowed) {
    Engine& e = start();
    // The listener reads this by reference, so one listener first swallows a quit and later lets
    // one through.
    bool block = true;
    Input::addListener(0, [&](const InputEvent& ev) { return ev.type == InputType::Quit && block; });
    Input::inject(InputEvent::quit());
    e.step();
    EXPECT_FALSE(e.quitRequested());
    block = false;
    Input::inject(InputEvent::quit());
    e.step();
    EXPECT_TRUE(e.quitRequested());
}

}  // namespace
}  // namespace hp
