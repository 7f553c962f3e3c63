/*
 * Names are a fixed prefix plus a number. Level names first pass through DocumentNumberForLevel,
 * so with the limit at 300 level 500 shares document 100, while DocumentName uses its number
 * unchanged.
 */
#include "levels/LevelDocuments.h"

namespace hp {

std::string LevelDocuments::DocumentName(int documentNumber) {
    return std::string(Path) + std::to_string(documentNumber);
}

std::string LevelDocuments::LevelResourceName(int level) { return DocumentName(DocumentNumberForLevel(level)); }

std::string LevelDocuments::PatternResourceName(int pattern) {
    return std::string(PathPattern) + std::to_string(pattern);
}

std::filesystem::path LevelDocuments::ToolFilePath(const std::filesystem::path& dataFolder,
                                                   std::string_view resourceName) {
    return dataFolder / "Resources" / (std::string(resourceName) + ".xml");
}

}  // namespace hp
