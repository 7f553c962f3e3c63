// What several reactions in one turn must never do to the field: kill a
// bubble twice, remove the bubble that now stands in a cell, hang a dead ball,
// take back an object handed out again, or leave the busy counter raised.
#include "FieldFixture.h"

#include "board/BusyGuard.h"
#include "bubbles/BubbleWarp.h"
#include "platform/CoroutineRunner.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tweens.h"

namespace hp::test {
namespace {

using BubbleControllerHazardTest = FieldTest;

TEST_F(BubbleControllerHazardTest, DestroyingABubbleTwiceInATurnPoolsItOnceAndScoresItOnce) {
    play({11, {"rrrr"}});
    BaseBubble* b = at(0, 1);
    const int freeBefore = scene.pool->freeCount("Color");
    ctl->DestroyBubble(b, true);
    ctl->DestroyBubble(b, true);  // a second reaction in the same frame
    b->Kill(true);
    stepSeconds(0.2f);
    ctl->DestroyBubble(b, true, true, false, 0.1f);  // and one later in the turn
    ctl->DestroyBubble(b);
    b->KillWhenEndGame();
    stepSeconds(0.6f);
    EXPECT_EQ(scene.pool->freeCount("Color"), freeBefore + 1);
    EXPECT_EQ(hooks.scores.size(), 1u);
    EXPECT_EQ(ctl->totalBallDestroyedPerShot, 1);
    EXPECT_EQ(ctl->BubblesList().size(), 3u);
}

TEST_F(BubbleControllerHazardTest, ALateDestroyOfAStaleBubbleLeavesTheBubbleNowInItsCell) {
    play({11, {"rrrr"}});
    BaseBubble* old = at(0, 1);
    ctl->DestroyBubble(old, true);  // popping: still fading, no longer in the grid
    BaseBubble* now = ctl->SpawnBubbleOfType(BubbleType::Color, false);
    now->SetColor(BubbleColor::Green);
    ctl->ArrangeBubbleCell(now, 0, 1);
    ASSERT_NE(now, old);
    ctl->DestroyBubble(old, false);  // a stale reference of the same cell
    EXPECT_EQ(at(0, 1), now);
    EXPECT_TRUE(now->IsHanging);
    EXPECT_NE(std::find(ctl->BubblesList().begin(), ctl->BubblesList().end(), now), ctl->BubblesList().end());
    EXPECT_EQ(ctl->FallingCount(), 0);
}

TEST_F(BubbleControllerHazardTest, ADestroyedBallIsNeverHungAgain) {
    play({11, {"rrrr"}});
    BaseBubble* ball = loadBall(BubbleColor::Blue);
    ctl->DestroyBubble(ball, true);
    ctl->HangBubble(ball, {1, 4});
    EXPECT_EQ(at(1, 4), nullptr);
    EXPECT_FALSE(ball->IsHanging);
}

TEST_F(BubbleControllerHazardTest, ADelayedReturnDoesNotTakeBackAnObjectHandedOutAgain) {
    play({11, {"rrrr"}});
    BaseBubble* b = at(0, 1);
    GameObject* obj = b->gameObject();
    ctl->DestroyBubble(b, true);  // returns itself to the pool in 0.5 s
    ASSERT_TRUE(scene.pool->despawn(obj));  // something else took it back early
    BaseBubble* again = ctl->SpawnBubbleOfType(BubbleType::Color, false);
    ASSERT_EQ(again, b);  // the same object in a new life
    ctl->ArrangeBubbleCell(again, 1, 2);
    stepSeconds(0.7f);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_TRUE(again->IsHanging);
    EXPECT_EQ(at(1, 2), again);
}

TEST_F(BubbleControllerHazardTest, AGroupPopSkipsAMemberThatWasDroppedAndHandedOutAgain) {
    play({11, {"rrrr", "..."}});
    BaseBubble* second = at(0, 1);
    ctl->DestroyCluster2({at(0, 0), second, at(0, 2)}, true);
    EXPECT_EQ(hooks.scores.size(), 1u);
    ctl->DestroyBubble(second, false, true, true);  // dropped: back in the pool at once
    BaseBubble* reused = ctl->SpawnBubbleOfType(BubbleType::Color, false);
    ASSERT_EQ(reused, second);
    ctl->ArrangeBubbleCell(reused, 1, 5);
    stepSeconds(0.3f);
    EXPECT_EQ(at(1, 5), reused);  // its new life was not popped
    EXPECT_EQ(hooks.scores.size(), 2u);
    EXPECT_EQ(ctl->BusyCount(), 0);
}

TEST_F(BubbleControllerHazardTest, TheBusyCounterComesDownWhenAPopSequenceIsCutShort) {
    play({11, {"rrrrrr"}});
    BubbleController::BubbleList group;
    for (int c = 0; c < 6; ++c) group.push_back(at(0, c));
    ctl->DestroyCluster2(group, true);
    EXPECT_EQ(ctl->BusyCount(), 1);
    engine->stepFrames(4);
    ctl->gameObject()->setActive(false);  // the controller's sequences end
    EXPECT_EQ(ctl->BusyCount(), 0);
    ctl->gameObject()->setActive(true);
    {
        BusyGuard g(ctl);
        auto token = BusyGuard::token(ctl);
        EXPECT_EQ(ctl->BusyCount(), 2);
    }
    EXPECT_EQ(ctl->BusyCount(), 0);
}

TEST_F(BubbleControllerHazardTest, TweensAndSequencesEndWhenTheBubbleReturnsToThePool) {
    play({11, {"rbW", "rr"}});
    auto* warp = dynamic_cast<BubbleWarp*>(at(0, 2));
    hooks.myResetShot();  // starts the colour fade
    warp->EffectSpring({3, 0});
    GameObject* avatar = warp->Avatar->gameObject();
    EXPECT_TRUE(Tweens::isTweening(avatar));
    EXPECT_GT(CoroutineRunner::countOwnedBy(warp->gameObject()), 0u);
    ctl->DestroyBubble(warp, false, true, true);
    EXPECT_FALSE(Tweens::isTweening(avatar));
    EXPECT_EQ(CoroutineRunner::countOwnedBy(warp->gameObject()), 0u);
    EXPECT_EQ(avatar->transform().localPosition(), Vec2(0, 0));
}

}  // namespace
}  // namespace hp::test
