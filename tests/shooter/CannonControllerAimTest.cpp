// Aiming through the touch area with injected pointer events: the angle
// convention, the rotation limit (narrower for the triple bomb), the pixel
// frame whatever the screen resolution record says, and the touch area
// telling the cannon whether the finger is over it.
#include <gtest/gtest.h>

#include <memory>

#include "RecordingLevel.h"
#include "ShooterFixture.h"
#include "bubbles/BaseBubble.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "common/Constants.h"
#include "shooter/CannonController.h"
#include "shooter/TouchPad.h"

namespace hp::test {
namespace {

// The cannon 200 px above the bottom edge of a screen one world unit wide.
constexpr Vec2 kCannonScreen{360, 200};
// 30 px above the cannon, so a press inside the area points upwards. Only a drag that began inside
// can bring the finger level with the cannon or below it.
constexpr float kTouchAreaBottom = 230;

class CannonControllerAimTest : public ShooterFixture {
protected:
    void SetUp() override {
        ShooterFixture::SetUp();
        Constants::ScreenResolution = {720, 1280};
        GameObject* cam = GameObject::create("Camera");
        // Half the view height in world units: 640 / 720 is about 0.889, which makes 720 px, the
        // screen's width, one unit.
        cam->addComponent<Camera>()->orthographicSize = 640.0f / 720.0f;

        GameObject* c = GameObject::create("Cannon");
        // From pixels to world units with the origin at mid-screen: (200 - 640) / 720 is about
        // -0.611.
        c->transform().setPosition({0, (kCannonScreen.y - 640) / 720.0f});
        cannon = c->addComponent<CannonController>();
        cannon->rotationLimit = 75;
        cannon->levelHooks = &level;

        Canvas* canvas = UiFactory::canvas("LevelCanvas");
        Image* area = UiFactory::image(canvas->gameObject(), "TouchArea",
                                       RectSpec::stretch(0, kTouchAreaBottom, 0, 0), Color::clear());
        pad = area->gameObject()->addComponent<TouchPad>();
        // One frame for the new components to be set up before a test sends its first event.
        engine().step();
    }
    void TearDown() override {
        // The record is shared by the whole program, so it is put back for the tests that follow.
        Constants::ScreenResolution = {float(Constants::ScreenWidth), float(Constants::ScreenHeight)};
        ShooterFixture::TearDown();
    }
    // A ball of `type` in the cannon (the limit applies only with a ball loaded).
    void load(BubbleType type) {
        GameObject* o = GameObject::create("Ball");
        auto* b = o->addComponent<BaseBubble>();
        b->SetType(type);
        cannon->storeBalls.push_back(b);
    }
    void send(const InputEvent& e) {
        Input::inject(e);
        // An injected event takes effect in the next frame, so each one gets its own step.
        engine().step();
    }

    RecordingLevel level{10};
    CannonController* cannon = nullptr;
    TouchPad* pad = nullptr;
};

struct AimCase {
    const char* name;
    BubbleType ball;
    Vec2 press;
    Vec2 dragTo;  // {0, 0}: no drag
    float angle;
};

// Angles count from straight up, with right negative. A press at {560, 400} is 200 px right of the
// cannon and 200 px above it, hence -45. At {700, 240} it is 340 across and 40 up, about -83, cut
// to -75. With the triple bomb the cut comes at 60.
TEST_F(CannonControllerAimTest, TouchTurnsTheCannonWithinItsLimit) {
    const AimCase cases[] = {
        {"straight up", BubbleType::Color, {360, 900}, {}, 0},
        {"upper right", BubbleType::Color, {560, 400}, {}, -45},
        {"upper left", BubbleType::Color, {160, 400}, {}, 45},
        {"steep right is clamped", BubbleType::Color, {700, 240}, {}, -75},
        {"dragged below the cannon, right", BubbleType::Color, {560, 400}, {700, 100}, -75},
        {"dragged below the cannon, left", BubbleType::Color, {160, 400}, {20, 100}, 75},
        {"dragged level with the cannon", BubbleType::Color, {560, 400}, {700, kCannonScreen.y}, -75},
        {"triple bomb, right", BubbleType::Bomb3, {560, 400}, {700, 100}, -60},
        {"triple bomb, left", BubbleType::Bomb3, {160, 400}, {20, 150}, 60},
        {"triple bomb within its limit", BubbleType::Bomb3, {160, 400}, {}, 45},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit depends on the loaded ball, so the previous one goes before the next is
        // loaded. The list is cleared too, as it would otherwise keep pointers to destroyed balls.
        for (BaseBubble* b : cannon->storeBalls) GameObject::Destroy(b->gameObject());
        cannon->storeBalls.clear();
        load(c.ball);
        send(InputEvent::pointerDown(c.press, 1));
        if (c.dragTo != Vec2{}) {
            // Four moves instead of one jump. From {560, 400} to {700, 100} the heights are 325,
            // 250, 175 and 100, so the finger passes the cannon's height of 200 between the second
            // and the third. The angle must stay at the limit on that side and not flip over.
            for (int i = 1; i <= 4; ++i) send(InputEvent::pointerMove(Vec2::lerp(c.press, c.dragTo, i / 4.0f), 1));
        }
        EXPECT_NEAR(cannon->Angle, c.angle, 1e-3f);
        EXPECT_TRUE(pad->isDragging);
        send(InputEvent::pointerUp(c.dragTo != Vec2{} ? c.dragTo : c.press, 1));
        EXPECT_FALSE(pad->isDragging);
    }
}

TEST_F(CannonControllerAimTest, AngleIsTheSameWhateverTheResolutionRecordSays) {
    load(BubbleType::Color);
    // Width and height swapped. An angle worked out from this record would come out different from
    // the -45 of the table above.
    Constants::ScreenResolution = {1280, 720};  // before the scene switcher replaces it
    send(InputEvent::pointerDown({560, 400}, 1));
    EXPECT_NEAR(cannon->Angle, -45, 1e-3f);
    send(InputEvent::pointerUp({560, 400}, 1));
}

TEST_F(CannonControllerAimTest, NoTurningWhileTheLevelIsNotRunning) {
    load(BubbleType::Color);
    level.running = false;
    send(InputEvent::pointerDown({560, 400}, 1));
    // Touch tracking and turning are separate: the pad still notes the drag, but the cannon
    // ignores it while the level is not running.
    EXPECT_EQ(cannon->Angle, 0);
    EXPECT_TRUE(pad->isDragging);
    send(InputEvent::pointerUp({560, 400}, 1));
}

TEST_F(CannonControllerAimTest, FingerLeavingTheAreaIsOffRange) {
    load(BubbleType::Color);
    send(InputEvent::pointerDown({360, 700}, 1));
    EXPECT_TRUE(cannon->IsOnRange);
    send(InputEvent::pointerMove({360, 500}, 1));
    EXPECT_TRUE(cannon->IsOnRange);
    // The press goes on outside the area. Leaving it just clears the range flag, and coming back
    // within the same press sets it again, with no new touch needed.
    send(InputEvent::pointerMove({360, 100}, 1));  // below the area
    EXPECT_FALSE(cannon->IsOnRange);
    send(InputEvent::pointerMove({360, 500}, 1));
    EXPECT_TRUE(cannon->IsOnRange);
    send(InputEvent::pointerUp({360, 500}, 1));
}

}  // namespace
}  // namespace hp::test
