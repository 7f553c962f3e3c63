#pragma once
// Writes 8-bit RGBA pixel buffers as PNG files. The picture generator uses it
// for the game's art, and the showcase for its sheet; it keeps image-library
// headers out of every caller.
#include <cstdint>
#include <string>
#include <vector>

namespace hp {

class PngWriter {
public:
    // `rgba` holds width * height * 4 bytes, rows from the top, straight alpha.
    // With `keepAlpha` false the file is written without an alpha channel
    // (smaller, for opaque pictures such as backgrounds). Returns false and
    // logs the reason when the file cannot be written.
    static bool save(const std::string& path, int width, int height,
                     const std::vector<std::uint8_t>& rgba, bool keepAlpha = true);
};

}  // namespace hp
