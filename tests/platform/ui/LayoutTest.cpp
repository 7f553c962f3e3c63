// Rect transforms: anchors, pivots and sizes, on screens of different sizes and
// canvas scales; and the designers' layout overrides.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LayoutTable.h"
#include "platform/ui/RectSpec.h"

namespace hp::test {

namespace {

// Checks box placement against figures worked out by hand, first through the static
// RectTransform::layout alone, then through a canvas whose scale turns canvas units into screen
// pixels. In the canvas tests a changed screen, scale setting or position takes effect at the next
// updateLayout, so that call comes before the checks. The last tests parse layout XML into a
// LayoutTable and look entries up by name, each with a default that stands where the file gives
// nothing usable.
struct LayoutCase {
    const char* name;
    RectSpec spec;
    Rect parent;       // in the parent's frame
    Vec2 pivotAt;      // expected pivot place in the parent's frame
    Vec2 size;
};

TEST(RectLayout, AnchorsPivotAndSizeTable) {
    // The first two numbers are the lower-left corner and y grows upwards, so the parent spans
    // -100 to 100 across and -50 to 50 up.
    const Rect p{-100, -50, 200, 100};  // a 200 x 100 parent with its pivot in the middle
    // The size is the parent's size times the anchor span, plus the size delta: half-width anchors
    // give 200 x 0.5 + 0 = 100. Stretch insets run left, bottom, right, top: 10, 20, 30, 40 leave
    // -90 to 70 across and -30 to 10 up, which is 160 x 40 about (-10, -10).
    const LayoutCase cases[] = {
        {"centred box", RectSpec::at(Anchor::Center, {0, 0}, {40, 20}), p, {0, 0}, {40, 20}},
        {"top-right corner", RectSpec::at(Anchor::TopRight, {-10, -5}, {40, 20}), p, {90, 45}, {40, 20}},
        {"bottom-left corner", RectSpec::at(Anchor::BottomLeft, {10, 5}, {40, 20}), p, {-90, -45}, {40, 20}},
        {"stretch with insets", RectSpec::stretch(10, 20, 30, 40), p, {-10, -10}, {160, 40}},
        {"full stretch", RectSpec::stretch(), p, {0, 0}, {200, 100}},
        {"row at the top", RectSpec::row(1, -10, 30, 5), p, {0, 40}, {190, 30}},
        {"pivot off the anchor", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {5, 5}, {40, 20}}, p, {5, 5}, {40, 20}},
        {"half-width anchors", {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}}, p, {-100, -50}, {100, 100}},
    };
    for (const auto& c : cases) {
        Vec2 at, size;
        RectTransform::layout(c.parent, c.spec.anchorMin, c.spec.anchorMax, c.spec.pivot, c.spec.position,
                              c.spec.sizeDelta, &at, &size);
        EXPECT_NEAR(at.x, c.pivotAt.x, 1e-4) << c.name;
        EXPECT_NEAR(at.y, c.pivotAt.y, 1e-4) << c.name;
        EXPECT_NEAR(size.x, c.size.x, 1e-4) << c.name;
        EXPECT_NEAR(size.y, c.size.y, 1e-4) << c.name;
    }
}

// The rectangle is given by its lower-left corner and size; what tells the calls apart when a
// check in this shared helper fails.
void expectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01) << what;
    EXPECT_NEAR(r.y, y, 0.01) << what;
    EXPECT_NEAR(r.w, w, 0.01) << what;
    EXPECT_NEAR(r.h, h, 0.01) << what;
}

}  // namespace

TEST_F(UiTest, AnchoredRectanglesFollowScreenSizeAndCanvasScale) {
    RectTransform* corner = UiFactory::node(root, "Corner", RectSpec::at(Anchor::TopRight, {-20, -30}, {100, 50}));
    RectTransform* bottom = UiFactory::node(root, "Bottom", RectSpec::row(0, 0, 120));
    RectTransform* inner = UiFactory::node(corner->gameObject(), "Inner", RectSpec::stretch(10, 10, 10, 10));

    // The design frame itself: canvas units are design pixels.
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(canvas->scale(), 1);
    // The pivot sits on the top-right anchor, so the box ends at 720 - 20 = 700 and 1280 - 30 =
    // 1250, and starts 100 and 50 before that.
    expectRect(corner->screenBounds(), 600, 1200, 100, 50, "corner at 720x1280");
    expectRect(bottom->screenBounds(), 0, 0, 720, 120, "bottom at 720x1280");
    expectRect(inner->screenBounds(), 610, 1210, 80, 30, "inner at 720x1280");

    // A 1.5 times larger screen of the same shape: everything scales by 1.5.
    canvas->setScreenSize({1080, 1920});
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(canvas->scale(), 1.5f);
    // Offsets scale along with sizes: 1080 - 30 - 150 = 900 and 1920 - 45 - 75 = 1800.
    expectRect(corner->screenBounds(), 900, 1800, 150, 75, "corner at 1080x1920");
    expectRect(inner->screenBounds(), 915, 1815, 120, 45, "inner at 1080x1920");

    // A taller screen matched by width: same scale, the top-anchored box moves up.
    canvas->setScreenSize({720, 1560});
    canvas->updateLayout();
    EXPECT_FLOAT_EQ(canvas->scale(), 1);
    expectRect(corner->screenBounds(), 600, 1480, 100, 50, "corner at 720x1560");
    expectRect(bottom->screenBounds(), 0, 0, 720, 120, "bottom at 720x1560");

    // Matched by height instead: the canvas gets narrower than its reference.
    canvas->matchWidthOrHeight = 1;
    canvas->updateLayout();
    // The scale is 1.21875, so 720 pixels hold only about 590.8 canvas units across.
    EXPECT_NEAR(canvas->scale(), 1560.0f / 1280.0f, 1e-5);
    EXPECT_NEAR(canvas->rectTransform()->rect().w, 720 / (1560.0f / 1280.0f), 0.01);

    // A fixed scale factor.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // At 720x1280 scaling by the reference size would give 1, so the doubling below can come only
    // from this factor. The box's right edge is at (360 - 20) x 2 = 680 and its top at (640 - 30)
    // x 2 = 1220.
    canvas->scaleFactor = 2;
    canvas->setScreenSize({720, 1280});
    canvas->updateLayout();
    // The canvas is 360 x 640 units drawn twice as large.
    expectRect(corner->screenBounds(), 480, 1120, 200, 100, "corner at scale 2");
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* box = UiFactory::node(root, "Box", RectSpec::at(Anchor::BottomLeft, {50, 60}, {10, 10}));
    canvas->updateLayout();
    // The parent's origin is its lower-left corner here, so a box anchored there has equal local
    // and anchored positions.
    EXPECT_EQ(box->transform()->localPosition(), Vec2(50, 60));
    box->transform()->setLocalPosition({80, 90});  // a transform tween or a world move
    // The layout has to take the moved transform over into the anchored position; writing the old
    // anchored position back would make the box jump to (50, 60).
    canvas->updateLayout();
    EXPECT_EQ(box->anchoredPosition(), Vec2(80, 90));
    EXPECT_EQ(box->transform()->localPosition(), Vec2(80, 90));
    box->setAnchoredPosition({5, 6});
    canvas->updateLayout();
    EXPECT_EQ(box->transform()->localPosition(), Vec2(5, 6));
    // A scale on the transform scales about the pivot.
    box->transform()->setLocalScale(2);
    // The pivot is the lower-left corner, so (5, 6) stays put while 10 x 10 becomes 20 x 20. The
    // bounds show the new scale without another layout.
    expectRect(box->screenBounds(), 5, 6, 20, 20, "scaled box");
}

TEST(LayoutTable, OverridesOnlyWhatTheFileGives) {
    const auto t = LayoutTable::parse(R"(<Layout>
        <Rect name="play" pos="0,220" size="300,90"/>
        <Number name="titleSize" value="64"/>
        <Color name="sky" value="#336699"/>
        <Color name="glass" value="#FFFFFF80"/>
    </Layout>)");
    const RectSpec def = RectSpec::at(Anchor::Bottom, {0, 100}, {200, 80});
    const RectSpec play = t.rect("play", def);
    // The entry gives only pos and size, so the anchors and pivot come from the default passed in.
    EXPECT_EQ(play.anchorMin, def.anchorMin);
    EXPECT_EQ(play.pivot, def.pivot);
    EXPECT_EQ(play.position, Vec2(0, 220));
    EXPECT_EQ(play.sizeDelta, Vec2(300, 90));
    EXPECT_EQ(t.rect("other", def).position, def.position);
    EXPECT_FLOAT_EQ(t.number("titleSize", 10), 64);
    EXPECT_FLOAT_EQ(t.number("missing", 10), 10);
    EXPECT_EQ(t.color("sky", Color::white()), Color::rgb8(0x33, 0x66, 0x99));
    // The optional fourth pair of digits is the alpha: hex 80 is 128 of 255. The opaque default
    // would not pass this check.
    EXPECT_NEAR(t.color("glass", Color::black()).a, 128 / 255.0f, 1e-6);
}

TEST(LayoutTable, BadEntriesKeepTheDefaultsWithOneLogLine) {
    // The bad entries are logged on purpose; Log::recent still returns their lines with stderr
    // output off.
    Log::setStderr(false);
    const auto t = LayoutTable::parse(R"(<Layout>
        <Number name="a" value="sixty"/>
        <Color name="b" value="blue"/>
        <Rect name="c" pos="1;2"/>
    </Layout>)", "UI/BadScreen");
    EXPECT_FLOAT_EQ(t.number("a", 3), 3);
    EXPECT_EQ(t.color("b", Color::white()), Color::white());
    // The semicolon makes the whole position unreadable: the 1 in front of it is not used on its
    // own.
    EXPECT_EQ(t.rect("c", RectSpec{}).position, Vec2(0, 0));
    const std::string log = Log::recent(20);
    // The name given to parse appears in the log, which leads from a bad value to its screen.
    EXPECT_NE(log.find("UI/BadScreen"), std::string::npos);
    // Broken XML and an unknown screen both yield an empty table rather than a failure.
    EXPECT_TRUE(LayoutTable::parse("<not xml").empty());
    EXPECT_TRUE(LayoutTable::load("NoSuchScreen").empty());
}

}  // namespace hp::test
