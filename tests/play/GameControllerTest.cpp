// Whole levels played headless through touches on the touch area: a win by
// clearing the field, the win bonus, a loss after the save-me offer is
// refused, the offer taken, and what each ending saves.
#include "FlowFixture.h"

#include <algorithm>
#include <cmath>

#include "common/Constants.h"
#include "play/Game.h"
#include "platform/SpriteRenderer.h"
#include "platform/world/CircleCollider2D.h"
#include "platform/world/Physics2D.h"
#include "platform/ui/Text.h"
#include "ui/SaveMePopup.h"
#include "ui/VictoryPopup.h"

namespace hp::test {
namespace {

// Two red bubbles at the top left: one red shot beside them clears the field.
XMLLevel TwoReds(int balls) { return LevelFromRows({"rr"}, balls, {100, 200, 300}); }
// Reds and blues that never make a group of three with one more ball.
XMLLevel Checker(int balls) { return LevelFromRows({"rbrbrbrbrbr"}, balls, {1000, 2000, 3000}); }

TEST_F(GameControllerTest, ClearingTheFieldWinsAndTheBallsLeftBecomePoints) {
    setLevel(1, TwoReds(5));
    open(1);
    EXPECT_EQ(flow->game->CurrentBallCount, 5);
    EXPECT_EQ(flow->game->TotalBallCount, 5);
    shootBest();

    int scoreAtWin = -1, savedAtWin = -1;
    ASSERT_TRUE(runUntil(
        [&] {
            if (flow->game->State == GameState::Win && scoreAtWin < 0) {
                scoreAtWin = flow->game->Score;
                savedAtWin = flow->gameScore;
            }
            return scoreAtWin >= 0;
        },
        15));
    EXPECT_EQ(flow->numBallRemain, 4);
    EXPECT_EQ(savedAtWin, scoreAtWin + 4 * 250) << "the four balls left are worth 250 each at once";
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 15));
    EXPECT_EQ(flow->game->Score, flow->gameScore) << "the ball show catches the score up";
    EXPECT_EQ(flow->game->CurrentBallCount, 0) << "every ball left was fired out";
    step(60);
    EXPECT_EQ(flow->gameUI->victoryPopup->rating(), 3);

    // The result went through the level-result rule and the save.
    EXPECT_EQ(data->Player.CurrentLevel, 2);
    ASSERT_GE(data->Player.BestScores.size(), 1u);
    EXPECT_EQ(data->Player.BestScores[0], flow->gameScore);
    EXPECT_EQ(data->Player.LevelRatings[0], 3);
    DataController reread(dir.string(), store.get());
    reread.LoadLocal();
    EXPECT_EQ(reread.Player.CurrentLevel, 2);
    EXPECT_EQ(reread.Player.BestScores[0], flow->gameScore) << "the save file holds the result";

    // The victory sets the user property of the level's score, as shown on the popup.
    const std::string property =
        R"({"t":"user_property","name":"current_level_score","value":")" + std::to_string(flow->gameScore) + "\"}";
    const auto lines = analyticsLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), property), lines.end()) << property;
}

TEST_F(GameControllerTest, AWorseReplayKeepsTheBestResult) {
    setLevel(1, TwoReds(5));
    data->Player.BestScores[0] = 99999;
    data->Player.LevelRatings[0] = 3;
    open(1);
    EXPECT_EQ(flow->bestScore, 99999);
    shootBest();
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 20));
    EXPECT_EQ(data->Player.BestScores[0], 99999);
    EXPECT_EQ(data->Player.LevelRatings[0], 3);
}

TEST_F(GameControllerTest, RefusingTheSaveMeOfferLosesTheLevel) {
    setLevel(4, Checker(1));
    data->Player.CurrentLevel = 4;
    open(4);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15)) << "a first loss offers the save-me";
    EXPECT_EQ(flow->game->State, GameState::Lose);
    EXPECT_FALSE(flow->gameUI->defeatPopup->isVisible());
    press(flow->gameUI->saveMePopup, flow->gameUI->saveMePopup->btnRefuse);
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->defeatPopup->isVisible(); }, 5));
    EXPECT_TRUE(flow->HasEnded());
    EXPECT_EQ(flow->gameScore, 0);
    EXPECT_EQ(flow->gameRate, 0);
    EXPECT_EQ(data->Player.CurrentLevel, 4) << "a loss unlocks nothing";
    EXPECT_EQ(data->Player.BestScores[3], 0);
    EXPECT_EQ(data->Player.LevelRatings[3], 0);
}

TEST_F(GameControllerTest, TheSaveMeOfferRunsOutAfterTenSeconds) {
    setLevel(1, Checker(1));
    open(1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
    flowEngine().stepSeconds(9);
    EXPECT_TRUE(flow->IsSaveMeOffered()) << "still offered after 9 s";
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->defeatPopup->isVisible(); }, 4));
}

TEST_F(GameControllerTest, TakingTheSaveMeGivesFiveBallsAndAtMostTwoStars) {
    // One ball is not enough: straight up it lands alone in the middle of the top row.
    setLevel(1, LevelFromRows({"rr"}, 1, {100, 200, 300}));
    open(1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
    press(flow->gameUI->saveMePopup, flow->gameUI->saveMePopup->btnTake);
    ASSERT_TRUE(runUntil([&] { return flow->IsPlaying(); }, 5));
    EXPECT_EQ(flow->game->CurrentBallCount, 5);
    EXPECT_EQ(flow->game->SaveMeBallCount, 5);
    EXPECT_EQ(flow->gameUI->txtTotalBallCount->text(), "5");

    for (int i = 0; i < 5 && flow->game->State == GameState::Playing; ++i) {
        shootBest();
        runUntil([&] { return readyToShoot() || flow->game->State != GameState::Playing; }, 15);
    }
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 20)) << "the extra balls clear the field";
    EXPECT_GE(flow->numBallRemain, 2) << "enough balls left for three stars in a normal play";
    EXPECT_EQ(flow->gameRate, 2);
    EXPECT_EQ(data->Player.LevelRatings[0], 2);
    EXPECT_EQ(data->Player.CurrentLevel, 2);
}

TEST_F(GameControllerTest, ASecondLossAfterTheSaveMeEndsTheLevel) {
    setLevel(1, Checker(1));
    open(1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
    press(flow->gameUI->saveMePopup, flow->gameUI->saveMePopup->btnTake);
    ASSERT_TRUE(runUntil([&] { return flow->IsPlaying(); }, 5));
    for (int i = 0; i < 5 && flow->game->State == GameState::Playing; ++i) {
        ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 15));
        shootAt(60.0f + 12.0f * float(i));
        runUntil([&] { return readyToShoot() || flow->game->State != GameState::Playing; }, 15);
    }
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->defeatPopup->isVisible(); }, 20))
        << "state " << int(flow->game->State) << ", balls " << flow->game->CurrentBallCount << ", bubbles "
        << flow->BubblesOnField() << ", save-me " << flow->IsSaveMeOffered();
    EXPECT_FALSE(flow->IsSaveMeOffered());
    EXPECT_EQ(flow->game->State, GameState::Lose);
}

TEST_F(GameControllerTest, TheCameraFliesDownBeforePlayBegins) {
    setLevel(1, TwoReds(5));
    // As at the program's start: the landscape value until the level screen sets the canvas reference.
    Constants::ScreenResolution = {float(Constants::ScreenWidth), float(Constants::ScreenHeight)};
    open(1, false);
    EXPECT_EQ(Constants::ScreenResolution.x, 720.0f);
    EXPECT_EQ(Constants::ScreenResolution.y, 1280.0f);
    step(5);
    EXPECT_FALSE(flow->isGameRunning()) << "no shots while the camera moves";
    EXPECT_GT(flow->CameraGame->localPosition().y, 100.0f);
    ASSERT_TRUE(runUntil([&] { return flow->isGameRunning(); }, 10));
    EXPECT_NEAR(flow->CameraGame->localPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(flow->totalBallForShoot, 5);
    EXPECT_EQ(flow->gameUI->txtTotalBallCount->text(), "5");
}

TEST_F(GameControllerTest, TheCannonFliesInWithTheFieldAndJoinsTheCameraOnArrival) {
    // A tall field: the fly-in is long and passes the whole field.
    std::vector<std::string> rows;
    for (int r = 0; r < 20; ++r) rows.push_back(r % 2 ? "bygrbygrby" : "rbygrbygrby");
    setLevel(1, LevelFromRows(rows, 10, {100, 200, 300}, 24));
    open(1, false);
    ASSERT_TRUE(runUntil([&] { return flow->game != nullptr; }, 1));  // the field is built
    CannonController* c = flow->cannon;
    Transform* field = flow->bubbleController->spawnField;
    const float design = 1.0f / 720;  // world units per design pixel
    const float offset = c->transform()->position().y - field->position().y;
    int frames = 0;
    float farthest = 0;
    while (!flow->isGameRunning() && frames < 600) {
        EXPECT_NE(c->transform()->parent(), flow->CameraGame) << "the cannon rides the camera during the fly-in";
        EXPECT_NEAR(c->transform()->position().y - field->position().y, offset, 1e-4f)
            << "the cannon moves against the field at frame " << frames;
        // Every ball of the cannon is on its way between the storage, the character and the barrel.
        for (BaseBubble* b : c->storeBalls)
            farthest = std::max(farthest, (b->transform()->position() - c->transform()->position()).length());
        step();
        ++frames;
    }
    ASSERT_TRUE(flow->isGameRunning());
    EXPECT_GT(frames, 60) << "the fly-in is visible";
    EXPECT_LT(farthest, 320 * design) << "a ball of the cannon was drawn away from it";
    EXPECT_EQ(c->transform()->parent(), flow->CameraGame) << "the cannon joins the camera when it arrives";
    const Vec2 seat = c->transform()->position(), muzzle = c->bulletBase->position();
    EXPECT_EQ(seat.x, muzzle.x);
    EXPECT_EQ(seat.y, muzzle.y) << "the ball sits exactly where it is fired from";
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    const Vec2 ball = c->CurrentBall()->transform()->position();
    EXPECT_EQ(ball.x, muzzle.x);
    EXPECT_EQ(ball.y, muzzle.y);
}

TEST_F(GameControllerTest, TheLoadedBallSitsInTheBarrelsMouthAtEveryAim) {
    setLevel(1, Checker(10));
    open(1);
    CannonController* c = flow->cannon;
    ASSERT_NE(c->barrel, nullptr);
    auto* tube = c->barrel->gameObject()->getComponent<SpriteRenderer>();
    ASSERT_NE(tube, nullptr);
    for (float angle : {90.0f, 60.0f, 130.0f, 25.0f, 160.0f}) {
        ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
        const Vec2 p = AutoPlayer::TouchPointFor(*c, angle);
        Input::inject(InputEvent::pointerDown(p, 1));
        step(2);
        const Vec2 ball = c->CurrentBall()->transform()->position();
        const float a = (c->barrel->rotation() + 90.0f) * kDeg2Rad;
        const Vec2 aim{std::cos(a), std::sin(a)};
        // The barrel turns about the ball and its body lies behind it, back towards the dome.
        EXPECT_NEAR((c->barrel->position() - ball).length(), 0.0f, 1e-5f) << angle;
        const Vec2 body = tube->worldBounds().center() - ball;
        EXPECT_LT(body.x * aim.x + body.y * aim.y, 0.0f) << "the barrel reaches past the ball at aim " << angle;
        Input::inject(InputEvent::pointerUp(p, 1));
        step(2);
    }
}

// The bot's sweeps of the open level: as kept from the last one, and from scratch
// (the last sweep was from another muzzle, so none is kept).
struct Sweeps {
    explicit Sweeps(const GameController& f) : flow(f), muzzle(f.cannon->bulletBase), at(muzzle->position()) {}
    static bool same(const AutoPlayer::Aim& a, const AutoPlayer::Aim& b) {
        return a.found == b.found && a.lineAngle == b.lineAngle && a.cell == b.cell && a.pops == b.pops;
    }
    AutoPlayer::Aim choose() const { return AutoPlayer::ChooseAim(*flow.cannon, *flow.bubbleController); }
    AutoPlayer::Aim fresh() const {
        muzzle->setPosition(at + Vec2{0.25f, 0});
        choose();
        muzzle->setPosition(at);
        return choose();
    }
    const GameController& flow;
    Transform* muzzle;
    Vec2 at;
};

// The bot's sweep keeps the walks whose paths pass nothing that changed since the
// last sweep. Whatever changed, and however close to a path, the aim must be the
// one a sweep of the changed field from scratch gives.
TEST_F(GameControllerTest, TheBotsSweepSeesWhatChangedSinceItsLastLook) {
    setLevel(1, TwoReds(5));
    open(1);
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    Sweeps sweeps(*flow);
    const auto same = Sweeps::same;
    const Vec2 at = sweeps.at;
    const AutoPlayer::Aim first = sweeps.choose();
    ASSERT_TRUE(first.found);
    EXPECT_TRUE(same(sweeps.choose(), first)) << "nothing changed";

    // A solid bubble across the chosen line, then beside it, a little further each time:
    // from touching every probe to touching none.
    const float a = first.lineAngle * kDeg2Rad;
    const Vec2 along{std::cos(a), std::sin(a)}, across{-along.y, along.x};
    BaseBubble* block = flow->bubbleController->SpawnBubbleOfType(BubbleType::Iron, false);
    block->collider->setEnabled(true);
    bool changedTheAim = false;
    for (int k = 0; k <= 12; ++k) {
        const float side = 0.015f * float(k);
        SCOPED_TRACE(side);
        block->transform()->setPosition(at + along * 0.4f + across * side);
        Physics2D::SyncTransforms();
        const AutoPlayer::Aim after = sweeps.choose();
        const AutoPlayer::Aim scratch = sweeps.fresh();
        EXPECT_TRUE(same(after, scratch));
        changedTheAim = changedTheAim || !same(scratch, first);
    }
    EXPECT_TRUE(changedTheAim) << "the bubble in the way should change the aim";
    // Gone again: the first aim.
    block->collider->setEnabled(false);
    Physics2D::SyncTransforms();
    EXPECT_TRUE(same(sweeps.choose(), first));
}

// A bubble gone since the last sweep (popped, dropped) is walked again only by the
// sweeps that ended on it: the walks passing beside it, however close, are kept. Take
// each bubble of a crowded field away in turn: the kept sweep must aim as one from scratch.
TEST_F(GameControllerTest, TheBotsSweepSeesEachBubbleGone) {
    setLevel(1, LevelFromRows({"rrbbggyyrrb", "bgyrbgyrbg", "yr.gb.ry.b", "..g.r..b"}, 5));
    open(1);
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    Sweeps sweeps(*flow);
    const auto same = Sweeps::same;
    std::vector<BaseBubble*> all;
    for (int row = 0; row < 6; ++row)
        for (IMatrixBubble* b : flow->bubbleController->Matrix().GetBubbleRow(row))
            if (auto* bubble = dynamic_cast<BaseBubble*>(b); bubble && bubble->collider) all.push_back(bubble);
    ASSERT_GE(all.size(), 30u);
    int aimsChanged = 0;
    const AutoPlayer::Aim first = sweeps.fresh();
    for (BaseBubble* gone : all) {
        SCOPED_TRACE(gone->gameObject()->name());
        sweeps.choose();  // the sweep to keep walks from
        gone->collider->setEnabled(false);
        Physics2D::SyncTransforms();
        const AutoPlayer::Aim kept = sweeps.choose();
        const AutoPlayer::Aim scratch = sweeps.fresh();
        EXPECT_TRUE(same(kept, scratch));
        aimsChanged += same(scratch, first) ? 0 : 1;
        gone->collider->setEnabled(true);
        Physics2D::SyncTransforms();
    }
    EXPECT_GT(aimsChanged, 0) << "some bubble taken away should change the aim";
}

// The bot's count of a landing: the group it completes and every bubble left
// hanging from nothing but that group (the blues on the top row hold on).
struct BotCountCase {
    const char* name;
    std::vector<std::string> rows;
    int pops;
};

class BotCountTest : public GameControllerTest, public ::testing::WithParamInterface<BotCountCase> {};

TEST_P(BotCountTest, TheBestRedShotCountsTheGroupAndWhatDrops) {
    setLevel(1, LevelFromRows(GetParam().rows, 5));
    open(1);
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 10));
    flow->cannon->CurrentBall()->SetColor(BubbleColor::Red);
    const AutoPlayer::Aim aim = AutoPlayer::ChooseAim(*flow->cannon, *flow->bubbleController);
    ASSERT_TRUE(aim.found);
    EXPECT_EQ(aim.group, 3);
    EXPECT_EQ(aim.pops, GetParam().pops);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BotCountTest,
    ::testing::Values(BotCountCase{"NothingBelow", {"rr.bbbbbbbb"}, 2},
                      BotCountCase{"OneHangingFromTheReds", {"rr.bbbbbbbb", "g"}, 3},
                      BotCountCase{"AChainHangingFromTheReds", {"rr.bbbbbbbb", "g", "g"}, 4},
                      BotCountCase{"HeldByTheBlues", {"rr.bbbbbbbb", "..g"}, 2}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(GameControllerTest, TheMouseAimsAndFiresToo) {
    setLevel(1, TwoReds(5));
    open(1);
    const AutoPlayer::Aim aim = AutoPlayer::ChooseAim(*flow->cannon, *flow->bubbleController);
    ASSERT_TRUE(aim.found);
    const Vec2 p = AutoPlayer::TouchPointFor(*flow->cannon, aim.lineAngle);
    const Vec2 start = AutoPlayer::TouchPointFor(*flow->cannon, 90);
    Input::inject(InputEvent::pointerDown(start, 0));
    step();
    for (int i = 1; i <= 5; ++i) {
        Input::inject(InputEvent::pointerMove(start + (p - start) * (float(i) / 5), 0));
        step();
    }
    EXPECT_NEAR(flow->cannon->LineAngle(0), aim.lineAngle, 0.5f) << "dragging turns the cannon";
    EXPECT_EQ(flow->cannon->shotIndex, 0) << "no shot before the release";
    Input::inject(InputEvent::pointerUp(p, 0));
    step();
    EXPECT_EQ(flow->cannon->shotIndex, 1);
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 20));
}

struct BackgroundCase {
    int level;
    int background;
};

class BackgroundIndex : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(BackgroundIndex, RunsThroughFiveBackgroundsEveryFiftyLevels) {
    EXPECT_EQ(GameController::BackgroundIndexFor(GetParam().level), GetParam().background);
}

INSTANTIATE_TEST_SUITE_P(Table, BackgroundIndex,
                         ::testing::Values(BackgroundCase{1, 0}, BackgroundCase{10, 0}, BackgroundCase{11, 1},
                                           BackgroundCase{20, 1}, BackgroundCase{41, 4}, BackgroundCase{50, 4},
                                           BackgroundCase{51, 0}, BackgroundCase{301, 0}));

TEST_F(GameControllerTest, LevelsAbove300PlayASharedDocumentAndKeepTheirOwnResult) {
    setLevel(101, TwoReds(5));
    data->Player.CurrentLevel = 301;
    open(301);
    EXPECT_EQ(flow->levelNumber, 301);
    shootBest();
    ASSERT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 20));
    EXPECT_EQ(store->GetInt("scorelevel301", 0), flow->gameScore);
    EXPECT_EQ(store->GetInt("ratelevel301", -1), 3);
    EXPECT_EQ(data->Player.BestScores[100], 0) << "document 101's own level keeps its result";
    EXPECT_EQ(data->Player.CurrentLevel, 302);
}

}  // namespace
}  // namespace hp::test

namespace hp::test {
namespace {

TEST_F(GameControllerTest, FreeingTheLastTargetWinsWithTheRestOfTheFieldFalling) {
    // Two targets under a row of blues and greens that no shot clears.
    XMLLevel lv = LevelFromRows({"bgbgbgbgbgb", "gbgbgbgbgb"}, 10, {100, 200, 300}, 3);
    lv.Tiles.push_back({int(BubbleType::Target), 0, 2, 3});
    lv.Tiles.push_back({int(BubbleType::Target), 0, 2, 7});
    setLevel(1, lv);
    open(1);
    EXPECT_EQ(flow->game->TargetBallCount, 2);
    EXPECT_EQ(flow->gameUI->txtTotalTargetCount->text(), "0/2");
    EXPECT_TRUE(flow->TargetCounterWorldPosition().has_value()) << "the birds fly to the counter";
    BubbleController* field = flow->bubbleController;
    auto target = [&](int col) { return BaseBubble::From(field->Matrix().GetBubble(2, col)); };

    BaseBubble* first = target(3);
    field->DestroyBubble(first, true);
    field->DestroyBubble(first, false);  // a second removal of the same target counts nothing
    ASSERT_TRUE(runUntil([&] { return flow->game->TargetBallCount == 1; }, 8));
    EXPECT_EQ(flow->gameUI->txtTotalTargetCount->text(), "1/2");
    EXPECT_EQ(flow->game->State, GameState::Playing);

    field->DestroyBubble(target(7), true);
    ASSERT_TRUE(runUntil([&] { return flow->game->State == GameState::Win; }, 15));
    EXPECT_EQ(flow->game->TargetBallCount, 0) << "never below zero";
    EXPECT_EQ(flow->gameUI->txtTotalTargetCount->text(), "2/2");
    EXPECT_TRUE(field->BubblesList().empty()) << "the rest of the field fell";
    flow->UpdateTargetBall(-1);  // a stray late report
    EXPECT_EQ(flow->game->TargetBallCount, 0);
}

}  // namespace
}  // namespace hp::test
