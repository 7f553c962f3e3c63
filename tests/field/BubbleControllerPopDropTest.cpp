// Popping a matched group one bubble every 0.05 s, dropping the bubbles cut
// off from the top, the throw of a dropped bubble, the counters of busy
// sequences and falling bubbles, the end-of-level sweeps and shows.
#include "FieldFixture.h"

#include "bubbles/FallingBall.h"

namespace hp::test {
namespace {

using BubbleControllerPopDropTest = FieldTest;

// Row 0: reds in columns 3..7, blues around; under them two groups that hang
// from the reds only: (1,3) + (2,3), and (1,6).
const LevelText kGroupsUnderReds{11, {"bbbrrrrrbbb", "...b..g...", "...b......."}};

TEST_F(BubbleControllerPopDropTest, AShotCompletingAGroupPopsOneMemberEvery50msThenDropsTheCutOffGroups) {
    play(kGroupsUnderReds);
    const int before = int(ctl->BubblesList().size());
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(stepUntil([&] { return !hooks.scores.empty(); }, 3));
    EXPECT_GT(ctl->BusyCount(), 0);  // the group's sequence is running
    ASSERT_TRUE(settle(ball));

    // The shot pops without score; the five hanging reds score one by one.
    ASSERT_EQ(hooks.scores.size(), 5u);
    const float t0 = hooks.scores[0].time;
    for (size_t i = 0; i < hooks.scores.size(); ++i) {
        EXPECT_NEAR(hooks.scores[i].time - t0, 0.05f * float(i), 1e-3) << i;
        EXPECT_NEAR(hooks.scores[i].delay, 0.02f * float(i + 1), 1e-5) << i;  // place 0 is the shot
        EXPECT_TRUE(hooks.scores[i].exploded);
    }
    EXPECT_EQ(hooks.points, 500);
    // Depth-first from the shot's cell (1,5): (0,5), then left (0,4), (0,3), then right (0,6), (0,7).
    const float h = 0.5f * ctl->Geometry().CellSize * (1.0f / 720.0f);
    EXPECT_NEAR(hooks.scores[0].pos.x, cellWorld(0, 5).x, h);
    EXPECT_NEAR(hooks.scores[1].pos.x, cellWorld(0, 4).x, h);
    EXPECT_NEAR(hooks.scores[2].pos.x, cellWorld(0, 3).x, h);
    EXPECT_NEAR(hooks.scores[3].pos.x, cellWorld(0, 6).x, h);
    EXPECT_NEAR(hooks.scores[4].pos.x, cellWorld(0, 7).x, h);

    // Both cut-off groups fell: nothing but the six blues is left.
    EXPECT_EQ(int(ctl->BubblesList().size()), before - 5 - 3);
    EXPECT_EQ(at(1, 3), nullptr);
    EXPECT_EQ(at(2, 3), nullptr);
    EXPECT_EQ(at(1, 6), nullptr);
    EXPECT_EQ(ctl->BusyCount(), 0);
    EXPECT_EQ(ctl->FallingCount(), 0);  // every falling copy has been taken back
    EXPECT_GE(hooks.fixColor, 1);         // the cannon checked its colour after the pops
    EXPECT_EQ(ctl->totalBallDestroyedPerShot, 6);  // the shot and five reds
}

TEST_F(BubbleControllerPopDropTest, DropsRaiseTheFallingCountUntilTheCopiesAreCaught) {
    play(kGroupsUnderReds);
    BaseBubble* ball = shootAt(BubbleColor::Red, cellWorld(0, 5) + Vec2{0.012f, 0});
    ASSERT_TRUE(stepUntil([&] { return ctl->FallingCount() > 0; }, 3));
    (void)ball;
    engine->stepFrames(2);
    EXPECT_EQ(ctl->FallingCount(), 3);
    // A score bag catches one copy: the count drops once, however often it is told.
    std::vector<FallingBall*> copies;
    for (GameObject* root : GameObject::roots())
        for (FallingBall* f : root->getComponentsInChildren<FallingBall>()) copies.push_back(f);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_TRUE(copies[0]->Finish());
    EXPECT_FALSE(copies[0]->Finish());
    EXPECT_EQ(ctl->FallingCount(), 2);
    ASSERT_TRUE(stepUntil([&] { return ctl->FallingCount() == 0; }, 4));  // the rest fall out of view
}

TEST_F(BubbleControllerPopDropTest, CheckBubbleConnectionsDropsEveryCutOffGroup) {
    // (1,3) and (1,7) hang from the red pairs above them; (2,3) and (2,7) from those.
    play({11, {"bbbrrbbrrbb", "...b...b..", "...b...b..."}});
    // Pop the reds without their own checks, then check from a cell of each pair.
    for (int c : {3, 4, 7, 8}) ctl->DestroyBubble(at(0, c), true, true, true);
    EXPECT_EQ(ctl->FallingCount(), 0);
    ctl->CheckBubbleConnections({0, 3});
    EXPECT_EQ(ctl->FallingCount(), 2);
    ctl->CheckBubbleConnections({0, 7});
    EXPECT_EQ(ctl->FallingCount(), 4);
    EXPECT_EQ(ctl->BubblesList().size(), 7u);
    EXPECT_EQ(hooks.scores.size(), 4u);  // the pops; dropped bubbles score in the bags
}

TEST_F(BubbleControllerPopDropTest, APoppedBubbleChecksItsCellAtTheEndOfItsFade) {
    play({11, {"bbbrrbbbbbb", "...b......"}});
    ctl->DestroyBubble(at(0, 3), true, true, true);
    ctl->DestroyBubble(at(0, 4), true);  // an ordinary pop: the check comes with the fade
    EXPECT_EQ(ctl->FallingCount(), 0);
    stepSeconds(0.1f);
    EXPECT_EQ(ctl->FallingCount(), 0);
    stepSeconds(0.15f);
    EXPECT_EQ(ctl->FallingCount(), 1);
}

TEST_F(BubbleControllerPopDropTest, RemovingTheLastHangingBubbleResetsTheShot) {
    play({11, {"rb"}});
    ctl->DestroyBubble(at(0, 0), true);
    EXPECT_EQ(hooks.myResetShots, 0);
    ctl->DestroyBubble(at(0, 1), true);
    EXPECT_EQ(hooks.myResetShots, 1);
    EXPECT_TRUE(ctl->checkNoMoreBubbleOnStage());
    EXPECT_NE(Log::recent(5).find("num bubble 0"), std::string::npos);
}

TEST_F(BubbleControllerPopDropTest, DestroyClusterSkipsExceptedTypesButKeepsTheirPlacesInTheDelays) {
    play({11, {"rIrr"}});
    BubbleController::BubbleList cluster{at(0, 0), at(0, 1), at(0, 2), at(0, 3)};
    ctl->DestroyCluster(cluster, true, false, {BubbleType::Iron});
    ASSERT_EQ(hooks.scores.size(), 3u);
    EXPECT_FLOAT_EQ(hooks.scores[0].delay, 0.0f);
    EXPECT_FLOAT_EQ(hooks.scores[1].delay, 0.04f);
    EXPECT_FLOAT_EQ(hooks.scores[2].delay, 0.06f);
    EXPECT_NE(at(0, 1), nullptr);
}

TEST_F(BubbleControllerPopDropTest, DestroyClusterByColorLeavesBubblesAboveTheBorder) {
    LevelText t;
    for (int r = 0; r < 16; ++r) t.rows.push_back(r % 2 ? "bbbbbbbbbb" : "rbbbbbbbbbb");
    play(t, 9);  // 16 rows, 9 on screen: the top rows are above the border
    ctl->DestroyClusterByColor(BubbleColor::Red);
    EXPECT_NE(at(0, 0), nullptr);  // out of view
    EXPECT_EQ(at(14, 0), nullptr);
    for (const auto& s : hooks.scores) EXPECT_LE(s.pos.y, ctl->getWorldTopBorderY());
}

struct ThrowCase {
    const char* name;
    float objectAngle;  // where the thrower stands, seen from the bubble: 0 above, 180 below
    Vec2 impulse;
};

class BubbleControllerDropThrowTest : public FieldTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BubbleControllerDropThrowTest, AThrowFromAnObjectTakesItsAngleInDegreesAsRadians) {
    play({11, {"r"}});
    BaseBubble* b = at(0, 0);
    GameObject* thrower = GameObject::create("Hammer", scene.spawnField);
    const Vec2 dir = GetParam().objectAngle == 0 ? Vec2{0, 1} : Vec2{0, -1};
    thrower->transform().setPosition(b->transform()->position() + dir * 0.2f);
    ctl->DestroyBubble(b, false, true, true, 0, 1.2f, &thrower->transform());
    FallingBall* copy = nullptr;
    for (GameObject* root : GameObject::roots())
        if (auto* f = root->getComponentInChildren<FallingBall>()) copy = f;
    ASSERT_NE(copy, nullptr);
    const Vec2 v = copy->gameObject()->getComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, GetParam().impulse.x, 1e-3);
    EXPECT_NEAR(v.y, GetParam().impulse.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Throws, BubbleControllerDropThrowTest,
                         ::testing::Values(ThrowCase{"above", 0, {-0.1613f, 0.6437f}},
                                           ThrowCase{"below", 180, {0.3544f, -0.0317f}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BubbleControllerPopDropTest, AThrowWithoutAnObjectIsAlwaysUpward) {
    LevelText t{11, {"rrrrrrrrrrr", "rrrrrrrrrr", "rrrrrrrrrrr"}};
    play(t);
    int n = 0;
    std::vector<BaseBubble*> all = ctl->BubblesList();
    for (BaseBubble* b : all) ctl->DestroyBubble(b, false, true, true);
    for (GameObject* root : GameObject::roots())
        for (FallingBall* f : root->getComponentsInChildren<FallingBall>()) {
            const Vec2 v = f->gameObject()->getComponent<Rigidbody2D>()->velocity();
            EXPECT_GE(v.y, 0.3f - 1e-4f);
            EXPECT_LE(v.y, 0.6f + 1e-4f);
            EXPECT_GE(v.x, -0.3f - 1e-4f);
            EXPECT_LE(v.x, 0.3f + 1e-4f);
            ++n;
        }
    EXPECT_EQ(n, 32);
    EXPECT_EQ(ctl->FallingCount(), 32);
}

TEST_F(BubbleControllerPopDropTest, DestroyAllTheRestDropsEverythingAfterAQuarterSecond) {
    play({11, {"rrrrbbbb", "gggg"}});
    ctl->DestroyAllTheRest();
    stepSeconds(0.2f);
    EXPECT_EQ(ctl->BubblesList().size(), 12u);
    stepSeconds(0.1f);
    EXPECT_TRUE(ctl->BubblesList().empty());
    EXPECT_EQ(ctl->FallingCount(), 12);
    EXPECT_TRUE(hooks.scores.empty());
}

TEST_F(BubbleControllerPopDropTest, TheBallShowScoresEachBallLeftAndCallsBackAfterTheLastLaunch) {
    play({11, {"r"}});
    float doneAt = -1;
    const float start = Time::time();
    ctl->ShowBubbleSpamEffect(2, [&] { doneAt = Time::time(); });
    ASSERT_TRUE(stepUntil([&] { return doneAt >= 0; }, 5));
    EXPECT_EQ(hooks.balls, -2);
    EXPECT_EQ(hooks.points, 500);  // 2 x ScoreRemain
    EXPECT_EQ(hooks.soundCount(Sfx::CompleteBallShots), 2);
    const int launched = hooks.soundCount(Sfx::CompleteBallXs);
    const int decorative = launched - 2;
    EXPECT_GE(decorative, 10);
    EXPECT_LE(decorative, 18);
    EXPECT_NEAR(doneAt - start, 0.1f * float(launched) + 0.7f, 0.03f);
}

TEST_F(BubbleControllerPopDropTest, TheBallShowWithNoBallsLeftStillPlays) {
    play({11, {"r"}});
    bool done = false;
    ctl->ShowBubbleSpamEffect(0, [&] { done = true; });
    ASSERT_TRUE(stepUntil([&] { return done; }, 5));
    EXPECT_EQ(hooks.balls, 0);
    EXPECT_GE(hooks.soundCount(Sfx::CompleteBallXs), 10);
}

}  // namespace
}  // namespace hp::test
