#pragma once
// Checks a level record for what would break the board later or keep a level
// from ending: a grid size the board cannot hold, a ball budget outside 1 to
// 999, star thresholds missing, not above 0 or not rising, no tiles at all, tiles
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
    static constexpr int kMinBalls = 1;     // a level with no ball could never end
    static constexpr int kMaxBalls = 999;

    // One clear sentence per problem, in the order found; empty for a sound level.
    static std::vector<std::string> Validate(const XMLLevel& level);
    // The same for a field alone (a pattern the generator stacks): the grid and its tiles, without the ball
    // budget, the star thresholds or the need for a tile.
    static std::vector<std::string> ValidateField(const XMLLevel& level);

private:
    static std::vector<std::string> check(const XMLLevel& level, bool playable);
};

}  // namespace hp
