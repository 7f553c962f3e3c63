#pragma once
// Builds levels from the pattern files of the content folder (see
// EditorFiles): a level of N patterns drawn at random from 1 to a count, or a
// level of 5 to 8 patterns drawn from 21 to 40 with their ball budgets added,
// and the hundred generated level documents 201 to 300.
//
// A missing pattern is skipped (the level stacks one fewer); a pattern that
// cannot be read or breaks the grid's rules is an error named in the result.
// The hundred levels are all built and checked in memory first; only when
// every pattern and every level is sound are they written, all or none.
#include <string>
#include <vector>

#include "levels/editors/PatternStack.h"

namespace hp {

class LevelGenerator {
public:
    static constexpr int kFirstGenerated = 201;
    static constexpr int kLastGenerated = 300;
    static constexpr int kBatchFirstPattern = 21;  // the hundred levels draw from patterns 21 to 40
    static constexpr int kBatchPatterns = 20;

    struct Pattern {
        std::optional<XMLLevel> level;  // nothing when there is no such file
        std::string error;              // set when the file cannot be used
    };
    // Reads and checks pattern `number`.
    static Pattern LoadPattern(int number);

    struct Stack {
        PatternStack stack;
        std::vector<int> missing;  // pattern numbers drawn that have no file
        std::string error;         // a drawn pattern that cannot be used
    };
    // `count` patterns drawn uniformly from 1 to `numPattern`.
    static Stack StackRandom(int count, int numPattern);
    // 5 to 8 patterns drawn uniformly from 21 to 40, ball budgets added.
    static Stack StackWith5to8();

    struct Batch {
        int written = 0;
        std::string error;  // set when nothing was written
    };
    // Checks patterns 21 to 40, builds levels 201 to 300 and writes them.
    static Batch WriteHundred();
};

}  // namespace hp
