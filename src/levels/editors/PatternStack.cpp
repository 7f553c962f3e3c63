/*
 * Accumulates patterns into one running level, with `rows` serving as both the height so far and
 * the offset of the next pattern.
 */
#include "levels/editors/PatternStack.h"

#include "levels/editors/EditorLayout.h"

namespace hp {

bool PatternStack::Add(int number, const XMLLevel& pattern) {
    if (pattern.Tiles.empty()) return false;
    // Both checks come before any change, so a refused pattern leaves the stack as it was.
    if (pattern.Rows < 0 || rows + pattern.Rows > EditorLayout::maxRows) return false;
    columns = pattern.Columns;
    if (pattern.RatingScores) {
        for (size_t i = 0; i < ratingScores.size() && i < pattern.RatingScores->size(); ++i)
            ratingScores[i] += (*pattern.RatingScores)[i];
    }
    totalBalls += pattern.TotalBalls;
    for (XMLTile t : pattern.Tiles) {
        // X is the row: after a 6-row pattern, a tile on row 2 lands on row 8.
        t.X += rows;
        tiles.push_back(t);
    }
    parts.push_back({number, rows, pattern.Rows});
    rows += pattern.Rows;
    return true;
}

XMLLevel PatternStack::ToLevel() const {
    XMLLevel level;
    level.Rows = rows;
    level.Columns = columns;
    level.TotalBalls = totalBalls;
    level.RatingScores = std::vector<int>(ratingScores.begin(), ratingScores.end());
    for (const XMLTile& t : tiles)
        if (t.ID >= 0) level.Tiles.push_back(t);
    return level;
}

}  // namespace hp
