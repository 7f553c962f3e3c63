// Scrolling the view as the field grows and shrinks, combos, the two power bar
// rules, the praise for a shot, and the colour and reachability questions the
// cannon asks.
#include "FieldFixture.h"

#include <ranges>

namespace hp::test {
namespace {

using BubbleControllerScrollTest = FieldTest;

LevelText rowsOf(int n) {
    LevelText t;
    for (int r = 0; r < n; ++r) t.rows.push_back(r % 2 ? "rrrrrrrrrr" : "bbbbbbbbbbb");
    return t;
}

TEST_F(BubbleControllerScrollTest, AFieldThatFitsTheScreenNeverScrollsBack) {
    play(rowsOf(5), 9);
    ctl->CheckToMoveDownAllRow();
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(scene.camera->localPosition().y, 0);
    EXPECT_EQ(hooks.movingDone, 0);
    EXPECT_FLOAT_EQ(ctl->cameraDistance, 4 * ctl->Geometry().RowPitch());
    EXPECT_FLOAT_EQ(ctl->CameraTargetForRow(8), 0);  // the farthest visible row of a fitting field
}

TEST_F(BubbleControllerScrollTest, ARowBelowTheScreenLowersTheCameraOnePitchAndItsLossRaisesItAgain) {
    play(rowsOf(20), 9);
    const float h = ctl->Geometry().RowPitch();
    EXPECT_FLOAT_EQ(ctl->cameraDistance, 0);
    BaseBubble* ball = ctl->SpawnBubbleOfType(BubbleType::Color, false);
    ball->SetColor(BubbleColor::Green);
    ctl->ArrangeBubbleCell(ball, 20, 4);  // placing never scrolls
    EXPECT_FALSE(hooks.waitCamMoving);
    ctl->DestroyBubble(ball, false, true, true);
    EXPECT_EQ(ctl->Matrix().FarthestRow(), 19);

    ball = ctl->SpawnBubbleOfType(BubbleType::Color, false);
    ctl->HangBubble(ball, {20, 4});  // a landing below the screen
    EXPECT_TRUE(hooks.waitCamMoving);
    ASSERT_TRUE(stepUntil([&] { return !hooks.waitCamMoving; }, 2));
    EXPECT_FLOAT_EQ(scene.camera->localPosition().y, -h);
    EXPECT_EQ(hooks.movingDone, 1);
    // The scroll runs at 300 design pixels per second: one pitch takes h / 300 s.
    ctl->DestroyBubble(ball, false, true, true);
    const float start = Time::time();
    ctl->CheckToMoveDown(20);
    EXPECT_TRUE(ctl->isMoving);
    ASSERT_TRUE(stepUntil([&] { return !ctl->isMoving; }, 2));
    EXPECT_NEAR(Time::time() - start, h / 300.0f, 2.0f / 60);
    EXPECT_FLOAT_EQ(scene.camera->localPosition().y, 0);
    EXPECT_EQ(hooks.guideUpdates, 1);
    EXPECT_EQ(hooks.movingDone, 2);
}

TEST_F(BubbleControllerScrollTest, CheckToMoveDownWaitsForTheLevelAndIgnoresRowsInView) {
    play(rowsOf(20), 9);
    hooks.running = false;
    ctl->CheckToMoveDown(19);
    EXPECT_EQ(hooks.movingDone, 0);
    hooks.running = true;
    ctl->CheckToMoveDown(3);  // in view: nothing to scroll, the cannon is told at once
    EXPECT_FALSE(ctl->isMoving);
    EXPECT_EQ(hooks.movingDone, 1);
}

TEST_F(BubbleControllerScrollTest, CheckToMoveDownAllRowFollowsAShrinkingTallField) {
    play(rowsOf(20), 9);
    for (BaseBubble* b : ctl->Matrix().GetBubbleRow(19) | std::views::transform(BaseBubble::From))
        ctl->DestroyBubble(b, false, true, true);
    ctl->CheckToMoveDownAllRow();
    ASSERT_TRUE(stepUntil([&] { return !ctl->isMoving; }, 2));
    EXPECT_FLOAT_EQ(scene.camera->localPosition().y, ctl->Geometry().RowPitch());
    EXPECT_EQ(hooks.movingDone, 1);
}

using BubbleControllerComboTest = FieldTest;

TEST_F(BubbleControllerComboTest, CombosCountOnlyWhileActiveAndShowTheirText) {
    play({11, {"r"}});
    ctl->incCombo({10, 20});
    EXPECT_TRUE(hooks.combos.empty());
    ctl->activeCombo(true);
    ctl->incCombo({10, 20});
    ctl->incCombo({10, 20});
    ASSERT_EQ(hooks.combos.size(), 2u);
    EXPECT_EQ(hooks.combos[1].first, "Combo\nx2");
    EXPECT_EQ(hooks.combos[1].second, Vec2(10, 80));  // camera at 0: 60 up
    ctl->activeCombo(false);
    EXPECT_EQ(ctl->comboScore, 0);
}

struct BarCase {
    int T;
    int calls;
    int stars;              // power balls handed out
    int countAfter;         // totalBallDestroyed after the calls
    std::vector<float> bar; // the last values shown
};

class BubbleControllerPowerBarTest : public FieldTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BubbleControllerPowerBarTest, TheClassicRuleFillsAtAThirdOfTheFieldAndStartsAgain) {
    const BarCase p = GetParam();
    play({11, {"r"}});
    hooks.total = p.T;
    for (int i = 0; i < p.calls; ++i) ctl->incTotalBallDestroyed();
    EXPECT_EQ(int(hooks.stars.size()), p.stars);
    EXPECT_EQ(hooks.slotsAdded, hooks.stars);  // each star adds a ball to its slot when it arrives
    for (int s : hooks.stars) {
        EXPECT_GE(s, 0);
        EXPECT_LE(s, 3);
    }
    EXPECT_EQ(hooks.powerAvailable, p.stars > 0);
    EXPECT_EQ(ctl->totalBallDestroyed, p.countAfter);
    EXPECT_EQ(ctl->totalBallDestroyedPerShot, p.calls);
    EXPECT_EQ(hooks.soundCount(Sfx::PowerUpFull), p.stars);
    EXPECT_EQ(hooks.soundCount(Sfx::PowerUpFill), 1);  // once per 0.3 s
    ASSERT_GE(hooks.bar.size(), p.bar.size());
    for (size_t i = 0; i < p.bar.size(); ++i)
        EXPECT_NEAR(hooks.bar[hooks.bar.size() - p.bar.size() + i], p.bar[i], 1e-5) << i;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, BubbleControllerPowerBarTest,
                         ::testing::Values(BarCase{50, 15, 0, 15, {0.84f, 0.9f}},
                                           BarCase{50, 16, 1, 0, {0.9f, 0.0f}},
                                           BarCase{50, 17, 1, 1, {0.0f, 0.06f}},
                                           BarCase{2, 3, 3, 0, {0, 0, 0}},
                                           BarCase{0, 1, 1, 0, {0}}));

TEST_F(BubbleControllerPowerBarTest, TheMonkeyRuleKeepsCountingAndShowsItsFullBar) {
    FieldLayout layout;
    play({11, {"r"}});
    ctl->SetPowerBarRule(true);
    hooks.total = 50;
    for (int i = 0; i < 16; ++i) ctl->incTotalBallDestroyed();
    EXPECT_TRUE(hooks.powerAvailable);
    EXPECT_EQ(ctl->totalBallDestroyed, 16);
    EXPECT_NEAR(hooks.bar.back(), 0.96f, 1e-5);
    EXPECT_EQ(hooks.monkeyFull, 0);
    ctl->incTotalBallDestroyed();
    EXPECT_EQ(hooks.monkeyFull, 1);
    EXPECT_FLOAT_EQ(hooks.bar.back(), 1);
    EXPECT_TRUE(hooks.stars.empty());
}

struct PraiseCase {
    int n;
    const char* text;  // "" for none
    Color color;
    int confetti;
    int after;
};

class BubbleControllerPraiseTest : public FieldTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(BubbleControllerPraiseTest, AShotIsPraisedByTheBubblesItExploded) {
    const PraiseCase p = GetParam();
    play({11, {"r"}});
    ctl->totalBallDestroyedPerShot = p.n;
    ctl->checkEffectWithTotalBallDestroyedPerShot();
    EXPECT_EQ(hooks.confetti, p.confetti);
    if (*p.text) {
        ASSERT_EQ(hooks.texts.size(), 1u);
        EXPECT_EQ(hooks.texts[0].first, p.text);
        EXPECT_EQ(hooks.texts[0].second, p.color);
    } else {
        EXPECT_TRUE(hooks.texts.empty());
    }
    EXPECT_EQ(ctl->totalBallDestroyedPerShot, p.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BubbleControllerPraiseTest,
    ::testing::Values(PraiseCase{5, "", {}, 0, 5}, PraiseCase{6, "Cool", Color::rgb8(0, 170, 255), 0, 0},
                      PraiseCase{9, "Cool", Color::rgb8(0, 170, 255), 0, 0},
                      PraiseCase{10, "Great!", Color::rgb8(88, 171, 19), 0, 0},
                      PraiseCase{14, "Great!", Color::rgb8(88, 171, 19), 0, 0},
                      PraiseCase{15, "Awesome!", Color::rgb8(255, 140, 0), 0, 0},
                      PraiseCase{19, "Awesome!", Color::rgb8(255, 140, 0), 0, 0}, PraiseCase{20, "", {}, 1, 0}));

using BubbleControllerColourQueryTest = FieldTest;

// A blue bubble at the top with a red one under it and another red under that:
// the lowest free cells touch reds, the highest touch the blue.
const LevelText kChain{11, {".....b.....", ".....r....", "......r...."}};

TEST_F(BubbleControllerColourQueryTest, GetColorCanShootPrefersTheLowestReachableColourOtherThanTheBalls) {
    play(kChain);
    BaseBubble* red = loadBall(BubbleColor::Red);
    BaseBubble* blue = loadBall(BubbleColor::Blue);
    EXPECT_EQ(ctl->getColorCanShoot(red), BubbleColor::Blue);
    ASSERT_FALSE(ctl->ShootableCells().empty());
    EXPECT_EQ(ctl->ShootableCells().front().color, BubbleColor::Red);  // lowest first
    for (size_t i = 1; i < ctl->ShootableCells().size(); ++i)
        EXPECT_LE(ctl->ShootableCells()[i - 1].pos.y, ctl->ShootableCells()[i].pos.y);
    EXPECT_EQ(ctl->getColorCanShoot(blue), BubbleColor::Red);
    EXPECT_TRUE(ctl->checkColorCanShoot(red));
    BaseBubble* green = loadBall(BubbleColor::Green);
    EXPECT_FALSE(ctl->checkColorCanShoot(green));
    const BubbleColor any = ctl->getColorCanShoot(nullptr);
    EXPECT_TRUE(any == BubbleColor::Red || any == BubbleColor::Blue);
}

TEST_F(BubbleControllerColourQueryTest, NoReachableCellGivesNone) {
    play({11, {"IIIIIIIIIII"}});
    EXPECT_EQ(ctl->getColorCanShoot(nullptr), BubbleColor::None);
    EXPECT_FALSE(ctl->HasColorBubble());
}

TEST_F(BubbleControllerColourQueryTest, ColoursOnTheField) {
    play({11, {"rrb.I", "g"}});
    EXPECT_TRUE(ctl->HasColorBubble());
    EXPECT_TRUE(ctl->HasColor(BubbleColor::Green));
    EXPECT_FALSE(ctl->HasColor(BubbleColor::Purple));
    for (int i = 0; i < 50; ++i) {
        const BubbleColor c = ctl->GetColorOnStage();
        EXPECT_TRUE(c == BubbleColor::Red || c == BubbleColor::Blue || c == BubbleColor::Green);
    }
    EXPECT_EQ(ctl->GetNearestColorSingle(), BubbleColor::Green);
    EXPECT_EQ(ctl->GetNearestColorCluster(), BubbleColor::Red);
}

struct ProbeCase {
    const char* name;
    BubbleType blocker;
    float blockerDistance;  // world units up from the muzzle (0: none)
    float targetDistance;
    bool reachable;
};

class BubbleControllerReachabilityTest : public FieldTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(BubbleControllerReachabilityTest, TheProbeIsBlockedBySolidBubblesBeyondItsFirstSteps) {
    const ProbeCase p = GetParam();
    play({11, {"r"}});
    if (p.blockerDistance > 0) {
        BaseBubble* b = ctl->SpawnBubbleOfType(p.blocker, false);
        b->transform()->setPosition(muzzle() + Vec2{0, p.blockerDistance});
        b->collider->setEnabled(true);
    }
    const Vec2 target = scene.spawnField->worldToLocal(muzzle() + Vec2{0, p.targetDistance});
    EXPECT_EQ(ctl->checkCanMoveToCanonBall(target), p.reachable);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BubbleControllerReachabilityTest,
    ::testing::Values(ProbeCase{"Open", BubbleType::Color, 0, 1.0f, true},
                      ProbeCase{"CloseTargetIsNotProbed", BubbleType::Iron, 0.3f, 0.5f, true},
                      ProbeCase{"PastAnIron", BubbleType::Iron, 0.8f, 1.0f, false},
                      ProbeCase{"PastAColourBubble", BubbleType::Color, 0.8f, 1.0f, false},
                      ProbeCase{"PastATarget", BubbleType::Target, 0.8f, 1.0f, true},
                      ProbeCase{"PastABlankBubble", BubbleType::Bubble, 0.8f, 1.0f, true},
                      ProbeCase{"BeyondReach", BubbleType::Color, 0, 3.2f, false}),
    [](const auto& i) { return std::string(i.param.name); });

// The shootable cells are asked several times a turn; answers are kept while nothing
// they depend on changed. Each change in between must be seen by the next ask.
TEST_F(BubbleControllerColourQueryTest, TheShootableCellsFollowEveryChangeBetweenTwoAsks) {
    play({11, {".....r....."}});
    BaseBubble* red = loadBall(BubbleColor::Red);
    ASSERT_TRUE(ctl->checkColorCanShoot(red));
    const size_t open = ctl->ShootableCells().size();
    ASSERT_GT(open, 0u);
    EXPECT_TRUE(ctl->checkColorCanShoot(red));  // nothing changed: the same cells
    EXPECT_EQ(ctl->ShootableCells().size(), open);

    // A solid bubble straight above the muzzle stops every line up to the field.
    BaseBubble* wall = ctl->SpawnBubbleOfType(BubbleType::Iron, false);
    wall->transform()->setPosition(muzzle() + Vec2{0, 0.8f});
    wall->collider->setEnabled(true);
    EXPECT_FALSE(ctl->checkColorCanShoot(red));
    EXPECT_TRUE(ctl->ShootableCells().empty());

    // Moved aside, it stops nothing.
    wall->transform()->setPosition(muzzle() + Vec2{0.5f, 0.8f});
    EXPECT_TRUE(ctl->checkColorCanShoot(red));
    EXPECT_EQ(ctl->ShootableCells().size(), open);

    // The muzzle moved to where it lies on the way to the cells: blocked again.
    Vec2 cells{};
    for (const NullConnectBall& c : ctl->ShootableCells()) cells += scene.spawnField->localToWorld(c.pos) / float(open);
    const Vec2 side = wall->transform()->position();
    hooks.bulletBase->setPosition(cells + (side - cells) * 2.5f);
    EXPECT_FALSE(ctl->checkColorCanShoot(red));

    // Gone: open again from there.
    wall->collider->setEnabled(false);
    EXPECT_TRUE(ctl->checkColorCanShoot(red));
}

// A solid bubble moved across the lines to the shootable cells, a little further
// each time: the cells kept from the last ask must be those an ask from scratch finds.
TEST_F(BubbleControllerColourQueryTest, TheShootableCellsKeptAreThoseFoundFromScratch) {
    play({11, {"...rrbrr..."}});
    BaseBubble* red = loadBall(BubbleColor::Red);
    const Vec2 at = muzzle();
    const auto cells = [&] {
        std::vector<std::pair<int, int>> out;
        for (const NullConnectBall& e : ctl->ShootableCells()) out.push_back({e.row, e.col});
        return out;
    };
    ctl->checkColorCanShoot(red);
    const auto open = cells();
    BaseBubble* block = ctl->SpawnBubbleOfType(BubbleType::Iron, false);
    block->collider->setEnabled(true);
    bool blockedSome = false;
    for (int k = -10; k <= 10; ++k) {
        SCOPED_TRACE(k);
        block->transform()->setPosition(at + Vec2{0.012f * float(k), 0.8f});
        ctl->checkColorCanShoot(red);
        const auto kept = cells();
        // From scratch: the last ask was from another muzzle.
        hooks.bulletBase->setPosition(at + Vec2{0.3f, 0});
        ctl->checkColorCanShoot(red);
        hooks.bulletBase->setPosition(at);
        ctl->checkColorCanShoot(red);
        EXPECT_EQ(kept, cells());
        blockedSome = blockedSome || cells() != open;
    }
    EXPECT_TRUE(blockedSome) << "the bubble should stand in the way of some cells";
}

TEST_F(BubbleControllerColourQueryTest, DarkenBackgroundBrightensAgainAfterHalfASecond) {
    play({11, {"r"}});
    ctl->DarkenBackground();
    EXPECT_EQ(hooks.brightness, std::vector<bool>{true});
    stepSeconds(0.45f);
    EXPECT_EQ(hooks.brightness.size(), 1u);
    stepSeconds(0.1f);
    EXPECT_EQ(hooks.brightness, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace hp::test
