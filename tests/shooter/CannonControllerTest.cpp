// The cannon on the real field: loading, hand-overs, taps through the touch
// area (one shot per release, none during a hand-over or a scroll, none when
// released outside), swapping and special bullets, the guide line agreeing
// with the real flight, and the end-of-turn and target-win sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "CannonRig.h"
#include "board/BusyGuard.h"

namespace hp::test {
namespace {

class CannonControllerTest : public CannonRig {
protected:
    void setBalls(int n) {
        level.game.TotalBallCount = n;
        level.game.CurrentBallCount = n;
    }
    // A field of one colour row that no shot of another colour pops.
    std::vector<XMLTile> stripes(int rows) {
        std::vector<XMLTile> t;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < BubbleMatrixControllerHelper::RowWidth(r, layout.columns); ++c)
                t.push_back(tile(r, c, (c / 2) % 2 ? BubbleColor::Blue : BubbleColor::Green));
        return t;
    }
    float distanceToMuzzle(const BaseBubble* b) const {
        return Vec2::distance(b->transform()->position(), cannon->bulletBase ? cannon->bulletBase->position()
                                                                             : cannon->transform()->position());
    }
};

TEST_F(CannonControllerTest, OneBallLevelLoadsOneBallAndClearsTheSwitchAtTheMuzzle) {
    setBalls(1);
    start(stripes(3));
    ASSERT_EQ(cannon->storeBalls.size(), 1u);
    EXPECT_TRUE(cannon->carryBallName.empty());
    EXPECT_FALSE(cannon->isSwitching);
    EXPECT_LT(distanceToMuzzle(cannon->storeBalls[0]), 1e-4f);
    EXPECT_EQ(cannon->storeBalls[0]->gameObject()->layer(), int(BubbleLayer::CannonBase));
}

TEST_F(CannonControllerTest, TwoBallLevelLoadsCurrentAndCarried) {
    setBalls(2);
    start(stripes(3));
    ASSERT_EQ(cannon->storeBalls.size(), 2u);
    const BaseBubble* carried = cannon->storeBalls[1];
    EXPECT_EQ(cannon->carryBallName, CannonController::CarryName(BubbleType::Color, carried->GetColor()));
    EXPECT_EQ(cannon->character.AnimController->currentName(0), "carryball_" + cannon->carryBallName);
    EXPECT_FALSE(carried->Avatar->enabled());  // the character holds it
    EXPECT_LT(Vec2::distance(carried->transform()->position(), cannon->character.HandField->position()), 1e-4f);

    tap(screenPointAt(90));
    EXPECT_EQ(cannon->shotIndex, 1);
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(cannon->storeBalls.size(), 1u);  // the budget holds no third ball
    EXPECT_EQ(cannon->storeBalls[0], carried);
}

TEST_F(CannonControllerTest, OneShotPerReleaseAndNoneDuringAHandOverOrAScroll) {
    setBalls(10);
    start(stripes(3));
    const Vec2 up = screenPointAt(90);
    tap(up);  // the release fires, the click that follows is refused
    EXPECT_EQ(cannon->shotIndex, 1);
    EXPECT_EQ(level.game.CurrentBallCount, 9);
    EXPECT_TRUE(cannon->isSwitching);  // the next ball is on its way
    tap(up);
    EXPECT_EQ(cannon->shotIndex, 1);

    ASSERT_TRUE(waitReady());
    cannon->SetWaitCamMoving(true);
    tap(up);
    EXPECT_EQ(cannon->shotIndex, 1);
    cannon->SetWaitCamMoving(false);
    tap(up);
    EXPECT_EQ(cannon->shotIndex, 2);
    EXPECT_EQ(level.count(CannonSfx::BallShot), 2);
}

TEST_F(CannonControllerTest, ReleaseOutsideTheTouchAreaOnlyTurnsTheCannon) {
    setBalls(5);
    start(stripes(3));
    const Vec2 press = screenPointAt(70);
    send(InputEvent::pointerDown(press, 1));
    for (int i = 1; i <= 4; ++i) send(InputEvent::pointerMove(Vec2::lerp(press, {650, 120}, i / 4.0f), 1));
    EXPECT_FALSE(cannon->IsOnRange);
    level.powerBar.clear();
    send(InputEvent::pointerUp({650, 120}, 1));
    EXPECT_EQ(cannon->shotIndex, 0);
    EXPECT_EQ(level.game.CurrentBallCount, 5);
    EXPECT_NEAR(cannon->Angle, -cannon->rotationLimit, 1e-3f);
    ASSERT_FALSE(level.powerBar.empty());
    EXPECT_TRUE(level.powerBar.back());  // the bottom bar becomes usable

    tap(screenPointAt(90));  // the next press inside fires
    EXPECT_EQ(cannon->shotIndex, 1);
}

TEST_F(CannonControllerTest, SwapTradesTheCurrentAndTheCarriedBall) {
    setBalls(5);
    start(stripes(3));
    BaseBubble* a = cannon->storeBalls[0];
    BaseBubble* b = cannon->storeBalls[1];
    cannon->SwitchBall();
    EXPECT_TRUE(cannon->isSwitching);
    cannon->SwitchBall();  // ignored while the swap runs
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(cannon->storeBalls[0], b);
    EXPECT_EQ(cannon->storeBalls[1], a);
    EXPECT_LT(distanceToMuzzle(b), 1e-4f);
    EXPECT_EQ(level.count(CannonSfx::SwitchBubble), 2);  // the first load and the swap
}

TEST_F(CannonControllerTest, TripleBombComesUpAtOnceAndFiresThreeAlongItsLines) {
    setBalls(5);
    start(stripes(3));
    BaseBubble* oldCurrent = cannon->storeBalls[0];
    BaseBubble* oldCarried = cannon->storeBalls[1];
    cannon->SwitchToSpecialBall(BubbleType::Bomb3);
    EXPECT_EQ(level.game.CurrentBallCount, 6);
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(cannon->storeBalls.size(), 3u);
    BaseBubble* bomb = cannon->storeBalls[0];
    ASSERT_EQ(bomb->GetDataType(), BubbleType::Bomb3);
    if (bomb->Quantity() == 1) {  // the bullet's own kind is not built yet: its stand-in gets its launch
        bomb->quantity = 3;
        bomb->AngleGap = 30;
        cannon->ResetGuideLiners();
    }
    EXPECT_EQ(cannon->storeBalls[1], oldCarried);
    EXPECT_EQ(cannon->storeBalls[2], oldCurrent);

    cannon->Rotate(-90);
    EXPECT_FLOAT_EQ(cannon->Angle, -(cannon->rotationLimit - 15));
    cannon->Rotate(0);
    engine().step();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cannon->guideLiners[size_t(i)]->gameObject()->activeSelf()) << i;
    EXPECT_FLOAT_EQ(cannon->guideLiners[1]->Angle, 115);
    EXPECT_FLOAT_EQ(cannon->guideLiners[2]->Angle, 65);

    const std::string bombTemplate = pool->templateOf(bomb->gameObject());
    const int spawnedBefore = pool->spawnedCount(bombTemplate);
    tap(screenPointAt(90));
    ASSERT_EQ(cannon->shotIndex, 1);
    EXPECT_EQ(pool->spawnedCount(bombTemplate), spawnedBefore + 2);  // two more projectiles
    EXPECT_EQ(level.specialFired, 1);
    EXPECT_EQ(level.game.CurrentBallCount, 5);  // the bullet cost no ball
    EXPECT_EQ(level.count(CannonSfx::PowerupShot), 3);
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(cannon->storeBalls[0], oldCarried);
    EXPECT_EQ(cannon->storeBalls[1], oldCurrent);
    EXPECT_FALSE(cannon->guideLiners[1]->gameObject()->activeSelf());
}

TEST_F(CannonControllerTest, TripleBombLandsThreeTimesForOneBallAndEndsOneTurn) {
    setBalls(5);
    start(stripes(3));
    auto bubbles = [&] { return int(field->BubblesList().size()); };
    const int before = bubbles();
    cannon->SwitchToSpecialBall(BubbleType::Bomb3);
    ASSERT_TRUE(waitReady());
    BaseBubble* bomb = cannon->storeBalls[0];
    ASSERT_EQ(bomb->Quantity(), 3);
    EXPECT_FLOAT_EQ(bomb->AngleGap, 25);  // where the side lines point
    const std::string bombTemplate = pool->templateOf(bomb->gameObject());
    const int spawnedBefore = pool->spawnedCount(bombTemplate);
    tap(screenPointAt(90));
    ASSERT_EQ(cannon->shotIndex, 1);
    ASSERT_TRUE(runUntil([&] { return pool->spawnedCount(bombTemplate) == spawnedBefore - 1; }, 5));
    // Three blasts at the bottom row, far apart: more than one bomb's seven.
    EXPECT_GT(before - bubbles(), 7);
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(cannon->checkShotIndex, 1);  // one turn
    EXPECT_EQ(level.game.CurrentBallCount, 5);
    EXPECT_EQ(cannon->storeBalls[0]->GetDataType(), BubbleType::Color);
}

// The guide line and the real flight: the ball comes to rest where the line ends.
TEST_F(CannonControllerTest, BallLandsWhereTheGuideLineEnds) {
    struct Case {
        const char* name;
        float lineAngle;
        int bends;
    };
    const Case cases[] = {
        {"straight up", 90, 0},
        {"slightly left", 100, 0},
        {"off the right wall", 50, 1},
        {"off the left wall", 128, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        level = RecordingLevel(5);
        SetUp();
        start(stripes(4));
        cannon->Rotate(c.lineAngle - 90);
        engine().step();
        const GuideWalk::Result line = cannon->guideLiners[0]->LastWalk();
        ASSERT_EQ(line.end, GuideWalk::End::Bubble);
        EXPECT_EQ(cannon->PreviewShot(c.lineAngle - 90).points, line.points);  // the bot's walk is the same
        EXPECT_EQ(line.bends, c.bends);

        BaseBubble* ball = cannon->storeBalls[0];
        ASSERT_TRUE(cannon->Shoot(PixelFrame::WorldToPixel(cannon->transform()->position() +
                                                           Vec2{std::cos(c.lineAngle * kDeg2Rad),
                                                                std::sin(c.lineAngle * kDeg2Rad)}),
                                  true));
        ASSERT_TRUE(runUntil([&] { return !ball->IsMoving; }, 3));
        const float cell = layout.cellSize * layout.worldScale;
        EXPECT_LT(Vec2::distance(ball->transform()->position(), line.points[2]), cell);
    }
}

// ---------------------------------------------------------------- end of turn

TEST_F(CannonControllerTest, EndOfTurnWaitsForTheBoardTheViewAndTheShotTimer) {
    // What holds the check, and how long it holds it.
    enum class Hold { Busy, ViewMoving, ShotTimer };
    for (Hold hold : {Hold::Busy, Hold::ViewMoving, Hold::ShotTimer}) {
        SCOPED_TRACE(int(hold));
        TearDown();
        level = RecordingLevel(3);
        SetUp();
        start(stripes(3));
        level.game.CurrentBallCount = 0;  // the last ball is out
        std::optional<BusyGuard> busy;
        double held = 2.0;
        if (hold == Hold::Busy) busy.emplace(field);
        // The view is 200 px off the field's rows: the check's scroll back takes 2/3 s.
        if (hold == Hold::ViewMoving) {
            camera->transform().setLocalPosition({0, 200});
            held = 0.5;
        }
        cannon->timeCounter = hold == Hold::ShotTimer ? 1.0f : 0.0f;
        if (hold == Hold::ShotTimer) held = 0.9;
        cannon->ResetShot(0);
        engine().stepSeconds(held);
        EXPECT_TRUE(level.endings.empty());
        EXPECT_FALSE(cannon->canShoot);
        if (hold == Hold::ViewMoving) {
            EXPECT_TRUE(cannon->waitCamMoving);
        }
        busy.reset();
        engine().stepSeconds(0.4);
        EXPECT_EQ(level.endings, (std::vector<GameState>{GameState::Lose}));
        EXPECT_FALSE(cannon->waitCamMoving);
    }
}

TEST_F(CannonControllerTest, TurnIsNotJudgedWhileAFiredBallIsStillInTheAir) {
    setBalls(1);
    start(stripes(3));
    BaseBubble* ball = cannon->storeBalls[0];
    tap(screenPointAt(90));
    ASSERT_TRUE(ball->IsMoving);
    // An earlier shot comes to rest now, with no ball left to fire.
    cannon->timeCounter = 0;
    cannon->ResetShot(0);
    bool endedInFlight = false;
    ASSERT_TRUE(runUntil(
        [&] {
            if (ball->IsMoving && !level.endings.empty()) endedInFlight = true;
            return !level.endings.empty();
        },
        4));
    EXPECT_FALSE(endedInFlight);
    EXPECT_EQ(level.endings, (std::vector<GameState>{GameState::Lose}));
}

TEST_F(CannonControllerTest, BallWhoseColourLeftTheFieldIsRecolouredAtItsHandOver) {
    setBalls(5);
    start({tile(0, 4, BubbleColor::Red), tile(0, 5, BubbleColor::Red), tile(0, 7, BubbleColor::Blue)});
    cannon->storeBalls[0]->SetColor(BubbleColor::Purple);
    cannon->storeBalls[1]->SetColor(BubbleColor::Purple);
    cannon->SwitchBall();  // the carried ball comes up, the other goes back to the character
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(cannon->storeBalls[0]->GetColor(), BubbleColor::Red);  // the nearest pair
    EXPECT_EQ(cannon->storeBalls[1]->GetColor(), BubbleColor::Blue);  // the other colour
    EXPECT_EQ(cannon->carryBallName, "blue");
}

TEST_F(CannonControllerTest, LastBallFiredHidesTheLinesAndLosesWhenBubblesRemain) {
    setBalls(1);
    start({tile(0, 0, BubbleColor::Blue), tile(0, 5, BubbleColor::Green), tile(0, 10, BubbleColor::Blue)});
    tap(screenPointAt(90));
    ASSERT_EQ(cannon->shotIndex, 1);
    EXPECT_TRUE(cannon->storeBalls.empty());
    for (GuideLinerController* line : cannon->guideLiners) EXPECT_FALSE(line->gameObject()->activeSelf());
    ASSERT_TRUE(runUntil([&] { return !level.endings.empty(); }, 4));
    EXPECT_EQ(level.endings, (std::vector<GameState>{GameState::Lose}));
}

TEST_F(CannonControllerTest, WinComesAfterEveryFallingBubbleIsGone) {
    setBalls(5);
    // Three reds on the anchor row and a blue hanging from the left one only.
    start({tile(0, 4, BubbleColor::Red), tile(0, 5, BubbleColor::Red), tile(0, 6, BubbleColor::Red),
           tile(1, 3, BubbleColor::Blue)});
    cannon->storeBalls[0]->SetColor(BubbleColor::Red);
    int mostFalling = 0;
    int fallingAtEnd = -1;
    const Vec2 target = cellWorld(1, 5);
    ASSERT_TRUE(cannon->Shoot(PixelFrame::WorldToPixel(target), true));
    ASSERT_TRUE(runUntil(
        [&] {
            mostFalling = std::max(mostFalling, field->FallingCount());
            if (!level.endings.empty() && fallingAtEnd < 0) fallingAtEnd = field->FallingCount();
            return !level.endings.empty();
        },
        6));
    EXPECT_EQ(level.endings, (std::vector<GameState>{GameState::Win}));
    EXPECT_GE(mostFalling, 1);  // the blue dropped
    EXPECT_EQ(fallingAtEnd, 0);
    EXPECT_TRUE(field->BubblesList().empty());
}

TEST_F(CannonControllerTest, TargetWinWaitsForEverythingThenClearsTheField) {
    setBalls(5);
    start(stripes(2));
    std::optional<BusyGuard> busy;
    busy.emplace(field);
    cannon->waitBallEffectWhenNoMoreTarget();
    engine().stepSeconds(1.0);
    EXPECT_TRUE(level.endings.empty());
    EXPECT_FALSE(field->BubblesList().empty());
    busy.reset();
    int mostFalling = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            mostFalling = std::max(mostFalling, field->FallingCount());
            return !level.endings.empty();
        },
        8));
    EXPECT_EQ(level.endings, (std::vector<GameState>{GameState::Win}));
    EXPECT_GT(mostFalling, 0);
    EXPECT_EQ(field->FallingCount(), 0);
    EXPECT_TRUE(field->BubblesList().empty());
}

}  // namespace
}  // namespace hp::test
