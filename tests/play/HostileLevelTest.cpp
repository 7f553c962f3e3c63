// Level documents a hostile or careless author could write: every accepted
// level must end, and every refused one says why.
#include "FlowFixture.h"

#include "ui/VictoryPopup.h"

namespace hp::test {
namespace {

struct TallCase {
    int row;
    float angle;
};

class TallField : public GameControllerTest, public ::testing::WithParamInterface<TallCase> {};

// A lone bubble far down a field of 200 rows: the shot must settle and the
// turn end within a bounded number of frames, hit or miss. A miss climbs far
// above the screen to the ceiling, past where the walls used to end.
TEST_P(TallField, ALoneBubbleFarDownLetsTheTurnResolve) {
    const TallCase& c = GetParam();
    XMLLevel lv = LevelFromRows({}, 5, {100, 200, 300}, 200);
    lv.Tiles.push_back({13, 1, c.row, 5});
    setLevel(1, lv);
    open(1, false);
    // The camera's opening flight down a tall field takes a while.
    ASSERT_TRUE(runUntil([&] { return readyToShoot(); }, 90)) << "the level never became playable";
    shootAt(c.angle);
    // A climb to the ceiling from row 199 takes some 10 s: a minute is plenty.
    const bool settled = runUntil([&] { return readyToShoot() || !flow->IsLevelPlaying(); }, 60);
    EXPECT_TRUE(settled) << "the first shot never settled; cannon wait " << flow->cannon->timeCounter
                         << ", ball in flight " << flow->cannon->HasBallInFlight();
}

INSTANTIATE_TEST_SUITE_P(Rows, TallField,
                         ::testing::Values(TallCase{40, 90}, TallCase{40, 60}, TallCase{120, 90}, TallCase{120, 120},
                                           TallCase{199, 90}, TallCase{199, 75}),
                         [](const auto& info) {
                             return "row" + std::to_string(info.param.row) + "_angle" +
                                    std::to_string(int(info.param.angle));
                         });

// The balls left at a win become points in a show of flying balls: with the
// largest budget a level may have, the show still ends in a few seconds and
// every ball left is counted.
TEST_F(GameControllerTest, TheBonusShowOfManyBallsLeftIsShort) {
    setLevel(1, LevelFromRows({"rr"}, 999));
    open(1);
    shootBest();
    ASSERT_TRUE(runUntil([&] { return flow->game->State == GameState::Win; }, 15));
    const int ballsLeft = flow->numBallRemain;
    const int scoreAtWin = flow->game->Score;
    EXPECT_GT(ballsLeft, 990);
    EXPECT_TRUE(runUntil([&] { return flow->gameUI->victoryPopup->isVisible(); }, 8))
        << "the bonus show outlasted 8 s";
    EXPECT_EQ(flow->game->CurrentBallCount, 0) << "every ball left was counted";
    EXPECT_EQ(flow->game->Score, scoreAtWin + ballsLeft * 250);
    EXPECT_EQ(flow->game->Score, flow->gameScore);
}

}  // namespace
}  // namespace hp::test
