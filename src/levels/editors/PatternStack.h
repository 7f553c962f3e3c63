#pragma once
// A level being built by stacking patterns one below the other: each pattern's
// tiles move down by the rows already stacked, its star thresholds and ball
// budget add to the level's, and the level takes the columns of the last
// pattern. A pattern without tiles is skipped, and so is one that would push
// the level past the board's 200 rows. Because rows simply add up, a pattern
// with an odd number of rows puts every later pattern on rows of the other
// parity (shifted rows become full rows and back).
#include <array>
#include <vector>

#include "levels/XMLLevel.h"

namespace hp {

class PatternStack {
public:
    // One stacked pattern: its number, the row its first row lands on, its rows.
    struct Part {
        int pattern = 0;
        int offset = 0;
        int rows = 0;
    };

    int rows = 0;
    int columns = 0;
    int totalBalls = 0;
    std::array<int, 3> ratingScores{0, 0, 0};
    std::vector<XMLTile> tiles;
    std::vector<Part> parts;

    // Stacks pattern `number` below the others; false (and nothing changes)
    // when it has no tiles or would not fit under the row limit.
    bool Add(int number, const XMLLevel& pattern);

    // The level record of the stack: its rows, columns, balls, thresholds and tiles.
    XMLLevel ToLevel() const;
};

}  // namespace hp
