#pragma once
// Checks a level record for what would break the board later: a grid size the
// board cannot hold, a negative ball budget, missing star thresholds, tiles
// outside the grid, tiles of kinds the field has no bubble for, colour tiles
// without a colour, and two tiles in one cell. The record types do no checking
// of their own; the level screen shows these problems instead of starting.
#include <string>
#include <vector>

#include "levels/XMLLevel.h"

namespace hp {

class LevelValidator {
public:
    static constexpr int kRowLimit = 200;   // rows the board can address
    static constexpr int kMaxColumns = 64;  // widest row the board accepts

    // One clear sentence per problem, in the order found; empty for a sound level.
    static std::vector<std::string> Validate(const XMLLevel& level);
};

}  // namespace hp
