#pragma once
// The names under which level and pattern documents are found, and which
// document a level plays: levels 1 to 300 have their own documents, levels
// above 300 run through documents 100 to 299 again and again. A level keeps
// its own number for everything else; only the document is shared.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/Constants.h"

namespace hp {

class LevelDocuments {
public:
    static constexpr std::string_view Path = Constants::LevelData::Path;
    static constexpr std::string_view PathPattern = Constants::LevelData::PathPattern;
    static constexpr int LevelLimit = Constants::LevelLimit;

    // The number of the document level L plays: L up to 300, else ((L - 300) mod 200) + 100.
    static constexpr int DocumentNumberForLevel(int level) {
        return level <= LevelLimit ? level : ((level - LevelLimit) % 200) + 100;
    }
    // "Levels/Level" + the document number of level L ("Levels/Level101" for level 301).
    static std::string LevelResourceName(int level);
    // "Levels/Level" + n, the document of number n itself.
    static std::string DocumentName(int documentNumber);
    // "Patterns/Pattern" + n.
    static std::string PatternResourceName(int pattern);
    // The file of a resource for the authoring tools: <dataFolder>/Resources/<name>.xml.
    static std::filesystem::path ToolFilePath(const std::filesystem::path& dataFolder, std::string_view resourceName);
};

}  // namespace hp
