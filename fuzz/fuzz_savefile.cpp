// Fuzzes the save-file reader: any bytes must decode or be rejected without
// a crash, a leak or undefined behaviour, and whatever decodes must come
// back unchanged through the writer.
#include "platform/NrbfReader.h"
#include "player/SaveFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    hp::NrbfDocument doc;
    std::string error;
    if (hp::NrbfReader::Read(bytes, doc, error)) {
        // Walk what was read the way a caller would.
        for (const auto& [id, obj] : doc.objects) {
            (void)obj.int32Array();
            for (const auto& v : obj.members) (void)doc.resolve(v);
            for (const auto& [index, v] : obj.elements) (void)doc.resolve(v);
        }
    } else if (error.empty()) {
        std::abort();
    }

    hp::PlayerData player;
    if (!hp::SaveFile::Decode(bytes, player, error)) return 0;
    hp::PlayerData again;
    if (!hp::SaveFile::Decode(hp::SaveFile::Encode(player), again, error) || !(again == player)) std::abort();
    return 0;
}
