// Rectangles and layout positions are kept between layouts: every change of
// what they are made from (a parent's anchors, pivot or size, the screen, the
// hierarchy, a RectTransform added or removed) must show at once, exactly as a
// branch built afresh with the new values lays out.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/Transform.h"
#include "platform/ui/RectSpec.h"

namespace hp::test {

namespace {

const RectSpec kOuter = RectSpec::at(Anchor::Center, {10, -20}, {300, 200});
const RectSpec kMiddle = RectSpec::stretch(15, 25, 35, 45);
const RectSpec kInner = RectSpec::at(Anchor::TopRight, {-5, -7}, {40, 30});

struct Branch {
    RectTransform* outer;
    RectTransform* middle;
    RectTransform* inner;
};

Branch build(GameObject* root, const char* name) {
    RectTransform* o = UiFactory::node(root, name, kOuter);
    RectTransform* m = UiFactory::node(o->gameObject(), "Middle", kMiddle);
    RectTransform* i = UiFactory::node(m->gameObject(), "Inner", kInner);
    return {o, m, i};
}

void expectSame(const RectTransform* got, const RectTransform* want, const char* what) {
    const Rect a = got->rect(), b = want->rect();
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.w, b.w) << what;
    EXPECT_EQ(a.h, b.h) << what;
    EXPECT_EQ(got->transform()->localPosition(), want->transform()->localPosition()) << what;
    const Rect sa = got->screenBounds(), sb = want->screenBounds();
    EXPECT_EQ(sa.x, sb.x) << what;
    EXPECT_EQ(sa.y, sb.y) << what;
}

}  // namespace

// Each input of the outermost rectangle changed after a first layout: the two
// levels below follow, as a fresh branch given the same change lays out.
TEST_F(UiTest, KeptRectanglesFollowEachChangeOfAParent) {
    const struct {
        const char* name;
        std::function<void(RectTransform&)> change;
    } cases[] = {
        {"size delta", [](RectTransform& r) { r.setSizeDelta({420, 150}); }},
        {"anchor min", [](RectTransform& r) { r.setAnchorMin({0.1f, 0.2f}); }},
        {"anchor max", [](RectTransform& r) { r.setAnchorMax({0.9f, 0.7f}); }},
        {"anchors", [](RectTransform& r) { r.setAnchors({0, 0}, {1, 0.5f}); }},
        {"pivot", [](RectTransform& r) { r.setPivot({0, 1}); }},
        {"size", [](RectTransform& r) { r.setSize({123, 456}); }},
        {"spec", [](RectTransform& r) { r.apply(RectSpec::stretch(50, 60, 70, 80)); }},
    };
    for (const auto& c : cases) {
        const Branch kept = build(root, "Kept");
        canvas->updateLayout();
        (void)kept.inner->rect();  // asked for before the change
        c.change(*kept.outer);
        // Asked for before any layout, the sizes are already the new ones.
        const Branch fresh = build(root, "Fresh");
        c.change(*fresh.outer);
        EXPECT_EQ(kept.inner->rect().w, fresh.inner->rect().w) << c.name;
        EXPECT_EQ(kept.middle->rect().h, fresh.middle->rect().h) << c.name;
        canvas->updateLayout();
        expectSame(kept.outer, fresh.outer, c.name);
        expectSame(kept.middle, fresh.middle, c.name);
        expectSame(kept.inner, fresh.inner, c.name);
        GameObject::DestroyImmediate(kept.outer->gameObject());
        GameObject::DestroyImmediate(fresh.outer->gameObject());
    }
}

TEST_F(UiTest, KeptRectanglesFollowTheScreen) {
    const RectSpec outerSpec = RectSpec::stretch(20, 30, 40, 50);
    RectTransform* outer = UiFactory::node(root, "Outer", outerSpec);
    RectTransform* middle = UiFactory::node(outer->gameObject(), "Middle", kMiddle);
    canvas->updateLayout();
    const float before = middle->rect().w;
    canvas->setScreenSize({1080, 2400});  // matched by height: narrower in canvas units
    canvas->matchWidthOrHeight = 1;
    canvas->updateLayout();
    const Rect screen = canvas->rectTransform()->rect();
    Vec2 at, size;
    RectTransform::layout(screen, outerSpec.anchorMin, outerSpec.anchorMax, outerSpec.pivot, outerSpec.position,
                          outerSpec.sizeDelta, &at, &size);
    EXPECT_NE(middle->rect().w, before);
    EXPECT_EQ(outer->transform()->localPosition(), at);
    EXPECT_EQ(outer->rect().w, size.x);
    EXPECT_EQ(middle->rect().w, size.x - 15 - 35);
    EXPECT_EQ(middle->rect().h, size.y - 25 - 45);
}

// The hierarchy: a new parent, a parent's RectTransform removed, one added to
// a plain parent object.
TEST_F(UiTest, KeptRectanglesFollowTheHierarchy) {
    RectTransform* wide = UiFactory::node(root, "Wide", RectSpec::at(Anchor::Center, {0, 0}, {600, 100}));
    RectTransform* narrow = UiFactory::node(root, "Narrow", RectSpec::at(Anchor::Center, {0, 0}, {80, 300}));
    RectTransform* child = UiFactory::node(wide->gameObject(), "Child", RectSpec::stretch(10, 0, 10, 0));
    canvas->updateLayout();
    EXPECT_EQ(child->rect().w, 580);
    child->transform()->setParent(narrow->transform(), false);
    EXPECT_EQ(child->rect().w, 60) << "a new parent";
    EXPECT_EQ(child->rect().h, 300);
    canvas->updateLayout();
    EXPECT_EQ(child->screenBounds().w, 60);

    // A parent's RectTransform on its way out is no longer laid out from.
    GameObject::Destroy(narrow);
    EXPECT_EQ(child->rect().w, -20) << "stretched over nothing, minus its insets";
    step();  // the component goes at the end of the frame

    GameObject* plain = GameObject::create("Plain", &root->transform());
    RectTransform* under = UiFactory::node(plain, "Under", RectSpec::stretch());
    EXPECT_EQ(under->rect().w, 0);
    RectTransform* added = plain->addComponent<RectTransform>(RectSpec::at(Anchor::Center, {0, 0}, {222, 111}));
    EXPECT_EQ(under->rect().w, 222) << "a RectTransform added to the parent";
    added->setSizeDelta({333, 111});
    EXPECT_EQ(under->rect().w, 333);
}

// Moves of the Transform and of the anchored position still reach the layout
// after layouts that had nothing to do; and such a layout leaves the
// Transforms as they are, so their world placement counts as unchanged.
TEST_F(UiTest, ALayoutWithNothingChangedLeavesTheTransforms) {
    const Branch b = build(root, "B");
    canvas->updateLayout();
    const uint64_t stamp = Transform::changeStamp();
    canvas->updateLayout();
    // Changes elsewhere: a world object given a new parent, another branch's size.
    GameObject* a = GameObject::create("A");
    GameObject* w = GameObject::create("W");
    w->transform().setParent(&a->transform());
    RectTransform* other = UiFactory::node(root, "Other", RectSpec::at(Anchor::Center, {0, 0}, {10, 10}));
    other->setSizeDelta({20, 20});
    canvas->updateLayout();
    EXPECT_FALSE(b.inner->transform()->changedSince(stamp));
    EXPECT_FALSE(b.outer->transform()->changedSince(stamp));

    const Vec2 was = b.inner->transform()->localPosition();
    b.inner->transform()->setLocalPosition(was + Vec2{3, 4});
    canvas->updateLayout();
    EXPECT_EQ(b.inner->anchoredPosition(), kInner.position + Vec2(3, 4));
    b.inner->setAnchoredPosition({1, 2});
    canvas->updateLayout();
    EXPECT_EQ(b.inner->anchoredPosition(), Vec2(1, 2));
    b.middle->setSizeDelta({-100, -100});  // the inner box's corner moves with it
    canvas->updateLayout();
    Vec2 at;
    RectTransform::layout(b.middle->rect(), kInner.anchorMin, kInner.anchorMax, kInner.pivot, {1, 2}, kInner.sizeDelta,
                          &at, nullptr);
    EXPECT_EQ(b.inner->transform()->localPosition(), at);
}

}  // namespace hp::test
