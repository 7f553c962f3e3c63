/*
 * Collects every problem it finds in a level record as readable text instead of stopping at the
 * first. Both public methods run the same check, and the playable flag adds the rules for balls,
 * star thresholds and a field that is not empty. Level-wide values are tested first, then each
 * tile for its kind, its place and a cell already taken. An empty result means the record passed.
 */
#include "levels/LevelValidator.h"

#include <unordered_map>

#include "common/BubbleTypes.h"

namespace hp {

namespace {

bool isFieldKind(int id) {
    // The kinds the field builds: 0 to 11, Color, ColorIce and Warp.
    return (id >= 0 && id <= static_cast<int>(BubbleType::Fire)) || id == static_cast<int>(BubbleType::Color) ||
           id == static_cast<int>(BubbleType::ColorIce) || id == static_cast<int>(BubbleType::Warp);
}

// Tiles are counted from 1 in messages, while row and column appear as stored, with X as the row
// and Y as the column.
std::string tileName(size_t index, const XMLTile& t) {
    return "tile " + std::to_string(index + 1) + " (row " + std::to_string(t.X) + ", column " + std::to_string(t.Y) +
           ")";
}

}  // namespace

std::vector<std::string> LevelValidator::Validate(const XMLLevel& level) { return check(level, true); }

std::vector<std::string> LevelValidator::ValidateField(const XMLLevel& level) { return check(level, false); }

std::vector<std::string> LevelValidator::check(const XMLLevel& level, bool playable) {
    std::vector<std::string> problems;
    // Kept for the tile loop, which can judge the right edge of a row only when Columns is in
    // range.
    const bool columnsOk = level.Columns >= 1 && level.Columns <= kMaxColumns;
    if (!columnsOk) {
        problems.push_back("Columns is " + std::to_string(level.Columns) + "; a level has 1 to " +
                           std::to_string(kMaxColumns) + " columns");
    }
    if (level.Rows < 1 || level.Rows > kRowLimit) {
        problems.push_back("Rows is " + std::to_string(level.Rows) + "; a level has 1 to " +
                           std::to_string(kRowLimit) + " rows");
    }
    if (playable && (level.TotalBalls < kMinBalls || level.TotalBalls > kMaxBalls)) {
        problems.push_back("TotalBalls is " + std::to_string(level.TotalBalls) + "; a level has " +
                           std::to_string(kMinBalls) + " to " + std::to_string(kMaxBalls) + " balls");
    }
    if (!playable) {
        // A field alone (a pattern) needs neither a budget nor thresholds nor tiles.
    } else if (!level.RatingScores) {
        problems.push_back("RatingScores is missing; a level needs three star thresholds");
    } else if (level.RatingScores->size() != 3) {
        // The size has to be settled before the last branch reads r[0] to r[2].
        problems.push_back("RatingScores holds " + std::to_string(level.RatingScores->size()) +
                           " thresholds; a level needs three");
    } else {
        const std::vector<int>& r = *level.RatingScores;
        if (r[0] <= 0 || r[1] <= 0 || r[2] <= 0) {
            problems.push_back("RatingScores are " + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
                               std::to_string(r[2]) + "; every star threshold must be above 0");
        } else if (r[0] > r[1] || r[1] > r[2]) {
            // Reached only when all three are positive. For example 100, 300, 200 is reported
            // because the second is above the third.
            problems.push_back("RatingScores are " + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
                               std::to_string(r[2]) + "; the thresholds for one, two and three stars must rise");
        }
    }
    if (playable && level.Tiles.empty()) {
        problems.push_back("Tiles is empty; a level needs at least one bubble on its field");
    }

    // Maps each taken cell to the index of the first tile placed there.
    std::unordered_map<long long, size_t> cells;
    for (size_t i = 0; i < level.Tiles.size(); ++i) {
        const XMLTile& t = level.Tiles[i];
        // The tests run from broad to narrow, so a tile gets at most one message about its kind or
        // colour. The name lookup in the second branch is reached only for a number that is a
        // bubble kind, and the colour counts only for Color and ColorIce.
        if (!IsBubbleTypeValue(t.ID)) {
            problems.push_back(tileName(i, t) + ": kind " + std::to_string(t.ID) + " is no bubble kind");
        } else if (!isFieldKind(t.ID)) {
            problems.push_back(tileName(i, t) + ": kind " + std::to_string(t.ID) + " (" +
                               std::string(BubbleTypeName(static_cast<BubbleType>(t.ID))) +
                               ") is not a bubble of the field");
        } else if ((t.ID == static_cast<int>(BubbleType::Color) || t.ID == static_cast<int>(BubbleType::ColorIce)) &&
                   (t.Color < static_cast<int>(BubbleColor::Red) || t.Color > static_cast<int>(BubbleColor::Purple))) {
            problems.push_back(tileName(i, t) + ": colour " + std::to_string(t.Color) +
                               " is not one of the colours 1 to 7");
        }
        // The row's width only once Columns is known to be sane (no overflow for any number in the file).
        const int width = columnsOk ? ((t.X & 1) ? level.Columns - 1 : level.Columns) : 0;
        // Odd rows are one cell shorter: with 8 columns, row 0 takes columns 0 to 7 and row 1
        // takes 0 to 6. When Columns is out of range the right edge is not tested, so one bad
        // number does not put every tile outside the grid.
        if (t.X < 0 || t.X >= kRowLimit || t.Y < 0 || (columnsOk && t.Y >= width)) {
            problems.push_back(tileName(i, t) + " is outside the grid");
            // A tile outside the grid claims no cell, so it cannot also be reported as a
            // duplicate.
            continue;
        }
        // Packs row and column into one number, so row 2, column 5 becomes 2000005. The
        // multiplication is done in long long to keep it clear of int overflow.
        const long long key = static_cast<long long>(t.X) * 1000000LL + t.Y;
        auto [it, inserted] = cells.emplace(key, i);
        if (!inserted) {
            // A failed emplace leaves the first owner in place. If tiles 1, 4 and 9 share a cell,
            // both 4 and 9 are reported against tile 1.
            problems.push_back(tileName(i, t) + " takes the cell of tile " + std::to_string(it->second + 1));
        }
    }
    // The order matters to LevelLoader::Check, which quotes only the first problem and counts the
    // rest, so level-wide problems are shown ahead of tile problems.
    return problems;
}

}  // namespace hp
