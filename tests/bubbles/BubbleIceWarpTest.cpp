// Colour bubbles under ice (two pops) and warp bubbles (a new colour after
// every turn).
#include "field/FieldFixture.h"

#include "board/BubbleColorHelper.h"
#include "bubbles/BubbleIceColor.h"
#include "bubbles/BubbleWarp.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp::test {
namespace {

using BubbleIceColorTest = FieldTest;

// Follows two kinds of bubble whose state changes while they stay in the field. An iced bubble has
// two hit points: a group pop takes one and removes the ice, while a drop skips that stage. A warp
// bubble counts as a plain colour bubble, but picks another field colour at each turn end and
// leaves the controller's warp list when it goes. Turn ends are raised through the hook, so the
// warp tests need no shots.
TEST_F(BubbleIceColorTest, TheFirstGroupPopOnlyBreaksTheIceTheSecondDestroysIt) {
    play({11, {"bbbbrRbbbbb"}});
    auto* ice = dynamic_cast<BubbleIceColor*>(at(0, 5));
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->GetDataType(), BubbleType::ColorIce);
    EXPECT_TRUE(ice->ice->activeSelf());
    // The ball lands under (0, 4) and (0, 5), joining the plain red and the iced red in a group of
    // three.
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 4) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    EXPECT_EQ(at(0, 4), nullptr);
    ASSERT_EQ(at(0, 5), ice);  // still there, with its colour and kind
    EXPECT_EQ(ice->hp, 1);
    EXPECT_FALSE(ice->ice->activeSelf());
    EXPECT_EQ(ice->GetColor(), BubbleColor::Red);
    EXPECT_EQ(ice->GetDataType(), BubbleType::ColorIce);
    // Only the plain red has scored; breaking the ice gives nothing.
    EXPECT_EQ(hooks.scores.size(), 1u);
    EXPECT_EQ(hooks.soundCount(Sfx::IceCracks), 1);

    // The second pop is called directly with a cluster of one, so no new group has to be built.
    ctl->DestroyCluster2({ice}, true);
    EXPECT_EQ(at(0, 5), nullptr);
    EXPECT_EQ(hooks.scores.size(), 2u);
    ice->explodeIce(true);  // gone: nothing more
    EXPECT_EQ(hooks.scores.size(), 2u);
}

TEST_F(BubbleIceColorTest, ADropTakesAnIcedBubbleAtOnceAndThePoolGetsItBackWithItsIce) {
    play({11, {"bRb"}});
    auto* ice = dynamic_cast<BubbleIceColor*>(at(0, 1));
    ctl->DestroyBubble(ice, false, true, true);
    EXPECT_EQ(at(0, 1), nullptr);
    EXPECT_EQ(ctl->FallingCount(), 1);
    // Two hit points and visible ice show that the bubble was restored for its next use. The
    // falling copy lives on separately.
    EXPECT_EQ(ice->hp, 2);
    EXPECT_TRUE(ice->ice->activeSelf());
    EXPECT_FALSE(ice->gameObject()->activeSelf());  // back in the pool
}

using BubbleWarpTest = FieldTest;

TEST_F(BubbleWarpTest, AWarpBubbleTakesAFieldColourAndChangesItAfterEveryTurn) {
    play({11, {"rbW"}});
    auto* warp = dynamic_cast<BubbleWarp*>(at(0, 2));
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->GetDataType(), BubbleType::Color);  // joins colour groups on the field
    ASSERT_EQ(ctl->WarpBalls().size(), 1u);
    BubbleColor c = warp->GetColor();
    EXPECT_TRUE(c == BubbleColor::Red || c == BubbleColor::Blue);
    stepSeconds(0.5f);
    EXPECT_EQ(warp->Avatar->sprite(), BubbleColorHelper::Instance->GetBubbleWarpColorSprite(c));
    EXPECT_EQ(warp->rndColor, BubbleNormalColor::TintOf(c));

    warp->SetColor(BubbleColor::Purple);  // ignored
    EXPECT_EQ(warp->GetColor(), c);

    for (int turn = 0; turn < 3; ++turn) {
        hooks.myResetShot();  // the end of a turn
        // The colour changes at once, while the picture follows only when the fade reaches its low
        // point.
        const BubbleColor next = warp->GetColor();
        EXPECT_NE(next, c);  // two colours on the field: always the other one
        stepSeconds(0.2f);
        EXPECT_LT(warp->Avatar->color.a, 0.1f);  // faded out, the picture about to change
        stepSeconds(0.25f);
        EXPECT_NEAR(warp->Avatar->color.a, 1.0f, 1e-3);
        EXPECT_EQ(warp->Avatar->sprite(), BubbleColorHelper::Instance->GetBubbleWarpColorSprite(next));
        c = next;
    }
}

// With only red in the field there is no other colour to choose, so the turn end must leave the
// warp red.
TEST_F(BubbleWarpTest, WithOneColourOnTheFieldTheWarpKeepsIt) {
    play({11, {"rrW"}});
    auto* warp = dynamic_cast<BubbleWarp*>(at(0, 2));
    hooks.myResetShot();
    EXPECT_EQ(warp->GetColor(), BubbleColor::Red);
}

TEST_F(BubbleWarpTest, APoppedOrDroppedWarpLeavesTheWarpList) {
    play({11, {"bbWW"}});
    ASSERT_EQ(ctl->WarpBalls().size(), 2u);
    BaseBubble* w1 = at(0, 2);
    // A drop takes the warp off the list at once; the pop further down is checked after 0.6 s.
    ctl->DestroyBubble(w1, false, true, true);
    EXPECT_EQ(ctl->WarpBalls().size(), 1u);
    BaseBubble* w2 = at(0, 3);
    ctl->DestroyBubble(w2, true);
    stepSeconds(0.6f);
    EXPECT_TRUE(ctl->WarpBalls().empty());
}

}  // namespace
}  // namespace hp::test
