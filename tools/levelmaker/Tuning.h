#pragma once
// Ball budgets and three-star scores measured from the bot's play (see
// tools/levelmaker/tune.py); they replace the recipe's own values. Made by
// tune.py: do not edit by hand.
#include <vector>

struct Tuning {
    int number, balls, threeStars;
};

inline const std::vector<Tuning>& levelTuning() {
    static const std::vector<Tuning> table = {};
    return table;
}

inline const std::vector<Tuning>& patternTuning() {
    static const std::vector<Tuning> table = {};
    return table;
}
