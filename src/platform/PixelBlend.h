#pragma once
// Rows of 32-bit pixels blended by our own loops, for the draws the software
// renderer does slowly: a faded or tinted copy (its generic blitter works a
// pixel at a time) and a large see-through fill. The arithmetic is the one the
// software renderer's blitters use for the same draw, rounding included, so a
// picture drawn either way comes out the same; the loops are plain array
// loops the compiler turns into vector code.
//
// Pixels are ARGB8888 words (the renderer's pixel order) with straight
// (not premultiplied) alpha. A modulation is the tint's bytes r, g, b, a.
#include <cstdint>

namespace hp {

class PixelBlend {
public:
    // Blends `n` source pixels over `dst`, each multiplied by the tint `mod`.
    // A white opaque tint takes the plain blend's arithmetic, any other the
    // modulating one (they round differently, as the renderer's do).
    static void blendRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t mod[4]);
    // Blends the straight-alpha colour `argb` over `n` pixels of `dst` (a
    // see-through fill, drawn like a copy of a picture of that colour).
    static void fillRow(uint32_t* dst, int n, uint32_t argb);
    // Whether `mod` leaves the source as it is (white, opaque).
    static bool plain(const uint8_t mod[4]) { return (mod[0] & mod[1] & mod[2] & mod[3]) == 255; }
};

}  // namespace hp
