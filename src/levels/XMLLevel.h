#pragma once
// The record of one level document: the size of the level's grid, its ball
// budget, the score thresholds of the three stars and one tile per occupied
// cell. Reads and writes the document format:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <Level>
//     <Rows>..</Rows> <Columns>..</Columns> <TotalBalls>..</TotalBalls>
//     <RatingScores> <RatingScores>..</RatingScores> x3 </RatingScores>
//     <Tiles> <Tile> <ID/> <Color/> <X/> <Y/> </Tile> ... </Tiles>
//   </Level>
//
// The reader matches child elements by name and ignores attributes (such as
// namespace declarations), white space, comments and elements it does not
// know; a missing element leaves its field at the starting value. It takes a
// UTF-8 byte-order mark and CRLF line ends. Entities are not expanded beyond
// the predefined ones.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/LevelResources.h"
#include "levels/XMLTile.h"

namespace hp {

struct XMLLevel {
    int Rows = 0;
    int Columns = 0;
    int TotalBalls = 0;
    std::optional<std::vector<int>> RatingScores;  // absent until a document gives them
    std::vector<XMLTile> Tiles;

    bool operator==(const XMLLevel&) const = default;

    // The document text: declaration, indented children, elements in field order.
    std::string ToXml() const;

    // Writes the document to `path`, replacing an existing file only once the
    // new text is completely written (a failure leaves the old file as it was).
    // Returns true once written; a missing folder or a refused write throws
    // LevelDocumentError.
    bool Save(const std::filesystem::path& path) const;

    // Reads the document in the file at `path`; nothing if the file does not
    // exist. Throws LevelDocumentError for a malformed document, a document
    // element other than "Level", or a file that cannot be read.
    static std::optional<XMLLevel> Load(const std::filesystem::path& path);

    // Reads the resource `name` ("Levels/Level7") from the current resource
    // store (LevelResources), or from `store`. Nothing, and no message, if
    // there is no such resource; otherwise logs "CheckXml: <name>: <text>" and
    // parses. Throws LevelDocumentError as Load does.
    static std::optional<XMLLevel> LoadFromResources(std::string_view name);
    static std::optional<XMLLevel> LoadFromResources(std::string_view name, const LevelResources::Store& store);

    // Parses a document's text; `source` names it in errors. A text over
    // MaxDocumentBytes is refused before parsing.
    static XMLLevel Parse(std::string_view text, std::string_view source);

    // The largest document read: a full grid of 200 rows of 64 cells as the
    // writer indents it is about 1.3 MB.
    static constexpr size_t MaxDocumentBytes = 2u << 20;
};

}  // namespace hp
