#pragma once
// SaveFile turns a PlayerData record into the bytes of the save file and
// back. The file holds one PlayerData object in the MS-NRBF format, laid out
// as the format's serializer writes a plain record class: the header, the
// game's library, the class with its eight members and their types, the five
// integers inline and the three arrays as referenced Int32 array records.
// Reading accepts any valid MS-NRBF layout of the same class.
#include "player/PlayerData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace hp {

class SaveFile {
public:
    // Appended to the data folder's path.
    static constexpr const char* FileName = "/plok.gd";
    // The library the record's class belongs to, the same in every save.
    static constexpr const char* LibraryName = "HexPop";
    static constexpr const char* ClassName = "PlayerData";
    // A save is about 3.7 KB; anything above this is not one.
    static constexpr size_t MaxFileBytes = 1u << 20;

    static std::vector<uint8_t> Encode(const PlayerData& player);
    // Fills `out` with the record exactly as stored: a missing or null array
    // is empty, a missing integer 0. False and `error` when the bytes are not
    // a PlayerData record.
    static bool Decode(std::span<const uint8_t> bytes, PlayerData& out, std::string& error);

    enum class ReadStatus { Loaded, Missing, Failed };
    static ReadStatus Read(const std::string& path, PlayerData& out, std::string& error);
    // Replaces the file atomically; the old save stays whole if this fails.
    static bool Write(const std::string& path, const PlayerData& player, std::string* error = nullptr);
};

}  // namespace hp
