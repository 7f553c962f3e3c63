#include "platform/PixelBlend.h"

// Where the compiler can, each loop is built twice, for the wide vector
// units of newer x86 processors and for any other, picked when first called.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define HP_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define HP_WIDE_VECTORS
#endif

namespace hp {
namespace {

// x / 255 rounded down, exact for every x up to 255 * 255 (and free of a division).
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
// The same for both 16-bit halves of x at once (each up to 255 * 255: no carry between them).
inline uint32_t div255x2(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// The plain blend: each channel (s * a >> 8) + (d * (255 - a) >> 8), the
// colour's alpha taken as 255; opaque pixels replace, clear ones keep.
inline uint32_t plainOver(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24, na = 255 - a;
    const uint32_t rb = (((s & 0xFF00FFu) * a >> 8) & 0xFF00FFu) + (((d & 0xFF00FFu) * na >> 8) & 0xFF00FFu);
    const uint32_t sag = ((s >> 8) & 0xFFu) | 0xFF0000u, dag = (d >> 8) & 0xFF00FFu;
    const uint32_t ag = ((sag * a >> 8) & 0xFF00FFu) + ((dag * na >> 8) & 0xFF00FFu);
    const uint32_t mixed = rb | ag << 8;
    return a == 255 ? s : (a == 0 ? d : mixed);
}

}  // namespace

HP_WIDE_VECTORS void PixelBlend::blendRow(uint32_t* dst, const uint32_t* src, int n, const uint8_t mod[4]) {
    if (n <= 0) return;
    if (plain(mod)) {
        for (int i = 0; i < n; ++i) dst[i] = plainOver(src[i], dst[i]);
        return;
    }
    if ((mod[0] & mod[1] & mod[2]) == 255) {
        // Faded only: the modulating blend below with the colour left as it
        // is, two channels to a word (the alpha's share of a colour of 255 is the alpha).
        const uint32_t ma = mod[3];
        for (int i = 0; i < n; ++i) {
            const uint32_t s = src[i], d = dst[i];
            const uint32_t a = div255((s >> 24) * ma), na = 255 - a;
            const uint32_t rb = div255x2((s & 0xFF00FFu) * a) + div255x2((d & 0xFF00FFu) * na);
            const uint32_t ag = div255x2((((s >> 8) & 0xFFu) | 0xFF0000u) * a) + div255x2(((d >> 8) & 0xFF00FFu) * na);
            dst[i] = rb | ag << 8;
        }
        return;
    }
    // The modulating blend: the tint multiplies the colour and the alpha
    // (rounded down), the colour is premultiplied by that alpha (rounded
    // down) and laid over the target's share, (255 - a) * d / 255.
    const uint32_t mr = mod[0], mg = mod[1], mb = mod[2], ma = mod[3];
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i];
        const uint32_t a = div255((s >> 24) * ma), na = 255 - a;
        const uint32_t r = div255(div255(((s >> 16) & 255u) * mr) * a);
        const uint32_t g = div255(div255(((s >> 8) & 255u) * mg) * a);
        const uint32_t b = div255(div255((s & 255u) * mb) * a);
        const uint32_t outA = a + div255((d >> 24) * na);
        const uint32_t outR = r + div255(((d >> 16) & 255u) * na);
        const uint32_t outG = g + div255(((d >> 8) & 255u) * na);
        const uint32_t outB = b + div255((d & 255u) * na);
        dst[i] = outA << 24 | outR << 16 | outG << 8 | outB;
    }
}

HP_WIDE_VECTORS void PixelBlend::fillRow(uint32_t* dst, int n, uint32_t argb) {
    const uint32_t a = argb >> 24;
    if (n <= 0 || a == 0) return;
    if (a == 255) {
        for (int i = 0; i < n; ++i) dst[i] = argb;
        return;
    }
    // The colour's share is the same for every pixel.
    const uint32_t na = 255 - a;
    const uint32_t rb = ((argb & 0xFF00FFu) * a >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((argb >> 8) & 0xFFu) | 0xFF0000u) * a >> 8) & 0xFF00FFu;
    for (int i = 0; i < n; ++i) {
        const uint32_t d = dst[i];
        const uint32_t drb = ((d & 0xFF00FFu) * na >> 8) & 0xFF00FFu;
        const uint32_t dag = (((d >> 8) & 0xFF00FFu) * na >> 8) & 0xFF00FFu;
        dst[i] = (rb + drb) | (ag + dag) << 8;
    }
}

}  // namespace hp
