// Pointer events through the input queue: which object gets them, what blocks
// them from the world, clicks versus drags, enter and exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask.h"

namespace hp::test {

namespace {

using Names = std::vector<std::string>;

// Records every pointer event it gets, by name.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    std::vector<std::string> events;
    Vec2 lastPosition{};
    void onPointerDown(PointerEventData& e) override { add("down", e); }
    void onPointerUp(PointerEventData& e) override { add("up", e); }
    void onPointerClick(PointerEventData& e) override { add("click", e); }
    void onPointerEnter(PointerEventData& e) override { add("enter", e); }
    void onPointerExit(PointerEventData& e) override { add("exit", e); }
    void onBeginDrag(PointerEventData& e) override { add("begindrag", e); }
    void onDrag(PointerEventData& e) override { add("drag", e); }
    void onEndDrag(PointerEventData& e) override { add("enddrag", e); }
    int count(const std::string& name) const { return int(std::count(events.begin(), events.end(), name)); }

private:
    void add(const char* n, PointerEventData& e) {
        events.emplace_back(n);
        lastPosition = e.position;
    }
};

}  // namespace

TEST_F(UiTest, FrontObjectIsHitFirstAndBlockingFollowsRaycastTargets) {
    Image* back = UiFactory::image(root, "Back", RectSpec::at(Anchor::Center, {0, 0}, {300, 300}), Color::white());
    Image* front = UiFactory::image(root, "Front", RectSpec::at(Anchor::Center, {50, 0}, {100, 100}), Color::white());
    Image* child = UiFactory::image(back->gameObject(), "Child", RectSpec::at(Anchor::Center, {-50, 0}, {100, 100}),
                                    Color::white());
    Image* ghost = UiFactory::image(root, "Ghost", RectSpec::stretch(), Color::clear());
    ghost->raycastTarget = false;  // drawn, but the pointer passes through
    const Vec2 c{360, 640};
    const Vec2 right = c + Vec2{50, 0}, left = c + Vec2{-50, 0}, high = c + Vec2{0, 140};

    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (GameObject* o : canvas->raycastAll(p)) out.push_back(o->name());
        return out;
    };
    EXPECT_EQ(names(right), (Names{"Front", "Back"}));
    EXPECT_EQ(names(left), (Names{"Child", "Back"}));
    EXPECT_EQ(names(high), (Names{"Back"}));
    EXPECT_TRUE(names(Vec2(10, 10)).empty());

    front->gameObject()->setActive(false);
    EXPECT_EQ(names(right), (Names{"Back"}));
    front->gameObject()->setActive(true);
    back->gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false;  // the whole branch lets go
    EXPECT_EQ(names(left), Names());
    EXPECT_EQ(names(right), (Names{"Front"}));

    // A mask hides the parts of its children outside it from the pointer.
    Image* clip = UiFactory::image(root, "Clip", RectSpec::at(Anchor::BottomLeft, {0, 0}, {100, 100}), Color::white());
    clip->gameObject()->addComponent<RectMask>();
    UiFactory::image(clip->gameObject(), "Wide", RectSpec::at(Anchor::BottomLeft, {0, 0}, {400, 50}), Color::white());
    EXPECT_EQ(names(Vec2(50, 25)), (Names{"Wide", "Clip"}));
    EXPECT_TRUE(names(Vec2(200, 25)).empty());
    (void)child;
}

namespace {
// A picture whose hit answer the test sets, and which counts the times it is asked.
class Spot : public Graphic {
public:
    bool hits = false;
    mutable int asked = 0;
    void drawGraphic(const UiDrawContext&) override {}
    bool hitTest(Vec2) const override { return ++asked, hits; }
};
}  // namespace

// Several pictures on one object (more than a few, too): the object is hit
// when any enabled raycast target among them is, asked in their order up to
// the first hit; a group or mask beside them on the same object still counts.
TEST_F(UiTest, AnyOfAnObjectsPicturesMakesItAHit) {
    for (int count : {1, 3, 4, 5, 7}) {
        GameObject* o = UiFactory::node(root, "Multi", RectSpec::at(Anchor::Center, {0, 0}, {100, 100}))->gameObject();
        std::vector<Spot*> spots;
        for (int i = 0; i < count; ++i) spots.push_back(o->addComponent<Spot>());
        EXPECT_TRUE(canvas->raycastAll({360, 640}).empty()) << count;
        for (Spot* s : spots) EXPECT_EQ(s->asked, 1) << count;

        spots.back()->hits = true;
        EXPECT_EQ(canvas->raycastAll({360, 640}), std::vector<GameObject*>{o}) << count;
        spots.back()->setEnabled(false);
        EXPECT_TRUE(canvas->raycastAll({360, 640}).empty()) << count;
        spots.back()->setEnabled(true);
        spots.back()->raycastTarget = false;
        EXPECT_TRUE(canvas->raycastAll({360, 640}).empty()) << count;
        spots.back()->raycastTarget = true;

        spots.front()->hits = true;
        for (Spot* s : spots) s->asked = 0;
        EXPECT_EQ(canvas->raycastAll({360, 640}).size(), 1u) << count;
        for (size_t i = 1; i < spots.size(); ++i) EXPECT_EQ(spots[i]->asked, 0) << "asked after the first hit";

        // A child outside a mask on the object, and a group that lets go.
        for (Spot* s : spots) s->hits = false;
        Image* out = UiFactory::image(o, "Out", RectSpec::at(Anchor::Center, {200, 0}, {100, 100}), Color::white());
        EXPECT_EQ(canvas->raycastAll({560, 640}), std::vector<GameObject*>{out->gameObject()}) << count;
        RectMask* mask = o->addComponent<RectMask>();
        EXPECT_TRUE(canvas->raycastAll({560, 640}).empty()) << count;
        mask->setEnabled(false);
        EXPECT_EQ(canvas->raycastAll({560, 640}).size(), 1u) << count;
        CanvasGroup* g = o->addComponent<CanvasGroup>();
        g->blocksRaycasts = false;
        EXPECT_TRUE(canvas->raycastAll({560, 640}).empty()) << count;
        GameObject::Destroy(g);
        EXPECT_EQ(canvas->raycastAll({560, 640}).size(), 1u) << "a group being removed no longer counts";
        GameObject::DestroyImmediate(o);
    }
}

TEST_F(UiTest, PressOnAPanelIsSwallowedAndPressOnNothingReachesTheWorld) {
    std::vector<InputType> world;
    const int id = Input::addListener(0, [&](const InputEvent& e) {
        world.push_back(e.type);
        return false;
    });
    UiFactory::panel(root, "Panel", RectSpec::at(Anchor::Center, {0, 0}, {400, 400}), Color::white());
    Image* see = UiFactory::image(root, "SeeThrough", RectSpec::at(Anchor::Bottom, {0, 100}, {400, 100}), Color::white());
    see->raycastTarget = false;

    drag({360, 640}, {360, 700}, 3);  // on the panel: down, moves and up stay with the canvas
    EXPECT_TRUE(world.empty());
    drag({360, 150}, {360, 200}, 3);  // on the see-through picture: the world gets everything
    EXPECT_EQ(world, (std::vector<InputType>{InputType::PointerDown, InputType::PointerMove, InputType::PointerMove,
                                             InputType::PointerMove, InputType::PointerUp}));
    world.clear();
    // A press that began in the world stays there even when it moves over the panel.
    drag({360, 150}, {360, 640}, 2);
    EXPECT_EQ(world.size(), 4u);
    Input::removeListener(id);
}

TEST_F(UiTest, TheFrontButtonTakesTheClickAndDraggingCancelsIt) {
    Button* back = UiFactory::button(root, "Back", RectSpec::at(Anchor::Center, {0, 0}, {300, 200}), "Back");
    Button* front = UiFactory::button(root, "Front", RectSpec::at(Anchor::Center, {0, 0}, {200, 100}), "Front");
    int backClicks = 0, frontClicks = 0;
    back->onClick.addListener([&] { ++backClicks; });
    front->onClick.addListener([&] { ++frontClicks; });
    const Vec2 c{360, 640};

    tap(c);
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    tap(c + Vec2{130, 0});  // only the back one is there
    EXPECT_EQ(backClicks, 1);

    // Table of press-move-release paths on the front button.
    const struct { const char* what; Vec2 to; int clicks; } cases[] = {
        {"still", {0, 0}, 1},
        {"a small wobble", {6, 5}, 1},
        {"beyond the drag threshold and back", {0, 0}, 0},  // (moved 30 px on the way)
        {"released outside", {0, 200}, 0},
    };
    for (const auto& k : cases) {
        frontClicks = 0;
        down(c);
        if (std::string(k.what).find("and back") != std::string::npos) move(c + Vec2{30, 0});
        move(c + k.to);
        up(c + k.to);
        EXPECT_EQ(frontClicks, k.clicks) << k.what;
        EXPECT_FALSE(front->isPressed()) << k.what;
    }
}

TEST_F(UiTest, HandlersGetDownUpDragAndClickWithPositions) {
    Image* pad = UiFactory::image(root, "Pad", RectSpec::at(Anchor::Center, {0, 0}, {300, 300}), Color::white());
    Recorder* rec = pad->gameObject()->addComponent<Recorder>();
    Image* label = UiFactory::image(pad->gameObject(), "Label", RectSpec::at(Anchor::Center, {0, 0}, {50, 50}),
                                    Color::white());
    const Vec2 c{360, 640};

    tap(c);  // on the child: the events go up to the handler on the parent
    EXPECT_EQ(rec->events, (Names{"enter", "down", "up", "click"}));
    rec->events.clear();
    drag(c, c + Vec2{0, 100}, 4);
    EXPECT_EQ(rec->count("begindrag"), 1);
    EXPECT_EQ(rec->count("drag"), 4);  // every move: the first one already passes the threshold
    EXPECT_EQ(rec->count("enddrag"), 1);
    EXPECT_EQ(rec->count("click"), 0);
    EXPECT_EQ(rec->count("up"), 1);
    EXPECT_EQ(rec->lastPosition, c + Vec2(0, 100));
    (void)label;
}

TEST_F(UiTest, EnterAndExitFollowTheMouse) {
    Image* outer = UiFactory::image(root, "Outer", RectSpec::at(Anchor::Center, {0, 0}, {300, 300}), Color::white());
    Image* inner = UiFactory::image(outer->gameObject(), "Inner", RectSpec::at(Anchor::Center, {0, 0}, {100, 100}),
                                    Color::white());
    Recorder* o = outer->gameObject()->addComponent<Recorder>();
    Recorder* i = inner->gameObject()->addComponent<Recorder>();
    move({360 + 120, 640});  // into the outer only
    move({360, 640});        // into the inner, still inside the outer
    move({360 + 120, 640});  // out of the inner
    move({20, 20});          // out of both
    EXPECT_EQ(o->events, (Names{"enter", "exit"}));
    EXPECT_EQ(i->events, (Names{"enter", "exit"}));
    // A finger (touch pointer) leaves everything when lifted.
    o->events.clear();
    tap({360 + 120, 640}, 1);
    EXPECT_EQ(o->events, (Names{"enter", "down", "up", "click", "exit"}));
}

TEST_F(UiTest, DisabledButtonsIgnoreThePointerAndLookGrey) {
    Button* b = UiFactory::button(root, "B", RectSpec::at(Anchor::Center, {0, 0}, {200, 100}), "B");
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    Image* img = b->gameObject()->getComponent<Image>();
    Text* label = b->gameObject()->transform().find("Label")->gameObject()->getComponent<Text>();

    b->setInteractable(false);
    tap({360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(img->grey());
    EXPECT_TRUE(label->grey());
    b->setInteractable(true);
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(img->grey());
    // Through a group above it, too.
    CanvasGroup* g = root->addComponent<CanvasGroup>();
    g->setInteractable(false);
    step();
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(img->grey());
}

// Which groups switch a button off: an enabled one on the button or above it,
// whichever of the object's groups it is; not one switched off, not one
// removed, not one beside the button's branch.
TEST_F(UiTest, GroupsThatSwitchAButtonOff) {
    GameObject* panel = UiFactory::image(root, "Panel", RectSpec::stretch(), Color::white())->gameObject();
    GameObject* side = UiFactory::image(root, "Side", RectSpec::at(Anchor::Center, {0, 400}, {100, 100}), Color::white())
                           ->gameObject();
    Button* b = UiFactory::button(panel, "B", RectSpec::at(Anchor::Center, {0, 0}, {200, 100}), "B");
    Image* img = b->gameObject()->getComponent<Image>();
    step();
    EXPECT_TRUE(b->isInteractable());

    CanvasGroup* beside = side->addComponent<CanvasGroup>();
    beside->setInteractable(false);
    step();
    EXPECT_TRUE(b->isInteractable()) << "a group on another branch";
    EXPECT_FALSE(img->grey());

    panel->addComponent<CanvasGroup>();  // on, interactable
    CanvasGroup* second = panel->addComponent<CanvasGroup>();
    second->setInteractable(false);
    step();
    EXPECT_FALSE(b->isInteractable()) << "the object's second group";
    EXPECT_TRUE(img->grey());

    second->setEnabled(false);
    step();
    EXPECT_TRUE(b->isInteractable()) << "a group switched off lets the button work";
    EXPECT_FALSE(img->grey());

    second->setEnabled(true);
    step();
    EXPECT_FALSE(b->isInteractable());
    GameObject::Destroy(second);
    EXPECT_TRUE(b->isInteractable()) << "a group being removed no longer counts";
    step();
    EXPECT_TRUE(b->isInteractable());
    EXPECT_FALSE(img->grey());

    CanvasGroup* own = b->gameObject()->addComponent<CanvasGroup>();
    own->setInteractable(false);
    step();
    EXPECT_FALSE(b->isInteractable()) << "a group on the button's own object";
    EXPECT_TRUE(img->grey());
}

// A button looks at the groups above it again only after a change that can
// alter the answer: moved into and out of a switched-off branch, a group
// switched on again, a group changed while its branch was hidden.
TEST_F(UiTest, AButtonsLookFollowsMovesAndHiddenGroups) {
    GameObject* off = UiFactory::image(root, "Off", RectSpec::stretch(), Color::white())->gameObject();
    GameObject* free = UiFactory::image(root, "Free", RectSpec::stretch(), Color::white())->gameObject();
    CanvasGroup* g = off->addComponent<CanvasGroup>();
    g->setInteractable(false);
    Button* b = UiFactory::button(free, "B", RectSpec::at(Anchor::Center, {0, 0}, {200, 100}), "B");
    Image* img = b->gameObject()->getComponent<Image>();
    step(3);
    EXPECT_FALSE(img->grey());

    b->transform()->setParent(&off->transform(), false);
    step();
    EXPECT_TRUE(img->grey()) << "moved under a switched-off group";
    b->transform()->setParent(&free->transform(), false);
    step();
    EXPECT_FALSE(img->grey()) << "moved out again";

    b->transform()->setParent(&off->transform(), false);
    step();
    g->setInteractable(true);
    step();
    EXPECT_FALSE(img->grey()) << "the group lets buttons work again";
    g->setInteractable(false);
    step();
    EXPECT_TRUE(img->grey());

    // Switched off (the component) while the branch is hidden, then shown.
    off->setActive(false);
    g->setEnabled(false);
    step();
    off->setActive(true);
    step();
    EXPECT_FALSE(img->grey()) << "a disabled group on a branch shown again";
    EXPECT_TRUE(b->isInteractable());
    off->setActive(false);
    g->setEnabled(true);
    off->setActive(true);
    step();
    EXPECT_TRUE(img->grey()) << "enabled again while hidden";
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    tap(centreOf(b->gameObject()));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, PressedButtonShrinksAndComesBack) {
    Button* b = UiFactory::button(root, "B", RectSpec::at(Anchor::Center, {0, 0}, {200, 100}), "B");
    down({360, 640});
    step(10);
    EXPECT_NEAR(b->transform()->localScale().x, b->pressedScale, 1e-3);
    up({360, 640});
    step(10);
    EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 1e-3);
}

}  // namespace hp::test
