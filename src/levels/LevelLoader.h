#pragma once
// Finds and checks the level document a level start plays: the level's own
// document by the level-number rule (levels above 300 reuse documents 100 to
// 299), or a document file given by a designer. A document that is missing,
// malformed, or holds what the board cannot build (tiles outside the grid,
// unknown kinds, no star thresholds, ...) gives a message in plain words for
// the level screen instead of a record.
#include <optional>
#include <string>

#include "levels/XMLLevel.h"

namespace hp {

class LevelLoader {
public:
    struct Result {
        std::optional<XMLLevel> level;
        std::string error;  // set when there is no level
        bool ok() const { return level.has_value(); }
    };

    // The document of level `level` from the game's resources.
    static Result ForLevel(int level);
    // The document in the file at `path`.
    static Result FromFile(const std::string& path);
    // Whether level `level` has a document among the resources.
    static bool HasDocument(int level);
    // `level` when it has a document, else the highest level below it that has
    // one (1 when none); a few hundred looks at most, however high `level` is.
    static int PlayableLevel(int level);

    // The message for a record that the board cannot build, or empty.
    static std::string Check(const XMLLevel& level, const std::string& what);
};

}  // namespace hp
