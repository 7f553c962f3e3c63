// Scroll views: dragging, the ends (clamped or elastic), gliding after release,
// and buttons inside them.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

namespace hp::test {

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 400 px high view over 1200 px of content: 800 px of scrolling.
        sv = UiFactory::scrollView(root, "View", RectSpec::at(Anchor::Center, {0, 0}, {400, 400}), 1200);
        canvas->updateLayout();
    }
    float y() const { return sv->content->anchoredPosition().y; }
    ScrollView* sv = nullptr;
    const Vec2 c{360, 640};
};

TEST_F(ScrollTest, DragMovesTheContentWithTheFinger) {
    drag(c, c + Vec2{0, 150}, 10, false);
    // The content follows from where the press became a drag (the first 15 px step).
    EXPECT_NEAR(y(), 135, 0.01);
    EXPECT_TRUE(sv->isDragging());
    EXPECT_NEAR(sv->normalizedPosition().y, 1 - 135.0f / 800.0f, 1e-3);  // 1 = the top end
    up(c + Vec2{0, 150});
    EXPECT_FALSE(sv->isDragging());
}

TEST_F(ScrollTest, ClampedStopsHardAtTheEnds) {
    sv->movement = ScrollView::Movement::Clamped;
    sv->inertia = false;
    drag(c, c + Vec2{0, -300}, 10, false);  // pulling down at the top end
    EXPECT_NEAR(y(), 0, 0.01);
    EXPECT_NEAR(sv->overshoot().y, 0, 0.01);
    up(c + Vec2{0, -300});
    drag({360, 450}, {360, 1250}, 20);  // 800 px up: exactly the whole range
    drag({360, 450}, {360, 700}, 5);    // and more
    EXPECT_NEAR(y(), 800, 0.01);
}

TEST_F(ScrollTest, ElasticStretchesLessThanThePullAndSpringsBack) {
    sv->movement = ScrollView::Movement::Elastic;
    drag(c, c + Vec2{0, -300}, 10, false);
    const float stretched = y();
    EXPECT_LT(stretched, -10);    // pulled past the end...
    EXPECT_GT(stretched, -300);   // ...but less than the finger went
    up(c + Vec2{0, -300});
    step(60);  // one second
    EXPECT_NEAR(y(), 0, 0.5);
    EXPECT_EQ(sv->velocity(), Vec2(0, 0));
}

TEST_F(ScrollTest, FlingGlidesThenStopsWithinTheEnds) {
    const struct { ScrollView::Movement m; const char* name; } cases[] = {
        {ScrollView::Movement::Elastic, "elastic"}, {ScrollView::Movement::Clamped, "clamped"}};
    for (const auto& k : cases) {
        sv->movement = k.m;
        sv->setNormalizedPosition({0, 1});
        // A quick flick upwards: 200 px in 4 frames.
        drag(c, c + Vec2{0, 200}, 4, false);
        up(c + Vec2{0, 200});
        const float atRelease = y();
        EXPECT_GT(sv->velocity().y, 100) << k.name;
        step(10);
        EXPECT_GT(y(), atRelease + 20) << k.name << ": glides on";
        step(600);  // ten seconds
        EXPECT_EQ(sv->velocity(), Vec2(0, 0)) << k.name << ": comes to rest";
        EXPECT_GE(y(), -0.5f) << k.name;
        EXPECT_LE(y(), 800.5f) << k.name;
        const float rest = y();
        step(30);
        EXPECT_EQ(y(), rest) << k.name << ": stays";
    }
}

TEST_F(ScrollTest, ButtonsInsideClickOnTapAndScrollOnDrag) {
    Button* b = UiFactory::button(sv->content->gameObject(), "Row", RectSpec::row(1, -10, 100, 10), "Row");
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    canvas->updateLayout();
    const Vec2 at = centreOf(b->gameObject());
    tap(at);
    EXPECT_EQ(clicks, 1);
    sv->inertia = false;
    drag(at, at + Vec2{0, 120}, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(y(), 100, 0.01);  // 120 px minus the first 20 px step that began the drag
    // Scrolled out of the view, the button cannot be hit through the mask.
    sv->setNormalizedPosition({0, 0});
    canvas->updateLayout();
    tap(centreOf(b->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollMath, SmoothDampReachesTheTargetWithoutOvershoot) {
    float v = 0, x = 100;
    for (int i = 0; i < 120; ++i) {
        x = ScrollView::smoothDamp(x, 0, v, 0.1f, 1 / 60.0f);
        EXPECT_GE(x, 0);
    }
    EXPECT_NEAR(x, 0, 0.01);
    EXPECT_FLOAT_EQ(ScrollView::rubberDelta(0, 400), 0);
    EXPECT_LT(ScrollView::rubberDelta(1000, 400), 400);
    EXPECT_FLOAT_EQ(ScrollView::rubberDelta(-50, 400), -ScrollView::rubberDelta(50, 400));
}

}  // namespace hp::test
