// The difficulty balancer: the target win rate by level, the budget after a
// win with balls to spare and after losses with bubbles left, the blocks of
// ten levels, the floor of the budget, the statistics kept in the settings
// store across a restart and a damaged file, and the level flow asking the
// balancer before a level is built and telling it every ending.
#include "FlowFixture.h"

#include <cmath>

#include "play/AILevelManager.h"
#include "play/Game.h"
#include "ui/SaveMePopup.h"

namespace hp::test {
namespace {

// A balancer on a settings store in a temporary folder.
class Balancer : public ::testing::Test {
protected:
    void SetUp() override { Global::Level = 0; }
    void TearDown() override { Global::Level = 0; }

    // A win with `left` of `budget` balls to spare and an empty field.
    void win(int level, int budget, int left, int bubbles = 40) {
        ai.setParamLevelFinished(level, true, true, bubbles, 0, budget, left);
    }
    // A loss with `bubblesLeft` of `bubbles` on the field and no ball left.
    void lose(int level, int bubbles, int bubblesLeft, int budget = 10) {
        ai.setParamLevelFinished(level, false, true, bubbles, bubblesLeft, budget, 0);
    }

    TempFolder tmp;
    const std::string path = tmp.file("settings.txt");
    SettingsStore store{path};
    AILevelManager ai{store};
};

TEST_F(Balancer, TheTargetWinRateFallsWithTheLevelTo065) {
    struct Case {
        int level;
        float rate;
    };
    for (const Case c : {Case{1, 0.985f}, Case{10, 0.885f}, Case{50, 0.7f}, Case{77, 0.651f}})
        EXPECT_NEAR(AILevelManager::TargetWinRate(c.level), c.rate, 0.0005f) << "level " << c.level;
    for (int level : {78, 79, 100, 300, 5000}) EXPECT_EQ(AILevelManager::TargetWinRate(level), 0.65f) << level;
}

TEST_F(Balancer, AFreshInstallPlaysEveryDocumentsOwnBudget) {
    ai.getParamLevelInit();
    EXPECT_EQ(ai.countTotalPlay, 0);
    EXPECT_EQ(ai.isLastLevelWin, 0);
    EXPECT_EQ(ai.countTotalLast10LevelsWinRate, -2.0f) << "no block rate stored yet";
    for (int level : {1, 9, 10, 55, 301})
        for (int balls : {1, 2, 25, 60}) EXPECT_EQ(ai.checkBalancingLevel(level, balls, 0), balls) << level;
}

// After one win with 3 of 10 balls left, the weighted leftover is 0.3 and the
// budget is trunc(0.7 k N); k compares the target with the block's rate.
struct WinCase {
    int level;
    int balls;
    float blockRate;  // stored for the level's block; 0 or below: none stored
    int budget;
    const char* what;
};
class BalancerAfterAWin : public Balancer, public ::testing::WithParamInterface<WinCase> {};

TEST_P(BalancerAfterAWin, ShrinksTheBudgetByTheShareLeftOver) {
    const WinCase c = GetParam();
    if (c.blockRate > -1) store.SetFloat(AILevelManager::WinRateKey(c.level / 10), c.blockRate);
    win(3, 10, 3);
    EXPECT_EQ(ai.checkBalancingLevel(c.level, c.balls, 0), c.budget) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BalancerAfterAWin,
    ::testing::Values(WinCase{5, 37, -2, 25, "no block rate: k = 1, trunc(0.7 * 37)"},
                      // t(15) = 245 / 290 = 0.8448; 0.8448 / 0.5 = 1.6897; 0.7 * 37 * 1.6897 = 43.76
                      WinCase{15, 37, 0.5f, 43, "a block won half the time raises k"},
                      WinCase{15, 37, 0.82f, 25, "within 7 % of the target: k = 1"},
                      // t(25) = 275 / 350 = 0.7857; 0.7 * 41 * 0.7857 = 22.55
                      WinCase{25, 41, 1.0f, 22, "a block won every time lowers k"},
                      WinCase{25, 41, 0.0f, 28, "a block lost every time leaves k = 1 (the rate is not above 0)"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Balancer, AWinWithoutBallsToSpareKeepsTheBudget) {
    win(3, 10, 0);
    EXPECT_EQ(ai.checkBalancingLevel(4, 30, 0), 30);
    // A loss with (almost) nothing left on the field keeps it too.
    lose(4, 100, 5);
    EXPECT_EQ(ai.checkBalancingLevel(5, 30, 0), 30);
}

TEST_F(Balancer, TheLossStreakMultiplierIsTwoAtThreeLossesAndFourBelow) {
    struct Case {
        int streak, m;
    };
    for (const Case c : {Case{5, 1}, Case{0, 1}, Case{-1, 1}, Case{-2, 1}, Case{-3, 2}, Case{-4, 4}, Case{-20, 4}})
        EXPECT_EQ(AILevelManager::LossStreakMultiplier(c.streak), c.m) << c.streak;

    // Losses with 20 of 50 bubbles left: h = 0.4, no balls left: l = 0.
    // Budget (1 + 0.4 m) N for N = 23: 32 (m 1), 41 (m 2), 59 (m 4).
    const int expected[] = {32, 32, 41, 59, 59};
    for (int losses = 1; losses <= 5; ++losses) {
        lose(2, 50, 20);
        EXPECT_EQ(ai.countLastLevelWinFail, -losses);
        EXPECT_EQ(ai.checkBalancingLevel(5, 23, 0), expected[losses - 1]) << losses << " losses";
    }
    // A loss first ends a winning streak.
    win(3, 10, 0);
    win(4, 10, 0);
    EXPECT_EQ(ai.countLastLevelWinFail, -3);
    win(5, 10, 0);
    win(6, 10, 0);
    EXPECT_EQ(ai.countLastLevelWinFail, -1);
    lose(7, 50, 20);
    EXPECT_EQ(ai.countLastLevelWinFail, -2);
    win(7, 10, 0);
    win(8, 10, 0);
    win(9, 10, 0);
    lose(10, 50, 20);
    EXPECT_EQ(ai.countLastLevelWinFail, -1) << "the streak of +1 is reset, then -1";
}

TEST_F(Balancer, Level20ClosesBlockTwoOnceAndLevels20To29ReadItsRate) {
    win(10, 10, 0);  // closes block 1 with its one win
    EXPECT_EQ(store.GetFloat("countTotalLast10LevelsWinRate1", -2), 1.0f);
    EXPECT_EQ(ai.countTotalCurrent10LevelsWin, 0) << "a closed block starts again from nothing";
    win(11, 10, 0);
    lose(12, 50, 10);
    win(12, 10, 0);
    win(13, 10, 0);
    EXPECT_FALSE(store.HasKey("countTotalLast10LevelsWinRate2"));
    lose(20, 50, 10);
    EXPECT_EQ(store.GetFloat("countTotalLast10LevelsWinRate2", -2), 0.6f) << "3 wins of 5 plays since level 10";
    EXPECT_EQ(store.GetInt("isFirstTimeLevel", 0), 20);
    EXPECT_EQ(ai.countTotalLast10LevelsWinRate, 0.6f);
    EXPECT_EQ(ai.countTotalCurrent10LevelsWin, 0);
    EXPECT_EQ(ai.countTotalCurrent10LevelsFail, 0);

    // Finishing level 20 again (or an earlier tenth level) closes nothing.
    win(20, 10, 0);
    win(10, 10, 0);
    EXPECT_EQ(store.GetFloat("countTotalLast10LevelsWinRate2", -2), 0.6f);
    EXPECT_EQ(ai.countTotalCurrent10LevelsWin, 2);

    for (int level : {20, 25, 29}) {
        ai.checkBalancingLevel(level, 30, 0);
        EXPECT_EQ(ai.countTotalLast10LevelsWinRate, 0.6f) << level;
    }
    ai.checkBalancingLevel(30, 30, 0);
    EXPECT_EQ(ai.countTotalLast10LevelsWinRate, -2.0f) << "block 3 is not closed yet";
    EXPECT_EQ(ai.countTotalPlay, 8);
    EXPECT_EQ(ai.countTotalWin, 6);
    EXPECT_EQ(ai.countTotalFail, 2);
    EXPECT_EQ(ai.countLastLevelPlayingWin, 6);
    EXPECT_EQ(ai.countLastLevelPlayingFail, 2);
    EXPECT_EQ(ai.countLevelPlayingWin, 0);
}

TEST_F(Balancer, EndingsNotReportedAsTheLastLevelCountApart) {
    ai.setParamLevelFinished(1, true, false, 10, 0, 10, 0);
    ai.setParamLevelFinished(1, false, false, 10, 5, 10, 0);
    EXPECT_EQ(ai.countLevelPlayingWin, 1);
    EXPECT_EQ(ai.countLevelPlayingFail, 1);
    EXPECT_EQ(ai.countLastLevelPlayingWin + ai.countLastLevelPlayingFail, 0);
}

TEST_F(Balancer, TheBudgetNeverFallsBelowAThirdNorBelowOneBall) {
    struct Case {
        int balls, budget;
    };
    // Every ball left over: (1 - l) = 0, so only the floor is left.
    win(3, 10, 10);
    for (const Case c : {Case{30, 10}, Case{31, 10}, Case{5, 1}, Case{3, 1}, Case{2, 1}, Case{1, 1}, Case{0, 0}})
        EXPECT_EQ(ai.checkBalancingLevel(4, c.balls, 0), c.budget) << c.balls << " balls in the document";
    // More balls left than the budget (plus-three bubbles): a negative share, still floored.
    win(4, 10, 40);
    EXPECT_EQ(ai.checkBalancingLevel(5, 2, 0), 1);
    EXPECT_EQ(ai.checkBalancingLevel(5, 9, 0), 3);
}

TEST_F(Balancer, TheStatisticsSurviveARestart) {
    win(3, 20, 8, 60);
    lose(4, 70, 30, 25);
    lose(5, 70, 40, 25);
    store.SetFloat(AILevelManager::WinRateKey(2), 0.5f);
    const int before = ai.checkBalancingLevel(25, 30, 0);
    EXPECT_NE(before, 30) << "the losses moved the budget";

    SettingsStore reopened(path);  // nothing flushed by hand: every ending is saved at once
    AILevelManager again(reopened);
    Global::Level = 24;
    again.getParamLevelInit();
    EXPECT_EQ(again.countTotalPlay, 3);
    EXPECT_EQ(again.countLastLevelWinFail, -2);
    EXPECT_EQ(again.countTotalShootBallAllLevel, 70);
    EXPECT_EQ(again.countTotalShootBallAllLevelUnused, 8);
    EXPECT_EQ(again.countTotalHangBallAllLevel, 200);
    EXPECT_EQ(again.countTotalHangBallAllLevelUnused, 70);
    EXPECT_EQ(again.countHangBallLastLevelUnused, 40);
    EXPECT_EQ(again.countTotalLast10LevelsWinRate, -2.0f) << "the block rate set by hand was not saved";
    reopened.SetFloat(AILevelManager::WinRateKey(2), 0.5f);
    again.getParamLevelInit();
    EXPECT_EQ(again.countTotalLast10LevelsWinRate, 0.5f) << "the rate of Global::Level's block";
    EXPECT_EQ(again.checkBalancingLevel(25, 30, 0), before);
}

TEST_F(Balancer, ADamagedSettingsFileGivesFreshStatistics) {
    win(3, 20, 8);
    TempFolder::write(path, std::string("\x01\xff garbage\ni countTotalPlay", 26));
    SettingsStore damaged(path);
    AILevelManager again(damaged);
    again.getParamLevelInit();
    EXPECT_EQ(again.countTotalPlay, 0);
    EXPECT_EQ(again.countTotalShootBallAllLevel, 0);
    EXPECT_EQ(again.checkBalancingLevel(4, 30, 0), 30) << "a fresh start";
    again.setParamLevelFinished(4, true, true, 10, 0, 30, 0);
    SettingsStore rewritten(path);
    EXPECT_EQ(rewritten.GetInt("countTotalPlay", -1), 1) << "the next ending writes a sound file";
}

TEST_F(Balancer, AbsurdStoredValuesGiveABudgetInRange) {
    // A rate so small that k overflows, with every ball left over: inf * 0.
    TempFolder::write(path, std::string(SettingsStore::Header) +
                                "\nf countTotalLast10LevelsWinRate1 1e-45\ni isLastLevelWin 1\n"
                                "i countTotalShootBallAllLevel 10\ni countTotalShootBallAllLevelUnused 10\n"
                                "i countShootBallLastLevel 10\ni countShootBallLastLevelUnused 10\n"
                                "f countTotalLast10LevelsWinRate2 1e-30\ni countTotalPlay 2147483647\n");
    SettingsStore odd(path);
    AILevelManager again(odd);
    again.getParamLevelInit();
    EXPECT_EQ(again.checkBalancingLevel(15, 30, 0), 30);
    // A tiny rate with balls to spare: an enormous k, capped.
    again.countShootBallLastLevelUnused = 0;
    again.countTotalShootBallAllLevelUnused = 0;
    again.isLastLevelWin = 0;
    again.countHangBallLastLevel = again.countTotalHangBallAllLevel = 10;
    again.countHangBallLastLevelUnused = again.countTotalHangBallAllLevelUnused = 10;
    EXPECT_EQ(again.checkBalancingLevel(25, 30, 0), AILevelManager::kMaxBudget);
    again.setParamLevelFinished(25, true, true, 10, 0, 30, 0);
    EXPECT_EQ(again.countTotalPlay, 2147483647) << "a counter at its end stays there";
}

// ---------------------------------------------------------------- the level flow

class BalancedFlow : public GameControllerTest {
protected:
    void SetUp() override {
        GameControllerTest::SetUp();
        ai = std::make_unique<AILevelManager>(*store);
        GameController::balancer = ai.get();
        Global::isUsingAIBalance = true;
    }
    void TearDown() override {
        GameController::balancer = nullptr;
        Global::isUsingAIBalance = true;
        GameControllerTest::TearDown();
        ai.reset();
    }
    std::unique_ptr<AILevelManager> ai;
};

// Reds and blues that never make a group of three with one more ball.
XMLLevel Checker(int balls) { return LevelFromRows({"rbrbrbrbrbr"}, balls, {1000, 2000, 3000}); }

TEST_F(BalancedFlow, TheLevelIsBuiltWithTheBalancedBudgetAndItsLossIsRecorded) {
    // Three losses with 20 of 50 bubbles left: a level of 1 ball gets (1 + 0.8) = 1 ball,
    // a level of 10 balls gets 18.
    for (int i = 0; i < 3; ++i) ai->setParamLevelFinished(2, false, true, 50, 20, 10, 0);
    setLevel(2, Checker(10));
    data->Player.CurrentLevel = 2;
    open(2);
    EXPECT_EQ(flow->game->TotalBallCount, 18);
    EXPECT_EQ(flow->game->CurrentBallCount, 18);
    EXPECT_EQ(flow->CurrentOutcome().budget, 18);
    GameObject::destroyScene();
    step();

    setLevel(3, Checker(1));
    data->Player.CurrentLevel = 3;
    open(3);
    EXPECT_EQ(flow->game->TotalBallCount, 1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
    EXPECT_EQ(ai->countTotalFail, 4) << "the loss is recorded when the offer is made";
    EXPECT_EQ(ai->countLastLevelWinFail, -4);
    EXPECT_EQ(ai->countShootBallLastLevel, 1);
    EXPECT_EQ(ai->countShootBallLastLevelUnused, 0);
    EXPECT_EQ(ai->countHangBallLastLevel, 11);
    EXPECT_EQ(ai->countHangBallLastLevelUnused, 12) << "the shot hung on the field";
    EXPECT_EQ(SettingsStore(store->FilePath()).GetInt("countTotalFail", 0), 4) << "saved at once";
}

TEST_F(BalancedFlow, ASaveMeAndThenAWinRecordTwoEndings) {
    setLevel(1, LevelFromRows({"rr"}, 1, {100, 200, 300}));
    data->Player.CurrentLevel = 1;
    open(1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
    press(flow->gameUI->saveMePopup, flow->gameUI->saveMePopup->btnTake);
    ASSERT_TRUE(runUntil([&] { return flow->IsPlaying(); }, 5));
    for (int i = 0; i < 5 && flow->game->State == GameState::Playing; ++i) {
        shootBest();
        runUntil([&] { return readyToShoot() || flow->game->State != GameState::Playing; }, 15);
    }
    ASSERT_TRUE(runUntil([&] { return flow->game->State == GameState::Win; }, 20));
    EXPECT_EQ(ai->countTotalPlay, 2);
    EXPECT_EQ(ai->countTotalFail, 1);
    EXPECT_EQ(ai->countTotalWin, 1);
    EXPECT_EQ(ai->isLastLevelWin, 1);
    EXPECT_EQ(ai->countLastLevelWinFail, 0) << "-1 after the loss, +1 after the win";
    EXPECT_EQ(ai->countHangBallLastLevelUnused, 0);
    EXPECT_GT(ai->countShootBallLastLevelUnused, 0);
}

TEST_F(BalancedFlow, SwitchedOffTheDocumentsBudgetStandsAndNothingIsRecorded) {
    for (int i = 0; i < 4; ++i) ai->setParamLevelFinished(2, false, true, 50, 40, 10, 0);
    Global::isUsingAIBalance = false;
    setLevel(3, Checker(1));
    data->Player.CurrentLevel = 3;
    open(3);
    EXPECT_EQ(flow->game->TotalBallCount, 1);
    shootAt(90);
    ASSERT_TRUE(runUntil([&] { return flow->IsSaveMeOffered(); }, 15));
    EXPECT_EQ(ai->countTotalPlay, 4);
}

}  // namespace
}  // namespace hp::test
