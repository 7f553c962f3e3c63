// The touch behaviour every button shares: how far a press may move and still
// click, when it looks released, one-time buttons, and drags handed on to the
// scroll view around the button.
#include "GameUIFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiFactory.h"
#include "ui/InteractiveUI.h"
#include "ui/UIButtonSimple.h"

namespace hp::test {
namespace {

// Puts one button on the overlay and counts its clicks and its releases apart, since a press can
// end in a release without a click.
class InteractiveUITest : public GameUITest {
protected:
    void SetUp() override {
        // Has to run first: it creates the engine and the overlay that the button is attached to.
        GameUITest::SetUp();
        button = UIButtonSimple::create(ui->gameObject(), "Probe", RectSpec::at(Anchor::Center, {0, 0}, {300, 200}),
                                        "Probe");
        button->onPress.addListener([this] { ++clicks; });
        button->onFingerUp.addListener([this] { ++ups; });
        step();
    }
    // A press at the centre, moved by `by` in small steps, then lifted.
    void pressMoveRelease(Vec2 by, int* upsBeforeRelease = nullptr) {
        const Vec2 c = button->screenCenter();
        Input::inject(InputEvent::pointerDown(c));
        step();
        // One move a frame, as a finger would send them: for 31 pixels the button sees 7.75, 15.5,
        // 23.25 and 31.
        for (int i = 1; i <= 4; ++i) {
            Input::inject(InputEvent::pointerMove(c + by * (float(i) / 4)));
            step();
        }
        // Copied while the finger is still down, which tells a release caused by the movement from
        // the one caused by lifting.
        if (upsBeforeRelease) *upsBeforeRelease = ups;
        Input::inject(InputEvent::pointerUp(c + by));
        step();
    }

    UIButtonSimple* button = nullptr;
    int clicks = 0, ups = 0;
};

TEST_F(InteractiveUITest, APressClicksUntilItHasMovedThirteenPixels) {
    // The limit holds on each axis and in both directions: 12 pixels still click, 13 do not, and
    // -20 sideways counts like 20.
    const struct {
        Vec2 move;
        int clicks;
    } cases[] = {{{0, 0}, 1}, {{12, 0}, 1}, {{0, 12}, 1}, {{13, 0}, 0}, {{0, 13}, 0}, {{-20, 5}, 0}};
    for (const auto& c : cases) {
        clicks = 0;
        pressMoveRelease(c.move);
        EXPECT_EQ(clicks, c.clicks) << c.move.x << ", " << c.move.y;
        EXPECT_FALSE(button->isHeld());
    }
}

TEST_F(InteractiveUITest, APressThatMovesPastTheDragThresholdLooksReleasedAtOnce) {
    int upsBefore = 0;
    pressMoveRelease({31, 0}, &upsBefore);
    EXPECT_EQ(upsBefore, 1) << "31 pixels sideways: released before the finger lifts";
    EXPECT_TRUE(button->currentDragFinished);
    EXPECT_EQ(ups, 1) << "and not released a second time";
    EXPECT_EQ(clicks, 0);

    // The helper copies the running total of releases, so it has to start from 0 again for the
    // second press.
    ups = 0;
    pressMoveRelease({0, 40}, &upsBefore);
    EXPECT_EQ(upsBefore, 0) << "40 pixels up is still below the vertical threshold of 50";
    EXPECT_EQ(ups, 1);
}

TEST_F(InteractiveUITest, AOneTimeButtonClicksOnceUntilReset) {
    button->isOneTimeInteractable = true;
    tap(button);
    tap(button);
    EXPECT_EQ(clicks, 1);
    // Without the reset the button would go on ignoring taps, as it did with the second one above.
    button->ResetTap();
    tap(button);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InteractiveUITest, AReleaseOffTheButtonIsNoClick) {
    const Vec2 c = button->screenCenter();
    Input::inject(InputEvent::pointerDown(c));
    step();
    // The button is 200 high, so 400 pixels above its centre is well outside. No move was sent, so
    // the place of the release alone has to refuse the click, yet the release is still reported
    // once.
    Input::inject(InputEvent::pointerUp(c + Vec2{0, 400}));  // jumped off without a drag
    step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);
}

TEST_F(InteractiveUITest, DragsOnAButtonScrollTheListAroundIt) {
    ScrollView* list = UiFactory::scrollView(ui->gameObject(), "List", RectSpec::at(Anchor::Center, {0, 0}, {500, 400}),
                                             1200);
    int listClicks = 0;
    // The button is a child of the list's content, so the press lands on the button and the drag
    // reaches the list only if the button passes it on.
    UIButtonSimple* inList = UIButtonSimple::create(list->content->gameObject(), "InList",
                                                    RectSpec::at(Anchor::Top, {0, -150}, {300, 120}), "Row");
    inList->onPress.addListener([&] { ++listClicks; });
    step();
    const float before = list->content->anchoredPosition().y;
    const Vec2 c = inList->screenCenter();
    Input::inject(InputEvent::pointerDown(c));
    step();
    for (int i = 1; i <= 8; ++i) {
        Input::inject(InputEvent::pointerMove(c + Vec2{0, 15.0f * float(i)}));
        step();
    }
    Input::inject(InputEvent::pointerUp(c + Vec2{0, 120}));
    step();
    // The finger travels 8 * 15 = 120 pixels; asking for more than 50 leaves room for travel spent
    // before the list starts to follow.
    EXPECT_GT(list->content->anchoredPosition().y, before + 50) << "the list followed the finger";
    EXPECT_EQ(listClicks, 0);
}

}  // namespace
}  // namespace hp::test
