#include "platform/LinearStretch.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hp {

void LinearStretch::steps(int src, int dst, int64_t* start, int* step) {
    // Positions are 16.16 fixed point in the source. A target pixel's centre
    // is half a step in, rounded to nearest; less half a source pixel, that
    // is where its left (top) neighbour starts.
    *step = int((uint32_t(src) << 16) / uint32_t(dst));
    const int64_t half = (int64_t(*step) * 0x8000 + 0x8000) >> 16;
    *start = half - 0x8000;
}

LinearStretch::Sample LinearStretch::sample(int n, int64_t start, int step, int i) {
    const int64_t fp = start + int64_t(i) * step;
    if (fp < 0) return {0, 0, 0};  // before the first centre: the first pixel
    const int index = int(fp >> 16);
    if (index > n - 2) return {n - 1, n - 1, 0};  // past the last centre: the last pixel
    return {index, index + 1, int((fp >> 9) & 127)};
}

LinearStretch::LinearStretch(int sw, int sh, int dw, int dh, int x0, int x1)
    : sw_(std::max(1, sw)), sh_(std::max(1, sh)), dw_(std::max(1, dw)), dh_(std::max(1, dh)),
      x0_(std::clamp(x0, 0, dw_)), x1_(std::clamp(x1, x0_, dw_)) {
    steps(sw_, dw_, &startX_, &stepX_);
    steps(sh_, dh_, &startY_, &stepY_);
    columns_.reserve(size_t(x1_ - x0_));
    for (int x = x0_; x < x1_; ++x) columns_.push_back(sample(sw_, startX_, stepX_, x));
    if (!columns_.empty()) {
        first_ = columns_.front().index;
        last_ = columns_.back().next;
    }
    mixed_.assign(size_t(last_ - first_ + 1) * 4, 0);
}

void LinearStretch::mixRows(const uint8_t* src, int pitch, int y) {
    const Sample r = sample(sh_, startY_, stepY_, std::clamp(y, 0, dh_ - 1));
    const uint8_t* top = src + size_t(r.index) * size_t(pitch) + size_t(first_) * 4;
    const uint8_t* bottom = src + size_t(r.next) * size_t(pitch) + size_t(first_) * 4;
    const uint16_t down = uint16_t(r.frac), up = uint16_t(128 - r.frac);
    uint16_t* out = mixed_.data();
    const size_t n = mixed_.size();
    for (size_t k = 0; k < n; ++k) out[k] = uint16_t(top[k] * up + bottom[k] * down);  // at most 255 * 128
}

void LinearStretch::rowPlain(const uint8_t* src, int pitch, int y, uint32_t* out) {
    if (columns_.empty()) return;
    mixRows(src, pitch, y);
    const uint16_t* m = mixed_.data();
    for (size_t j = 0; j < columns_.size(); ++j) {
        const Sample& c = columns_[j];
        const uint16_t* a = m + size_t(c.index - first_) * 4;
        const uint16_t* b = m + size_t(c.next - first_) * 4;
        const uint32_t right = uint32_t(c.frac), left = 128 - right;
        uint32_t px = 0;
        for (int k = 0; k < 4; ++k) px |= ((a[k] * left + b[k] * right) >> 14) << (8 * k);
        out[j] = px;
    }
}

void LinearStretch::row(const uint8_t* src, int pitch, int y, uint32_t* out) {
#if defined(__SSE2__)
    if (columns_.empty()) return;
    mixRows(src, pitch, y);
    const uint16_t* m = mixed_.data();
    for (size_t j = 0; j < columns_.size(); ++j) {
        const Sample& c = columns_[j];
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(c.index - first_) * 4));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + size_t(c.next - first_) * 4));
        // Channel by channel a * (128 - frac) + b * frac, then down by 14 bits and packed back to bytes.
        const __m128i weights = _mm_set1_epi32(int((128 - c.frac) | (c.frac << 16)));
        __m128i s = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights), 14);
        s = _mm_packs_epi32(s, s);
        s = _mm_packus_epi16(s, s);
        out[j] = uint32_t(_mm_cvtsi128_si32(s));
    }
#else
    rowPlain(src, pitch, y, out);
#endif
}

}  // namespace hp
