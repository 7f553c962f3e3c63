// The blockers in real fields: the ice block and the brick with their crack
// stages, the iron swallowing balls, the magic brick revealing its colour and
// the blank bubble a ball flies through.
#include "field/FieldFixture.h"

#include "board/BubbleColorHelper.h"
#include "bubbles/BubbleBrick.h"
#include "bubbles/BubbleIce.h"
#include "bubbles/BubbleIron.h"
#include "bubbles/BubbleMagicBrick.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"

namespace hp::test {
namespace {

// Fires balls at blockers in small fields and follows what becomes of the ball, the blocker and
// the turn. Results are read in three places: the grid through at(), the bubbles' own state, and
// the hooks, which record scores, sounds and turn ends. Hook counts add up over a whole test, so
// those that must belong to one shot are cleared before it. Bubble pointers are taken before the
// shots, because a popped bubble can no longer be found through the grid. Timed reactions are
// checked just before and just after the moment they are due.
bool shows(const BaseBubble* b, const std::string& picture) {
    return b->Avatar && b->Avatar->sprite() == Resources::loadTexture(picture);
}

class BlockerBubblesTest : public FieldTest {
protected:
    // One blocker's expectations. The row must hold the blocker in column 5, and sound is only a
    // stem: the checks add _1 and _2 for the two cracks.
    struct Cracks {
        const char* row;
        std::string crack1, crack2;
        std::string sound;
        bool oncePerLaunch;
    };
    // Two blue balls landing under the blocker at (0, 5) of a red top row.
    void checkCracks(const Cracks& k) {
        play({11, {k.row}});
        BaseBubble* blocker = at(0, 5);
        ASSERT_NE(blocker, nullptr);
        // Ice and brick each have their own hitCount, so the type is tried at each call. The
        // second cast is not tested for null: the blocker must be one of the two.
        const auto hits = [&] {
            if (auto* i = dynamic_cast<BubbleIce*>(blocker)) return i->hitCount;
            return dynamic_cast<BubbleBrick*>(blocker)->hitCount;
        };
        // Blue finds no partner in the red row, so only the blocker can make this ball pop. The
        // first ball is aimed a little right of the centre, the second a little left.
        BaseBubble* first = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.004f, 0});
        ASSERT_TRUE(settle(first));
        EXPECT_EQ(hits(), 1);
        EXPECT_TRUE(shows(blocker, k.crack1));
        EXPECT_FALSE(first->IsHanging) << "the ball pops on the blocker";
        EXPECT_EQ(hooks.soundCount(k.sound + "_1"), 1);
        if (k.oncePerLaunch) {
            // The same launch reported again cracks nothing more.
            blocker->OnHit(first);
            EXPECT_EQ(hits(), 1);
        }

        hooks.myResetShots = 0;
        BaseBubble* second = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{-0.004f, 0});
        ASSERT_TRUE(settle(second));
        EXPECT_EQ(at(0, 5), nullptr) << "broken at the second crack";
        // The cell is already empty here, but the pointer kept from the start still gives the last
        // picture of the broken blocker.
        EXPECT_TRUE(shows(blocker, k.crack2));
        EXPECT_FALSE(second->IsHanging);
        EXPECT_EQ(hooks.soundCount(k.sound + "_2"), 1);
        // The scores are not cleared between the shots, so this covers both.
        EXPECT_TRUE(hooks.scores.empty()) << "a blocker and the balls it took score nothing";
    }
};

TEST_F(BlockerBubblesTest, AnIceBlockCracksOncePerLaunchAndBreaksAtTheSecond) {
    checkCracks({"rrrrrCrrrrr", "Pictures/ice_block_crack1", "Pictures/ice_block_crack2", "SfxIceCracks", true});
}

TEST_F(BlockerBubblesTest, ABrickCracksAtTheFirstLandingAndBreaksAtTheSecond) {
    checkCracks({"rrrrrKrrrrr", "Pictures/brick_crack1", "Pictures/brick_crack2", "SfxBrickCracks", false});
}

TEST_F(BlockerBubblesTest, ABrickIgnoresHitsThatAreNoShotAndPopsWithItsOwnEffect) {
    play({11, {"rrrrrKrrrrr"}});
    auto* brick = dynamic_cast<BubbleBrick*>(at(0, 5));
    ASSERT_NE(brick, nullptr);
    // This bubble is spawned but never launched, and it is handed to OnHit directly. The count
    // must stay at 0, unlike after a landed ball.
    BaseBubble* notAShot = ctl->SpawnBubbleOfType(BubbleType::Lightning, true);
    brick->OnHit(notAShot);
    EXPECT_EQ(brick->hitCount, 0);
    EXPECT_EQ(brick->Explosions, std::vector<std::string>{"effect_brick"});
}

TEST_F(BlockerBubblesTest, AnIronSwallowsThreeBallsForNoScoreAndVanishesAfterTheThird) {
    play({11, {"rrrrrIrrrrr"}});
    auto* iron = dynamic_cast<BubbleIron*>(at(0, 5));
    ASSERT_NE(iron, nullptr);
    // Negative means not reached yet; the time is filled in when the third ball is swallowed.
    float thirdHit = -1;
    for (int n = 1; n <= 3; ++n) {
        // Both counters start again for each ball, so the check for an ended turn below cannot be
        // met by an earlier swallow.
        hooks.myResetShots = 0;
        hooks.resetShots = 0;
        BaseBubble* ball = shootAt(n == 2 ? BubbleColor::Red : BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.004f, 0});
        // A red ball would pop with the row: the iron takes it first all the same.
        ASSERT_TRUE(stepUntil([&] { return iron->swallowedCount == n; }, 3)) << "ball " << n;
        EXPECT_TRUE(ball->swallowed);
        EXPECT_FALSE(ball->collider->enabled());
        EXPECT_GE(hooks.resetShots, 1) << "the swallow ends the turn";
        if (n == 3) thirdHit = Time::time();
        // The next ball is fired only once this one is inactive and the board is quiet, so two
        // swallows never overlap.
        ASSERT_TRUE(stepUntil([&] { return !ball->gameObject()->activeSelf() && ctl->IsQuiet(); }, 2)) << "ball " << n;
        // After the third ball the iron may already be leaving, so its cell is checked only for
        // the first two.
        if (n < 3) {
            EXPECT_EQ(at(0, 5), iron);
        }
    }
    float gone = -1;
    ASSERT_TRUE(stepUntil([&] {
        // Only the first frame without the iron is recorded; later frames must not move the time.
        if (gone < 0 && at(0, 5) != iron) gone = Time::time();
        return gone >= 0;
    }, 2));
    // Both times are seen only between frames, hence the tolerance.
    EXPECT_NEAR(gone - thirdHit, BubbleIron::kSwallowTime, 0.04f);
    EXPECT_EQ(hooks.soundCount(Sfx::Metal), 3);
    EXPECT_EQ(hooks.soundCount(Sfx::MetalVanish), 1);
    EXPECT_TRUE(hooks.scores.empty()) << "swallowed balls and the iron score nothing";
    // Column 5 was the iron's own cell. The ten reds must survive, although the second ball was
    // red too.
    for (int c = 0; c < 11; ++c)
        if (c != 5) {
            EXPECT_NE(at(0, c), nullptr) << "column " << c << ": the red row stays";
        }
    stepSeconds(0.5f);
    EXPECT_EQ(ctl->BusyCount(), 0);
}

TEST_F(BlockerBubblesTest, AFullIronRefusesABallWhichStillLandsAndEndsTheTurn) {
    play({11, {"rrrrrIrrrrr"}});
    auto* iron = dynamic_cast<BubbleIron*>(at(0, 5));
    ASSERT_NE(iron, nullptr);
    // Setting the count by hand gives a full iron without having to time a shot into the last
    // swallow. No third swallow has run, so the iron also stays in its cell to the end.
    iron->swallowedCount = iron->swallowLimit;  // as during the last swallow
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.004f, 0});
    ASSERT_TRUE(settle(ball));
    EXPECT_FALSE(ball->swallowed);
    EXPECT_TRUE(ball->IsHanging) << "refused, the ball hangs beside the iron";
    EXPECT_GE(hooks.myResetShots, 1) << "and the turn ends";
    EXPECT_EQ(at(0, 5), iron);
}

TEST_F(BlockerBubblesTest, AMagicBrickInAPoppedGroupShowsItsColourThenPopsAndScores) {
    // The red ball joins the red bubble and the brick hiding red: a group of three.
    play({11, {"bbbbbMbbbbb", "....r"}});
    auto* brick = dynamic_cast<BubbleMagicBrick*>(at(0, 5));
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(brick->GetDataType(), BubbleType::MagicBrick);
    // The hidden colour can be read before the reveal, while the type and the picture are still
    // those of a brick.
    EXPECT_EQ(brick->GetColor(), BubbleColor::Red);
    EXPECT_TRUE(shows(brick, "Pictures/magic_brick"));
    // Cell (1, 5) touches both the brick at (0, 5) and the red bubble at (1, 4), which makes the
    // group of three.
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(1, 5) + Vec2{0.0f, -0.01f});
    ASSERT_TRUE(stepUntil([&] { return brick->IsRevealing(); }, 3));
    const float reached = Time::time();
    EXPECT_GT(ctl->BusyCount(), 0);
    // The picture is sampled 0.03 s before the reveal is due and, after the next step of 0.06 s,
    // 0.03 s after it.
    stepSeconds(BubbleMagicBrick::kRevealDelay - 0.03f);
    EXPECT_TRUE(shows(brick, "Pictures/magic_brick"));
    stepSeconds(0.06f);
    EXPECT_EQ(brick->Avatar->sprite(), BubbleColorHelper::Instance->GetBubbleColorSprite(BubbleColor::Red));
    // Showing the colour does not pop the brick; it keeps its cell for kPopDelay more.
    EXPECT_EQ(at(0, 5), brick);
    float popped = -1;
    ASSERT_TRUE(stepUntil([&] {
        if (popped < 0 && brick->IsDying()) popped = Time::time();
        return popped >= 0;
    }, 1));
    EXPECT_NEAR(popped - reached, BubbleMagicBrick::kRevealDelay + BubbleMagicBrick::kPopDelay, 0.04f);
    ASSERT_TRUE(settle(ball));
    // The group has three members, but the fired ball itself adds no score.
    EXPECT_EQ(hooks.scores.size(), 2u) << "the red bubble and the brick score as colour bubbles";
    EXPECT_EQ(hooks.soundCount(Sfx::MagicBrick), 1);
}

TEST_F(BlockerBubblesTest, ABallOfAnotherColourRevealsTheBrickAndHangsHalfASecondLater) {
    play({11, {"bbbbbMbbbbb"}});
    auto* brick = dynamic_cast<BubbleMagicBrick*>(at(0, 5));
    BaseBubble* ball = shootAt(BubbleColor::Green, cellWorld(0, 5) + Vec2{0.004f, 0});
    // The type turning to Color marks the reveal. From here the ball must still be waiting after
    // 0.4 s and hang by 0.6 s.
    ASSERT_TRUE(stepUntil([&] { return brick->GetDataType() == BubbleType::Color; }, 3));
    EXPECT_EQ(brick->Avatar->sprite(), BubbleColorHelper::Instance->GetBubbleColorSprite(BubbleColor::Red));
    EXPECT_EQ(hooks.soundCount(Sfx::MagicBrick), 1);
    EXPECT_FALSE(ball->IsHanging);
    stepSeconds(0.4f);
    EXPECT_FALSE(ball->IsHanging);
    stepSeconds(0.2f);
    EXPECT_TRUE(ball->IsHanging);
    EXPECT_EQ(at(0, 5), brick) << "revealed, it stays as a red colour bubble";
}

TEST_F(BlockerBubblesTest, ABallWhoseGroupARevealedBrickCompletesPopsWithIt) {
    play({11, {"rr"}});
    auto* ball = dynamic_cast<BubbleNormalColor*>(loadBall(BubbleColor::Red));
    ASSERT_NE(ball, nullptr);
    // The ball is put into its cell without a flight. With (0, 0) and (0, 1) it makes three reds,
    // and the call below runs the group check directly.
    ball->SetUpPos({1, 0});  // where it landed, beside the two reds
    ball->checkWithBubbleMagic(nullptr);
    EXPECT_TRUE(ball->IsDying()) << "the fired ball pops with its group";
    ASSERT_TRUE(stepUntil([&] { return ctl->BubblesList().empty() && ctl->BusyCount() == 0; }, 2));
    // This waits longer than the half second after which a ball hangs beside a revealed brick, so
    // a late hang would show.
    stepSeconds(0.6f);
    EXPECT_FALSE(ball->IsHanging) << "never hung after popping";
}

TEST_F(BlockerBubblesTest, ABallFliesThroughABlankBubblePoppingItAndLandsBeyond) {
    play({11, {"rrrrrrrrrrr", "....X....."}});
    BaseBubble* blank = at(1, 4);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetDataType(), BubbleType::Bubble);
    EXPECT_TRUE(blank->collider->isTrigger());
    // The shot goes straight at the centre of the blank bubble; its trigger collider reports the
    // contact without deflecting the ball.
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(1, 4));
    ASSERT_TRUE(settle(ball));
    // The cell need not be empty: the ball may have landed in it, so only the blank bubble itself
    // must be gone.
    EXPECT_NE(at(1, 4), blank) << "popped by the ball passing through";
    EXPECT_TRUE(ball->IsHanging) << "the ball flew on and landed";
    // The x of a matrix position is the row, so 1 is the row right under the top one.
    EXPECT_EQ(ball->GetMatrixPos().x, 1.0f) << "under the top row, not under the blank bubble";
    EXPECT_EQ(hooks.soundCount(Sfx::Bubbles), 1);
    EXPECT_TRUE(hooks.scores.empty()) << "a blank bubble scores nothing";
}

}  // namespace
}  // namespace hp::test
