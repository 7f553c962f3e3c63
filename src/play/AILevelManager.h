#pragma once
// AILevelManager is the difficulty balancer. Before a level is built it
// adjusts the level's ball budget from what happened in the player's earlier
// levels: the share of balls left over (a player with many balls to spare
// gets fewer), the share of bubbles left on the field after a loss (a player
// who keeps losing gets more, doubled after three losses in a row and
// quadrupled after four or more), and the win rate of the last block of ten
// levels against a target rate that falls from about 0.985 at level 1 to
// 0.65 from level 78 on. Every statistic is kept in the settings store under
// its field's name, so it lasts from one run of the game to the next.
//
// All ratios are single-precision floats, as the stored win rates are. A
// budget never falls below a third of the document's budget, nor below one
// ball (a level without balls could never end).
#include <string>

#include "play/ILevelBalancer.h"

namespace hp {

class SettingsStore;

class AILevelManager : public ILevelBalancer {
public:
    // A balancer whose statistics are kept in `store`.
    explicit AILevelManager(SettingsStore& store) : store_(store) {}

    // The process-wide balancer on the process-wide settings store.
    static AILevelManager& Instance();

    // Reads every statistic from the store (0 when absent) and the win rate of
    // the block of Global::Level (-2 when absent). Called at program start.
    void getParamLevelInit();
    // Records a finished level and writes every statistic to the store.
    void setParamLevelFinished(int level, bool isWin, bool isLastLevel, int totalHangBallInLevel,
                               int totalHangBallInLevelUnused, int totalShootBallInLevel,
                               int totalShootBallInLevelUnused) override;
    // The ball budget to play `level` with, given the document's budget
    // (`totalHangBallInLevel` has no effect).
    int checkBalancingLevel(int level, int totalShootBallInLevel, int totalHangBallInLevel) override;

    // The win rate aimed at for `level`: (3L + 200) / (6L + 200), at least 0.65.
    static float TargetWinRate(int level);
    // How much a loss streak weighs the bubbles left: 4 below -3, 2 at -3, else 1.
    static int LossStreakMultiplier(int countLastLevelWinFail);
    // The settings-store key of the win rate of block `block` (level / 10).
    static std::string WinRateKey(int block);

    // Budgets are capped here so that a damaged store cannot overflow them.
    static constexpr int kMaxBudget = 100000;

    // ---- the statistics (each stored under its own name) ----
    int countTotalPlay = 0;
    int countTotalWin = 0;
    int countTotalFail = 0;
    int countLevelPlayingWin = 0;
    int countLevelPlayingFail = 0;
    int countLastLevelPlayingWin = 0;
    int countLastLevelPlayingFail = 0;
    // +1 per win; a loss first resets a positive streak to 0, then subtracts 1.
    int countLastLevelWinFail = 0;
    int isLastLevelWin = 0;
    int countShootBallLastLevel = 0;
    int countShootBallLastLevelUnused = 0;
    int countTotalShootBallAllLevel = 0;
    int countTotalShootBallAllLevelUnused = 0;
    int countHangBallLastLevel = 0;
    int countHangBallLastLevelUnused = 0;
    int countTotalHangBallAllLevel = 0;
    int countTotalHangBallAllLevelUnused = 0;
    int countTotalCurrent10LevelsWin = 0;
    int countTotalCurrent10LevelsFail = 0;
    // The block win rate last read or computed.
    float countTotalLast10LevelsWinRate = 1;

    // The key of the highest level that has closed a block.
    static constexpr const char* kFirstTimeLevelKey = "isFirstTimeLevel";

private:
    void SaveStatistics();

    SettingsStore& store_;
};

}  // namespace hp
