#pragma once
// The difficulty balancer as the level flow sees it: before a level is built
// it may change the level's ball budget, and at every ending it is told how
// the level went. Without a balancer the budget is the document's own.
namespace hp {

class ILevelBalancer {
public:
    virtual ~ILevelBalancer() = default;
    // The ball budget to play level `level` with, given the document's budget.
    virtual int checkBalancingLevel(int level, int totalShootBallInLevel, int totalHangBallInLevel) = 0;
    // A level ended (a loss followed by a save-me and a win reports twice).
    virtual void setParamLevelFinished(int level, bool isWin, bool isLastLevel, int totalHangBallInLevel,
                                       int totalHangBallInLevelUnused, int totalShootBallInLevel,
                                       int totalShootBallInLevelUnused) = 0;
};

}  // namespace hp
