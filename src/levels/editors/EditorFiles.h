#pragma once
// Where the editors read and write: the content folder (the game's content/
// unless --content-dir names another), with level documents in
// Levels/Level<N>.xml and patterns in Patterns/Pattern<N>.xml. The game reads
// its levels from the same folder, so a saved level is what the game plays.
//
// File names are built only from numbers (a level 1 to 300, a pattern 1 to
// 999); nothing a designer types becomes part of a path. Writing goes to a
// temporary file that is renamed over the document, so a failed save leaves
// the old document as it was; WriteAll writes a whole set that way: every
// temporary file first, the renames only once all are written.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "levels/XMLLevel.h"

namespace hp {

class EditorFiles {
public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // <root>/Levels/Level<n>.xml; nothing for a number outside 1 to 300.
    static std::optional<std::filesystem::path> LevelFile(int level);
    // <root>/Patterns/Pattern<n>.xml; nothing for a number outside 1 to 999.
    static std::optional<std::filesystem::path> PatternFile(int pattern);
    // How many files named Pattern<number>.xml the Patterns folder holds.
    static int CountPatterns();

    // Writes the document, making its folder when missing. Empty when written,
    // else the reason in plain words.
    static std::string Write(const std::filesystem::path& path, const XMLLevel& level);
    // Writes every document or none: empty when all are in place, else the
    // reason, and no document has changed.
    static std::string WriteAll(const std::vector<std::pair<std::filesystem::path, XMLLevel>>& documents);
};

}  // namespace hp
