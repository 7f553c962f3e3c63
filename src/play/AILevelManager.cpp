/*
 * Turns the player's stored results into the ball budget of the next level. One table ties each
 * integer statistic to its store key, so loading and saving are loops over it. A finished level
 * updates the fields, closes a block of ten when due, and saves; the next budget is then computed
 * from those fields and from the block win rate, read afresh from the store. getParamLevelInit has
 * to run first: otherwise the fields hold their defaults, and the next save writes those over the
 * stored values.
 */
#include "play/AILevelManager.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "common/Global.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace hp {

namespace {

// The integer statistics with the keys they are stored under.
struct Statistic {
    const char* key;
    // A pointer to member: the table names the field, and the loops apply it to their own object.
    int AILevelManager::*field;
};

constexpr Statistic kStatistics[] = {
    {"countTotalPlay", &AILevelManager::countTotalPlay},
    {"countTotalWin", &AILevelManager::countTotalWin},
    {"countTotalFail", &AILevelManager::countTotalFail},
    {"countLevelPlayingWin", &AILevelManager::countLevelPlayingWin},
    {"countLevelPlayingFail", &AILevelManager::countLevelPlayingFail},
    {"countLastLevelPlayingWin", &AILevelManager::countLastLevelPlayingWin},
    {"countLastLevelPlayingFail", &AILevelManager::countLastLevelPlayingFail},
    {"countLastLevelWinFail", &AILevelManager::countLastLevelWinFail},
    {"isLastLevelWin", &AILevelManager::isLastLevelWin},
    {"countShootBallLastLevel", &AILevelManager::countShootBallLastLevel},
    {"countShootBallLastLevelUnused", &AILevelManager::countShootBallLastLevelUnused},
    {"countTotalShootBallAllLevel", &AILevelManager::countTotalShootBallAllLevel},
    {"countTotalShootBallAllLevelUnused", &AILevelManager::countTotalShootBallAllLevelUnused},
    {"countHangBallLastLevel", &AILevelManager::countHangBallLastLevel},
    {"countHangBallLastLevelUnused", &AILevelManager::countHangBallLastLevelUnused},
    {"countTotalHangBallAllLevel", &AILevelManager::countTotalHangBallAllLevel},
    {"countTotalHangBallAllLevelUnused", &AILevelManager::countTotalHangBallAllLevelUnused},
    {"countTotalCurrent10LevelsWin", &AILevelManager::countTotalCurrent10LevelsWin},
    {"countTotalCurrent10LevelsFail", &AILevelManager::countTotalCurrent10LevelsFail},
};
// An integer statistic without a row is neither loaded nor saved, so a new field needs its row and
// a new count here.
static_assert(sizeof kStatistics / sizeof kStatistics[0] == 19);

// The block rate when no rate has been stored for a block.
constexpr float kNoRate = -2;

// Running totals saturate instead of overflowing (a damaged store may hold anything).
int addSaturated(int total, int value) {
    // The sum of two ints always fits in 64 bits, so the bounds can be tested after adding:
    // INT_MAX plus 1 comes back as INT_MAX.
    const int64_t sum = int64_t(total) + int64_t(value);
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return int(sum);
}

// left / all, or `none` when nothing was counted.
float ratio(int left, int all, float none) { return all != 0 ? float(left) / float(all) : none; }

}  // namespace

AILevelManager& AILevelManager::Instance() {
    static AILevelManager manager(SettingsStore::Instance());
    return manager;
}

std::string AILevelManager::WinRateKey(int block) { return "countTotalLast10LevelsWinRate" + std::to_string(block); }

float AILevelManager::TargetWinRate(int level) {
    float t = float(3 * level + 200) / float(6 * level + 200);
    // The fraction sinks toward 0.5 as levels rise: level 77 gives 431/662, about 0.651, and level
    // 78 gives 434/668, about 0.6497, which is raised to 0.65.
    if (double(t) < 0.65) t = 0.65f;
    return t;
}

int AILevelManager::LossStreakMultiplier(int streak) {
    if (streak < -3) return 4;
    if (streak == -3) return 2;
    return 1;
}

void AILevelManager::getParamLevelInit() {
    for (const Statistic& s : kStatistics) this->*s.field = store_.GetInt(s.key, 0);
    // Global::Level must be set by now, as it picks the block.
    countTotalLast10LevelsWinRate = store_.GetFloat(WinRateKey(Global::Level / 10), kNoRate);
}

void AILevelManager::setParamLevelFinished(int level, bool isWin, bool isLastLevel, int totalHangBallInLevel,
                                           int totalHangBallInLevelUnused, int totalShootBallInLevel,
                                           int totalShootBallInLevelUnused) {
    if (isWin) {
        isLastLevelWin = 1;
        countTotalCurrent10LevelsWin = addSaturated(countTotalCurrent10LevelsWin, 1);
        // A win raises a losing streak by one step only, so -4 becomes -3 and the multiplier drops
        // from 4 to 2.
        countLastLevelWinFail = addSaturated(countLastLevelWinFail, 1);
        countTotalWin = addSaturated(countTotalWin, 1);
        if (isLastLevel)
            countLastLevelPlayingWin = addSaturated(countLastLevelPlayingWin, 1);
        else
            countLevelPlayingWin = addSaturated(countLevelPlayingWin, 1);
    } else {
        isLastLevelWin = 0;
        if (countLastLevelWinFail > 0) countLastLevelWinFail = 0;
        countLastLevelWinFail = addSaturated(countLastLevelWinFail, -1);
        countTotalCurrent10LevelsFail = addSaturated(countTotalCurrent10LevelsFail, 1);
        countTotalFail = addSaturated(countTotalFail, 1);
        if (isLastLevel)
            countLastLevelPlayingFail = addSaturated(countLastLevelPlayingFail, 1);
        else
            countLevelPlayingFail = addSaturated(countLevelPlayingFail, 1);
    }

    // The first finish of a tenth level closes its block of ten.
    if (level % 10 == 0 && store_.GetInt(kFirstTimeLevelKey, 0) < level) {
        // The level's own result is already counted above. Replays count too, so a block may hold
        // more than ten results: 9 wins and 3 losses give 0.75. Level 10 writes block 1, the one
        // levels 10 to 19 read.
        const int played = addSaturated(countTotalCurrent10LevelsWin, countTotalCurrent10LevelsFail);
        const float rate = ratio(countTotalCurrent10LevelsWin, played, kNoRate);
        countTotalLast10LevelsWinRate = rate;
        store_.SetFloat(WinRateKey(level / 10), rate);
        // A lost finish closes the block as well; playing the same level again then counts toward
        // the next block.
        store_.SetInt(kFirstTimeLevelKey, level);
        countTotalCurrent10LevelsWin = 0;
        countTotalCurrent10LevelsFail = 0;
    }

    countTotalPlay = addSaturated(countTotalPlay, 1);

    countHangBallLastLevel = totalHangBallInLevel;
    countTotalHangBallAllLevel = addSaturated(countTotalHangBallAllLevel, totalHangBallInLevel);
    countHangBallLastLevelUnused = totalHangBallInLevelUnused;
    countTotalHangBallAllLevelUnused = addSaturated(countTotalHangBallAllLevelUnused, totalHangBallInLevelUnused);
    countShootBallLastLevel = totalShootBallInLevel;
    countTotalShootBallAllLevel = addSaturated(countTotalShootBallAllLevel, totalShootBallInLevel);
    countShootBallLastLevelUnused = totalShootBallInLevelUnused;
    countTotalShootBallAllLevelUnused = addSaturated(countTotalShootBallAllLevelUnused, totalShootBallInLevelUnused);

    SaveStatistics();
}

void AILevelManager::SaveStatistics() {
    for (const Statistic& s : kStatistics) store_.SetInt(s.key, this->*s.field);
    // Written at once: a result must not wait for the way out to be kept.
    store_.Save();
}

int AILevelManager::checkBalancingLevel(int level, int totalShootBallInLevel, int /*totalHangBallInLevel*/) {
    const int L = level;
    const int N = totalShootBallInLevel;
    if (N <= 0) return N;  // a document without balls is not the balancer's to mend
    const float t = TargetWinRate(L);

    // With nothing counted yet, the shares of balls left are 1 and those of bubbles left 0. A new
    // player has no win recorded, so h stays 0 and the document's budget stands.
    const float c = ratio(countTotalShootBallAllLevelUnused, countTotalShootBallAllLevel, 1);
    const float d = ratio(countShootBallLastLevelUnused, countShootBallLastLevel, 1);
    const float e = ratio(countTotalHangBallAllLevelUnused, countTotalHangBallAllLevel, 0);
    const float f = ratio(countHangBallLastLevelUnused, countHangBallLastLevel, 0);

    const float r = store_.GetFloat(WinRateKey(L / 10), kNoRate);
    countTotalLast10LevelsWinRate = r;
    float k = 1;
    // Inside a band of 7% around the past rate nothing changes. At level 20 the target is 0.8125:
    // a rate of 0.5 gives k = 1.625, a rate of 0.85 leaves 1. A rate of 0 or kNoRate also leaves
    // 1, which keeps the division valid.
    if (r > 0 && (t < r - 0.07f * r || t > r + 0.07f * r)) k = t / r;

    // The overall share weighs L times as much as the last level's.
    const float l = (c * float(L) + d) / float(L + 1);
    const float h = (e * float(L) + f) / float(L + 1);
    const int m = LossStreakMultiplier(countLastLevelWinFail);

    if ((double(l) > 0.1 && isLastLevelWin == 1) || (double(h) > 0.1 && isLastLevelWin == 0)) {
        // With N = 30, k = 1, l = 0.25, h = 0.5 and a streak of -3 (m = 2), this is (0.75 + 1) *
        // 30 = 52.5, cut to 52.
        const float scaled = k * ((1 - l) + h * float(m)) * float(N);
        int budget;
        // NaN fails every comparison, so it has to be caught before the bounds; converting it, or
        // a float outside int's range, to int is undefined.
        if (std::isnan(scaled)) {
            Log::warn("balancer: the stored statistics give no budget; level " + std::to_string(L) + " keeps " +
                      std::to_string(N) + " balls");
            budget = N;
        } else if (scaled >= float(kMaxBudget)) {
            budget = kMaxBudget;
        } else if (scaled <= float(INT_MIN / 2)) {
            budget = INT_MIN / 2;
        } else {
            budget = int(scaled);  // toward zero
        }
        // Integer division: 20 balls give a floor of 6, but 2 balls give 0, hence the second test.
        if (budget < N / 3) budget = N / 3;
        if (budget < 1) budget = 1;
        return budget;
    }
    return N;
}

}  // namespace hp
