// The looping decorations: the rope's fill follows the bobbing height, the
// balls wrap round and swap their picture with the spare, the hand taps.
#include "GameUIFixture.h"
#include "platform/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "ui/BallMoveAnimation.h"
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
    bob->rope = rope;
    EXPECT_FLOAT_EQ(bob->y0, 100);
    RectTransform* rt = ball->rectTransform();
    const float start = rt->anchoredPosition().y - bob->y0;
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 160);
    EXPECT_EQ(std::fmod(start, 40.0f), 0) << "it starts 40 x r above its place";

    rt->setAnchoredPosition({0, bob->y0 + 200});
    bob->updateRope();
    EXPECT_FLOAT_EQ(rope->fillAmount, 0.75f);

    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60 * 8; ++i) {
        step();
        lowest = std::min(lowest, rt->anchoredPosition().y);
        highest = std::max(highest, rt->anchoredPosition().y);
    }
    EXPECT_NEAR(highest, bob->y0 + 200, 1.0f) << "it rises to 200 above its place";
    EXPECT_GE(lowest, bob->y0 - 0.5f);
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
    Image* a = UiFactory::image(row->gameObject(), "A", RectSpec::at(Anchor::Left, {870, 0}, {40, 40}), Color::white());
    Image* b = UiFactory::image(row->gameObject(), "B", RectSpec::at(Anchor::Left, {0, 0}, {40, 40}), Color::white());
    a->sprite = pictures[0];
    b->sprite = pictures[1];
    run->lsObj = {a->rectTransform(), b->rectTransform()};
    run->lsImg = {pictures[0], pictures[1], pictures[2]};
    step();  // start: the spare is the entry after the last piece
    EXPECT_EQ(run->chooseImg, pictures[2]);

    const float bx = b->rectTransform()->anchoredPosition().x;
    run->Step(0.3f);  // 15 units to the right: A passes 883
    EXPECT_FLOAT_EQ(a->rectTransform()->anchoredPosition().x, -317);
    EXPECT_EQ(a->sprite, pictures[2]) << "A took the spare picture";
    EXPECT_EQ(run->chooseImg, pictures[0]) << "and left its own as the spare";
    EXPECT_FLOAT_EQ(b->rectTransform()->anchoredPosition().x, bx + 15);
    EXPECT_EQ(b->sprite, pictures[1]);
}

TEST_F(GameUITest, TheHandTapsByRisingAndComingBack) {
    Image* hand = UiFactory::image(ui->gameObject(), "Hand", RectSpec::at(Anchor::Center, {0, 50}, {60, 60}),
                                   Color::white());
    hand->gameObject()->addComponent<HandClickTween>();
    RectTransform* rt = hand->rectTransform();
    float highest = 50;
    for (int i = 0; i < 48; ++i) {  // 0.8 s: up and back
        step();
        highest = std::max(highest, rt->anchoredPosition().y);
    }
    EXPECT_NEAR(highest, 50 + DecorationLayout::handRise, 1.0f);
    EXPECT_NEAR(rt->anchoredPosition().y, 50, 2.0f);
}

}  // namespace
}  // namespace hp::test
