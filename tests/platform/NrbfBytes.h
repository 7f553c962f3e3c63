#pragma once
// Builds MS-NRBF streams byte by byte for the tests, straight from the
// record layouts of the format description, without the game's writer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace hp::test {

class NrbfBytes {
public:
    NrbfBytes& u8(uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    NrbfBytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& i64(int64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(uint8_t(uint64_t(v) >> (8 * i)));
        return *this;
    }
    // LengthPrefixedString: 7 bits of the length per byte, high bit = more.
    NrbfBytes& str(std::string_view s) {
        uint32_t len = uint32_t(s.size());
        do {
            uint8_t b = len & 0x7f;
            len >>= 7;
            bytes.push_back(len ? b | 0x80 : b);
        } while (len);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }

    // Records
    NrbfBytes& header(int32_t root, int32_t headerId = -1) { return u8(0).i32(root).i32(headerId).i32(1).i32(0); }
    NrbfBytes& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    NrbfBytes& ref(int32_t id) { return u8(9).i32(id); }
    NrbfBytes& null() { return u8(10); }
    NrbfBytes& end() { return u8(11); }
    NrbfBytes& intArray(int32_t id, std::initializer_list<int32_t> values) {
        u8(15).i32(id).i32(int32_t(values.size())).u8(8);
        for (int32_t v : values) i32(v);
        return *this;
    }
    NrbfBytes& intArray(int32_t id, const std::vector<int32_t>& values) {
        u8(15).i32(id).i32(int32_t(values.size())).u8(8);
        for (int32_t v : values) i32(v);
        return *this;
    }

    std::string text() const { return std::string(bytes.begin(), bytes.end()); }

    std::vector<uint8_t> bytes;
};

// The class record of PlayerData as its serializer declares it: eight members,
// arrays typed PrimitiveArray Int32 (7, 8), integers Primitive Int32 (0, 8).
inline NrbfBytes& playerDataClass(NrbfBytes& b, int32_t objectId, int32_t libraryId,
                                  std::string_view className = "PlayerData") {
    b.u8(5).i32(objectId).str(className).i32(8);
    for (auto name : {"BestScores", "CurrentLevel", "LevelRatings", "TotalCoin", "TotalLives", "CharacterID",
                      "TotalGuideLinePowerups", "SpecialBullets"})
        b.str(name);
    const uint8_t kinds[8] = {7, 0, 7, 0, 0, 0, 0, 7};
    for (uint8_t k : kinds) b.u8(k);
    for (int i = 0; i < 8; ++i) b.u8(8);  // Int32 for each
    return b.i32(libraryId);
}

}  // namespace hp::test
