// What a landing colour ball does beside special bubbles, after the bubble it
// stuck to has gone, and once the level has ended. Special kinds are stood in
// for by a real subclass that records its hits and reacts as the kinds do.
#include "field/FieldFixture.h"

#include "bubbles/BubbleTemplates.h"

namespace hp::test {
namespace {

// A special bubble that, hit by a landing ball, destroys it (as bombs and
// blockers do) or swallows it (as the iron does).
class RecordingSpecial : public BaseBubble {
public:
    int hits = 0;
    bool swallow = false;
    void OnHit(BaseBubble* ball) override {
        ++hits;
        if (!ball) return;
        if (swallow) {
            ball->swallowed = true;
            return;
        }
        Field()->DestroyBubble(ball, true);
    }
};

class BubbleNormalColorLandingTest : public FieldTest {
protected:
    // Registers the recording kind under the pool names of `types` (this scene's pool only).
    void useRecordingKinds(std::initializer_list<BubbleType> types) {
        for (BubbleType t : types)
            scene.pool->registerTemplate(std::string(BubbleTypeName(t)), [t] {
                return BubbleTemplates::MakeBubble<RecordingSpecial>(std::string(BubbleTypeName(t)),
                                                                     BubbleTemplates::PictureForType(t));
            });
    }
    void playWith(std::initializer_list<BubbleType> types, const LevelText& t) {
        build();
        useRecordingKinds(types);
        ctl->SetUpLevel(MakeLevel(t));
        ctl->SetCameraDistance();
        ctl->enableBallCollidersInCamera();
    }
    RecordingSpecial* special(int r, int c) { return dynamic_cast<RecordingSpecial*>(at(r, c)); }
};

TEST_F(BubbleNormalColorLandingTest, ASpecialNeighbourTakesOverABallThatMadeNoGroup) {
    playWith({BubbleType::Iron}, {11, {"bbbbbIbbbbb"}});
    RecordingSpecial* bomb = special(0, 5);
    ASSERT_NE(bomb, nullptr);
    bomb->data.Type = BubbleType::BombH;  // a bomb-like special, not the iron
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    EXPECT_EQ(bomb->hits, 1);
    EXPECT_EQ(at(1, 5), nullptr);  // not hung: the special destroyed it
    EXPECT_EQ(hooks.myResetShots, 1);
}

TEST_F(BubbleNormalColorLandingTest, AGroupPopsFirstAndThenTheSpecialNeighbourReacts) {
    playWith({BubbleType::Iron}, {11, {"bbbbrIrbbbb"}});
    RecordingSpecial* bomb = special(0, 5);
    bomb->data.Type = BubbleType::BombH;
    // Landing at (1,4): touches the red (0,4) and the special (0,5); with (1,3) red the group has 3.
    ctl->ArrangeBubbleCell(ctl->SpawnBubbleOfType(BubbleType::Color, false), 1, 3);
    at(1, 3)->SetColor(BubbleColor::Red);
    ctl->enableBallCollidersInCamera();
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 4) + Vec2{0.012f, -0.02f});
    ASSERT_TRUE(settle(ball));
    EXPECT_EQ(bomb->hits, 1);
    EXPECT_EQ(at(0, 4), nullptr);
    EXPECT_EQ(at(1, 3), nullptr);
    EXPECT_EQ(hooks.scores.size(), 2u);
}

TEST_F(BubbleNormalColorLandingTest, TargetsAndBlankBubblesNeverReactToALanding) {
    playWith({BubbleType::Target, BubbleType::Bubble}, {11, {"bbbbbT"}});
    ctl->ArrangeBubbleCell(ctl->SpawnBubbleOfType(BubbleType::Bubble, false), 0, 6);
    ctl->enableBallCollidersInCamera();
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    ASSERT_NE(special(0, 5), nullptr);
    ASSERT_NE(special(0, 6), nullptr);
    EXPECT_EQ(special(0, 5)->hits, 0);
    EXPECT_EQ(special(0, 6)->hits, 0);
    EXPECT_EQ(at(1, 5), ball);
}

TEST_F(BubbleNormalColorLandingTest, AnIronNeighbourSwallowsTheBallEvenWhenItCompletesAGroup) {
    playWith({BubbleType::Iron}, {11, {"bbbbrIrbbbb"}});
    special(0, 5)->swallow = true;
    ctl->ArrangeBubbleCell(ctl->SpawnBubbleOfType(BubbleType::Color, false), 1, 3);
    at(1, 3)->SetColor(BubbleColor::Red);
    ctl->enableBallCollidersInCamera();
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 4) + Vec2{0.012f, -0.02f});
    ASSERT_TRUE(stepUntil([&] { return special(0, 5)->hits > 0; }, 3));
    stepSeconds(0.3f);
    EXPECT_NE(at(0, 4), nullptr);  // no pop
    EXPECT_FALSE(ball->IsHanging);
    EXPECT_TRUE(hooks.scores.empty());
}

using BubbleNormalColorTargetWatchTest = FieldTest;

TEST_F(BubbleNormalColorTargetWatchTest, AHungBallPopsWhenTheBubbleItStuckToIsGone) {
    play({11, {"rrrrrrrrrrr"}});
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    ASSERT_TRUE(ball->IsHanging);
    ctl->DestroyBubble(at(0, 5), true, true, true);
    stepSeconds(1.4f);
    EXPECT_TRUE(ball->IsHanging);
    stepSeconds(0.3f);
    EXPECT_FALSE(ball->IsHanging);
    EXPECT_EQ(at(1, 5), nullptr);
}

TEST_F(BubbleNormalColorTargetWatchTest, AHungBallStaysWhileTheBubbleItStuckToStays) {
    play({11, {"rrrrrrrrrrr"}});
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(settle(ball));
    stepSeconds(2.0f);
    EXPECT_EQ(at(1, 5), ball);
}

TEST_F(BubbleNormalColorTargetWatchTest, ABallLandingAfterTheLevelEndedPopsInsteadOfHanging) {
    play({11, {"rrrrrrrrrrr"}});
    BaseBubble* ball = shootAt(BubbleColor::Blue, cellWorld(0, 5) + Vec2{0.012f, 0});
    hooks.state = GameState::Win;
    ASSERT_TRUE(settle(ball));
    EXPECT_EQ(at(1, 5), nullptr);
    EXPECT_EQ(hooks.myResetShots, 1);
}

}  // namespace
}  // namespace hp::test
