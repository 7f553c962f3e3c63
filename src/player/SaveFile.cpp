/*
 * Converts between PlayerData and the bytes on disk in both directions. Write encodes the record
 * and passes the bytes to DataFolder; Read fetches the bytes, tells a missing file from an
 * unreadable one, and lets Decode parse them into a document and pick out the members by name. The
 * member names in Encode and Decode have to stay the same, or existing saves lose the value.
 */
#include "player/SaveFile.h"

#include "platform/DataFolder.h"
#include "platform/NrbfReader.h"
#include "platform/NrbfWriter.h"

#include <string_view>

namespace hp {
namespace {

// Object ids within one file: each has to be unique, since a member reference finds its array
// record by this number.
constexpr int32_t RootId = 1;
constexpr int32_t LibraryId = 2;
constexpr int32_t BestScoresId = 3;
constexpr int32_t LevelRatingsId = 4;
constexpr int32_t SpecialBulletsId = 5;

bool isPlayerDataClass(const std::string& name) {
    // The class may carry a namespace in front of its name.
    std::string_view n(name);
    size_t dot = n.rfind('.');
    // "Game.PlayerData" is cut after the last dot to "PlayerData"; without a dot the whole name is
    // compared.
    return (dot == std::string_view::npos ? n : n.substr(dot + 1)) == SaveFile::ClassName;
}

bool readInt(const NrbfObject& root, const char* name, int32_t& out, std::string& error) {
    const NrbfValue* v = root.member(name);
    // A missing member leaves out as the caller set it and is no error; only a wrong type fails.
    if (!v) return true;
    if (auto i = v->asInt32()) {
        out = *i;
        return true;
    }
    error = std::string("member ") + name + " is not a 32-bit integer";
    return false;
}

bool readArray(const NrbfDocument& doc, const NrbfObject& root, const char* name, std::vector<int32_t>& out,
               std::string& error) {
    // The record's constructor has already put 300 zeros in two of the lists; clearing them lets a
    // missing array show as empty, so the loader can tell a short save.
    out.clear();
    const NrbfValue* v = root.member(name);
    if (!v || v->isNull()) return true;
    const NrbfObject* target = doc.resolve(*v);
    if (target) {
        if (auto a = target->int32Array()) {
            out = std::move(*a);
            return true;
        }
    }
    error = std::string("member ") + name + " is not an array of 32-bit integers";
    return false;
}

}  // namespace

std::vector<uint8_t> SaveFile::Encode(const PlayerData& p) {
    using T = NrbfBinaryType;
    NrbfWriter w;
    w.header(RootId);
    w.library(LibraryId, LibraryName);
    // The values below carry no names, so they have to follow in exactly the order of this list.
    w.classWithMembersAndTypes(RootId, ClassName,
                               {{"BestScores", T::PrimitiveArray},
                                {"CurrentLevel", T::Primitive},
                                {"LevelRatings", T::PrimitiveArray},
                                {"TotalCoin", T::Primitive},
                                {"TotalLives", T::Primitive},
                                {"CharacterID", T::Primitive},
                                {"TotalGuideLinePowerups", T::Primitive},
                                {"SpecialBullets", T::PrimitiveArray}},
                               LibraryId);
    w.memberReference(BestScoresId);
    w.int32Value(p.CurrentLevel);
    w.memberReference(LevelRatingsId);
    w.int32Value(p.TotalCoin);
    w.int32Value(p.TotalLives);
    w.int32Value(p.CharacterID);
    w.int32Value(p.TotalGuideLinePowerups);
    w.memberReference(SpecialBulletsId);
    // The arrays follow the class record, under the ids its references named.
    w.int32Array(BestScoresId, p.BestScores);
    w.int32Array(LevelRatingsId, p.LevelRatings);
    w.int32Array(SpecialBulletsId, p.SpecialBullets);
    w.messageEnd();
    return w.bytes();
}

bool SaveFile::Decode(std::span<const uint8_t> bytes, PlayerData& out, std::string& error) {
    NrbfDocument doc;
    if (!NrbfReader::Read(bytes, doc, error)) return false;
    const NrbfObject* root = doc.root();
    if (!root || root->kind != NrbfObject::Kind::Class || !isPlayerDataClass(root->className())) {
        error = "the root object is not a " + std::string(ClassName);
        return false;
    }
    PlayerData p;
    p.CurrentLevel = p.TotalCoin = p.TotalLives = p.CharacterID = p.TotalGuideLinePowerups = 0;
    if (!readArray(doc, *root, "BestScores", p.BestScores, error) ||
        !readInt(*root, "CurrentLevel", p.CurrentLevel, error) ||
        !readArray(doc, *root, "LevelRatings", p.LevelRatings, error) ||
        !readInt(*root, "TotalCoin", p.TotalCoin, error) || !readInt(*root, "TotalLives", p.TotalLives, error) ||
        !readInt(*root, "CharacterID", p.CharacterID, error) ||
        !readInt(*root, "TotalGuideLinePowerups", p.TotalGuideLinePowerups, error) ||
        !readArray(doc, *root, "SpecialBullets", p.SpecialBullets, error))
        return false;
    // Assigned only once every member is read, so a failure leaves the caller's record unchanged.
    out = std::move(p);
    return true;
}

SaveFile::ReadStatus SaveFile::Read(const std::string& path, PlayerData& out, std::string& error) {
    DataFolder::ReadResult r = DataFolder::ReadFile(path, MaxFileBytes);
    // Kept apart from Failed because LoadLocal starts afresh on a missing file but also preserves
    // a failed one.
    if (r.status == DataFolder::ReadStatus::Missing) return ReadStatus::Missing;
    if (r.status == DataFolder::ReadStatus::Failed) {
        error = r.error;
        return ReadStatus::Failed;
    }
    // Only a view: r has to stay alive until Decode returns.
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(r.bytes.data()), r.bytes.size());
    return Decode(bytes, out, error) ? ReadStatus::Loaded : ReadStatus::Failed;
}

bool SaveFile::Write(const std::string& path, const PlayerData& player, std::string* error) {
    std::vector<uint8_t> bytes = Encode(player);
    return DataFolder::WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace hp
