// The looping decorations: the rope's fill follows the bobbing height, the
// balls wrap round and swap their picture with the spare, the hand taps.
#include "GameUIFixture.h"
#include "common/PointerDrag.h"
#include "platform/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/ScrollView.h"
#include "ui/BallMoveAnimation.h"
#include "ui/BallScrollUI.h"
#include "ui/VictoryPopup.h"
#include "ui/DecorationLayout.h"
#include "ui/HandClickTween.h"
#include "ui/MoveUpDown.h"

namespace hp::test {
namespace {

TEST_F(GameUITest, TheRopeShortensAsTheHangingBubbleRises) {
    Image* rope = UiFactory::image(ui->gameObject(), "Rope", RectSpec::at(Anchor::Center, {0, 0}, {4, 800}),
                                   Color::white());
    Image* ball = UiFactory::image(ui->gameObject(), "Ball", RectSpec::at(Anchor::Center, {0, 100}, {60, 60}),
                                   Color::white());
    auto* bob = ball->gameObject()->addComponent<MoveUpDown>();
    // The rope is 800 long and the ball rests at 100. The component takes that height as y0 when
    // it is added, before the first step.
    bob->rope = rope;
    EXPECT_FLOAT_EQ(bob->y0, 100);
    RectTransform* rt = ball->rectTransform();
    // The start lies 0, 40, 80, 120 or 160 above y0. Which one is not fixed, so the test checks
    // the range and the multiple of 40 rather than one value.
    const float start = rt->anchoredPosition().y - bob->y0;
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 160);
    EXPECT_EQ(std::fmod(start, 40.0f), 0) << "it starts 40 x r above its place";

    rt->setAnchoredPosition({0, bob->y0 + 200});
    // Called directly, without a step, so the bobbing cannot move the ball first. A rise of 200 on
    // a rope of 800 leaves 1 - 200 / 800 = 0.75.
    bob->updateRope();
    EXPECT_FLOAT_EQ(rope->fillAmount, 0.75f);

    float lowest = 1e9f, highest = -1e9f;
    // Eight seconds at 60 steps a second, enough to see the top of the movement from any starting
    // height.
    for (int i = 0; i < 60 * 8; ++i) {
        step();
        lowest = std::min(lowest, rt->anchoredPosition().y);
        highest = std::max(highest, rt->anchoredPosition().y);
    }
    EXPECT_NEAR(highest, bob->y0 + 200, 1.0f) << "it rises to 200 above its place";
    EXPECT_GE(lowest, bob->y0 - 0.5f);
    // The same rule must hold wherever the ball happens to be after the loop; a rise of 80, for
    // example, gives 0.9.
    EXPECT_NEAR(rope->fillAmount, 1 - (rt->anchoredPosition().y - bob->y0) / 800, 1e-4f);

    ball->gameObject()->setActive(false);
    const float stopped = rt->anchoredPosition().y;
    seconds(1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, stopped) << "hidden, it stops";
}

TEST_F(GameUITest, RunningBallsWrapRoundAndSwapWithTheSparePicture) {
    RectTransform* row = UiFactory::node(ui->gameObject(), "Row", RectSpec::row(0, 40, 40));
    auto* run = row->gameObject()->addComponent<BallMoveAnimation>();
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(Texture::white());
    // A stands 13 short of the right limit of 883, so the step of 15 below carries it over, while
    // B at 0 stays far from it.
    Image* a = UiFactory::image(row->gameObject(), "A", RectSpec::at(Anchor::Left, {870, 0}, {40, 40}), Color::white());
    Image* b = UiFactory::image(row->gameObject(), "B", RectSpec::at(Anchor::Left, {0, 0}, {40, 40}), Color::white());
    a->sprite = pictures[0];
    b->sprite = pictures[1];
    // Two pieces need three pictures: one for each piece, in the same order, and one more as the
    // spare.
    run->lsObj = {a->rectTransform(), b->rectTransform()};
    run->lsImg = {pictures[0], pictures[1], pictures[2]};
    step();  // start: the spare is the entry after the last piece
    EXPECT_EQ(run->chooseImg, pictures[2]);

    // Read after the first step, which may already have moved the balls, so that the check below
    // measures the 0.3 s alone.
    const float bx = b->rectTransform()->anchoredPosition().x;
    run->Step(0.3f);  // 15 units to the right: A passes 883
    // A wrapped ball is put exactly on -317. The distance by which it passed 883 is dropped, not
    // carried over.
    EXPECT_FLOAT_EQ(a->rectTransform()->anchoredPosition().x, -317);
    EXPECT_EQ(a->sprite, pictures[2]) << "A took the spare picture";
    EXPECT_EQ(run->chooseImg, pictures[0]) << "and left its own as the spare";
    EXPECT_FLOAT_EQ(b->rectTransform()->anchoredPosition().x, bx + 15);
    EXPECT_EQ(b->sprite, pictures[1]);
}

// Puts one ball row, 500 wide with six balls and two pictures, in the middle of the screen, and
// gives the tests short ways to drag it and to read its speed and scroll position.
class BallScrollTest : public GameUITest {
protected:
    void SetUp() override {
        GameUITest::SetUp();
        BallScrollUI::Style style;
        style.ballSize = 40;
        style.ballCount = 6;
        style.contentExtra = 60;
        style.pictures = {"Pictures/bubble_red", "Pictures/bubble_blue"};
        row = BallScrollUI::create(ui->gameObject(), "Row", RectSpec::at(Anchor::Center, {0, 0}, {500, 60}), style);
        step();
    }
    void dragBy(Vec2 by, int moves = 6) { dragFrom(center, by, moves); }
    // The step callback lets the engine run during the drag, so the row sees a movement spread
    // over several frames instead of one jump.
    void dragFrom(Vec2 from, Vec2 by, int moves = 6) {
        injectDrag(from, by, moves, [this] { step(); });
    }
    float speed() const { return row->ballAnim->speed; }
    float contentX() const { return row->scrollRect->content->anchoredPosition().x; }
    // The middle of the 720 x 1280 screen, where SetUp places the row, so a drag from here starts
    // on it.
    const Vec2 center{360, 640};
    BallScrollUI* row = nullptr;
};

TEST_F(BallScrollTest, ASidewaysDragMakesTheBallsRaceForASecondWithoutAGlide) {
    ASSERT_NE(row->ballAnim, nullptr);
    EXPECT_FLOAT_EQ(speed(), 50);
    EXPECT_EQ(row->ballAnim->lsObj.size(), 6u);
    EXPECT_EQ(row->ballAnim->lsImg.size(), 7u) << "a picture per ball and the spare";
    const float x0 = contentX();
    dragBy({-50, 0});
    EXPECT_NE(contentX(), x0);
    EXPECT_FLOAT_EQ(speed(), 100) << "released after moving the row";
    // The balls' own race replaces the scroll view's glide, so nothing may be left of the drag's
    // velocity.
    EXPECT_EQ(row->scrollRect->velocity().x, 0) << "no glide after the release";
    // Looks at 0.9 s and again at 1.1 s after the release, on both sides of the one-second limit.
    seconds(0.9);
    EXPECT_FLOAT_EQ(speed(), 100);
    seconds(0.2);
    EXPECT_FLOAT_EQ(speed(), 50) << "a second later they run as before";

    // A second drag inside the second starts it anew.
    dragBy({-50, 0});
    seconds(0.6);
    dragBy({40, 0});
    seconds(0.6);
    // More than 1.2 s have passed since the first release but only 0.6 s since the second. A
    // slow-down left over from the first drag would already have set the speed back to 50.
    EXPECT_FLOAT_EQ(speed(), 100) << "the first drag's slow-down does not cut the second one short";
    seconds(0.5);
    EXPECT_FLOAT_EQ(speed(), 50);
}

TEST_F(BallScrollTest, ATapOrAnUpAndDownDragLeavesTheSpeedAlone) {
    tap(center);
    EXPECT_FLOAT_EQ(speed(), 50);
    dragBy({0, 60});  // the list scrolls sideways only
    EXPECT_FLOAT_EQ(speed(), 50);
    // Starts the race without a drag, which shows that the doubled speed and its end after a
    // second belong to this call and not to the scrolling.
    row->StartBallDragAnim();
    EXPECT_FLOAT_EQ(speed(), 100);
    seconds(1.1);
    EXPECT_FLOAT_EQ(speed(), 50);
}

TEST_F(BallScrollTest, TheBallsRunAcrossTheWholeContentAndWrapRound) {
    RectTransform* first = row->ballAnim->lsObj.front();
    const float start = first->anchoredPosition().x;
    seconds(1);
    EXPECT_NEAR(first->anchoredPosition().x, start + 50, 2.0f) << "50 units a second";
    float lowest = 1e9f;
    // At 50 units a second, 14 seconds cover about 700 units, enough for the first ball to reach
    // the end of the run and come back.
    for (int i = 0; i < 60 * 14; ++i) {
        step();
        lowest = std::min(lowest, first->anchoredPosition().x);
    }
    // The exact comparison works because a wrapped ball is set on posStart itself, whatever
    // distance it had overrun.
    EXPECT_FLOAT_EQ(lowest, row->ballAnim->posStart) << "it wrapped round to the start";
    // 500 is the view's width and 60 the style's contentExtra, counted twice: the run must end at
    // 620 or beyond.
    EXPECT_GE(row->ballAnim->posEnd, 500 + 2 * 60) << "the run spans the content, wider than the view";
}

TEST_F(BallScrollTest, TheVictoryPopupShowsTheBallScrollerBetweenTheScoreAndTheButtons) {
    // Hides the fixture's own row, so that the popup's scroller is the only one left to take the
    // drag.
    row->gameObject()->setActive(false);
    ui->ShowGameEndState(GameState::Win, 3, 1234, false);
    seconds(1.5);
    VictoryPopup* v = ui->victoryPopup;
    ASSERT_NE(v->ballScroll, nullptr);
    ASSERT_TRUE(v->ballScroll->gameObject()->activeInHierarchy());
    auto* rowRt = v->ballScroll->gameObject()->getComponent<RectTransform>();
    // Brings the layout up to date from the parents down to this row first; otherwise the bounds
    // could still be old ones.
    rowRt->applyLayoutUpwards();
    const Rect r = rowRt->screenBounds();
    auto boundsOf = [](GameObject* o) {
        auto* rt = o->getComponent<RectTransform>();
        rt->applyLayoutUpwards();
        return rt->screenBounds();
    };
    const Rect score = boundsOf(v->txtScore->gameObject());
    const Rect next = boundsOf(v->btnNext->gameObject());
    // Positions count upwards from the bottom, so y is the lower edge and y + h the upper one: the
    // row's top must lie under the score's lower edge.
    EXPECT_LT(r.y + r.h, score.y) << "below the score";
    EXPECT_GT(r.y, next.y + next.h) << "above the buttons";
    // A drag on it makes the balls race; the popup stays open.
    const float before = v->ballScroll->ballAnim->speed;
    // Starts at the middle of the row's measured bounds rather than at a fixed point, so the drag
    // still hits it if the popup's layout changes.
    dragFrom(r.center(), {-60, 0}, 5);
    EXPECT_FLOAT_EQ(before, 50);
    EXPECT_FLOAT_EQ(v->ballScroll->ballAnim->speed, 100);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(GameUITest, TheHandTapsByRisingAndComingBack) {
    Image* hand = UiFactory::image(ui->gameObject(), "Hand", RectSpec::at(Anchor::Center, {0, 50}, {60, 60}),
                                   Color::white());
    hand->gameObject()->addComponent<HandClickTween>();
    RectTransform* rt = hand->rectTransform();
    // Begins at the resting height, so a hand that never moved would fail the check for the rise.
    float highest = 50;
    for (int i = 0; i < 48; ++i) {  // 0.8 s: up and back
        step();
        highest = std::max(highest, rt->anchoredPosition().y);
    }
    EXPECT_NEAR(highest, 50 + DecorationLayout::handRise, 1.0f);
    // The tolerance is wider than for the top, as the last step need not fall exactly on the
    // moment the hand is back.
    EXPECT_NEAR(rt->anchoredPosition().y, 50, 2.0f);
}

}  // namespace
}  // namespace hp::test
