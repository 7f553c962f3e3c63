#pragma once
// What an editor checks before it writes a document: the grid size within the
// editors' bounds (rows 1 to 200, columns 2 to 20), at least one ball, three
// star scores with 0 < first <= second <= third, and every tile a cell of the
// game's grid holding a kind the field builds (the level validator's rules).
// A pattern is checked by the same rules, since its scores add up into levels.
#include <string>

#include "levels/XMLLevel.h"

namespace hp {

class EditorChecks {
public:
    // The first problem in plain words, with a count of the others; empty when the record can be written.
    static std::string ForSaving(const XMLLevel& level);
    // The problems of a pattern read for stacking (grid and tiles only: a
    // pattern without scores adds none); empty when it can be stacked.
    static std::string ForStacking(const XMLLevel& pattern);
};

}  // namespace hp
