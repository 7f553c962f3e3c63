/*
 * Turns numbered pattern files into stacked levels. LoadPattern reads and checks one file, the
 * stack helper repeats that for numbers supplied by a drawing function, and StackRandom and
 * StackWith5to8 differ just in how they draw. WriteHundred checks the whole pattern range, builds
 * the levels in memory and hands them to EditorFiles in one call. Problems travel back as text in
 * the error members, which callers test before using a result.
 */
#include "levels/editors/LevelGenerator.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "levels/LevelDocumentError.h"
#include "levels/editors/EditorChecks.h"
#include "levels/editors/EditorFiles.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace hp {

namespace {

// Draws `count` patterns with `pick` and stacks those that exist.
template <class Pick>
LevelGenerator::Stack stack(int count, Pick pick) {
    // Numbers are drawn independently, so a pattern can appear twice in a level and a missing
    // number twice in the list. An unusable pattern ends the drawing at once, with the parts added
    // so far still in the result.
    LevelGenerator::Stack out;
    for (int i = 0; i < count; ++i) {
        const int k = pick();
        LevelGenerator::Pattern p = LevelGenerator::LoadPattern(k);
        if (!p.error.empty()) {
            out.error = p.error;
            return out;
        }
        if (!p.level) {
            out.missing.push_back(k);
            continue;
        }
        out.stack.Add(k, *p.level);
    }
    return out;
}

}  // namespace

// Has three outcomes: a level, an error, or neither when the number is valid but has no file.
// Callers test error first and then level, since neither being set means the pattern is skipped.
LevelGenerator::Pattern LevelGenerator::LoadPattern(int number) {
    Pattern out;
    const std::optional<std::filesystem::path> path = EditorFiles::PatternFile(number);
    if (!path) {
        out.error = "Pattern " + std::to_string(number) + " is not a pattern number";
        return out;
    }
    Log::info("path xml pattern " + path->string());
    try {
        out.level = XMLLevel::Load(*path);
    } catch (const std::exception& e) {
        out.error = "Pattern " + std::to_string(number) + " cannot be read: " + e.what();
        return out;
    }
    if (out.level) {
        // A file that parses can still break the stacking rules. The level is then dropped, so
        // that an error and a level are not returned together.
        const std::string problem = EditorChecks::ForStacking(*out.level);
        if (!problem.empty()) {
            out.error = "Pattern " + std::to_string(number) + " is broken: " + problem;
            out.level.reset();
        }
    }
    return out;
}

LevelGenerator::Stack LevelGenerator::StackRandom(int count, int numPattern) {
    if (numPattern < 1) {
        Stack none;
        none.error = "There are no pattern files in " + (EditorFiles::Root() / "Patterns").string();
        return none;
    }
    // The upper bound of range is exclusive: with 12 patterns the call is range(1, 13), which
    // gives 1 to 12.
    return stack(count, [numPattern] { return Random::range(1, numPattern + 1); });
}

LevelGenerator::Stack LevelGenerator::StackWith5to8() {
    const int m = Random::range(5, 9);
    // The draw of 1 to 20 is shifted by 20: 1 becomes pattern 21 and 20 becomes pattern 40. The
    // count above comes from range(5, 9), so it is 5 to 8.
    return stack(m, [] { return Random::range(1, kBatchPatterns + 1) + kBatchFirstPattern - 1; });
}

LevelGenerator::Batch LevelGenerator::WriteHundred() {
    Batch out;
    // Every pattern the batch can draw is checked before anything is built.
    int found = 0;
    for (int k = kBatchFirstPattern; k < kBatchFirstPattern + kBatchPatterns; ++k) {
        Pattern p = LoadPattern(k);
        if (!p.error.empty()) {
            out.error = p.error + ". Nothing was written.";
            return out;
        }
        if (p.level) ++found;
    }
    // Gaps in the range are accepted as long as one pattern exists; with none, there would be
    // nothing to stack.
    if (found == 0) {
        out.error = "There are no patterns " + std::to_string(kBatchFirstPattern) + " to " +
                    std::to_string(kBatchFirstPattern + kBatchPatterns - 1) + " in " +
                    (EditorFiles::Root() / "Patterns").string() + ". Nothing was written.";
        return out;
    }
    std::vector<std::pair<std::filesystem::path, XMLLevel>> documents;
    for (int level = kFirstGenerated; level <= kLastGenerated; ++level) {
        Stack s = StackWith5to8();
        if (!s.error.empty()) {
            out.error = s.error + ". Nothing was written.";
            return out;
        }
        const XMLLevel record = s.stack.ToLevel();
        const std::string problem = EditorChecks::ForSaving(record);
        if (!problem.empty()) {
            out.error = "Level " + std::to_string(level) + " would not be playable: " + problem +
                        ". Nothing was written.";
            return out;
        }
        // Relies on LevelFile giving a path for the numbers 201 to 300. The finished record is
        // held here until all hundred have passed their check.
        documents.emplace_back(*EditorFiles::LevelFile(level), record);
    }
    const std::string why = EditorFiles::WriteAll(documents);
    if (!why.empty()) {
        out.error = "Saving failed: " + why;
        return out;
    }
    out.written = static_cast<int>(documents.size());
    return out;
}

}  // namespace hp
