#pragma once
// The one random source of the whole game.
//
// Every random choice (colours, shakes, effects, balancing) draws from here, so
// a run started with the same `--seed` replays the same. The generator is our
// own (xoshiro128**), so the sequence is the same on every platform and
// standard library.
#include <cstddef>
#include <cstdint>
#include "platform/Math.h"

namespace hp {

class Random {
public:
    static void seed(uint64_t s);
    // Integer in [lo, hiExclusive); returns lo when the range is empty.
    static int range(int lo, int hiExclusive);
    // Float in [lo, hi] (both ends included; order of the bounds does not matter).
    static float range(float lo, float hi);
    // Float in [0, 1].
    static float value();
    // Raw 32 bits.
    static uint32_t next();
    // The next `n` raw draws, as n calls of next() would give them.
    static void fill(uint32_t* out, size_t n);
    // What value(), range(float) and range(int) make of one raw draw: work
    // that needs only the numbers can take the draws now and do the rest later.
    static float valueOf(uint32_t bits) { return float(double(bits) / 4294967295.0); }
    static float rangeOf(uint32_t bits, float lo, float hi) { return lo + (hi - lo) * valueOf(bits); }
    // For a range that is not empty (range(int) draws nothing for an empty one).
    static int rangeOf(uint32_t bits, int lo, int hiExclusive) {
        const uint64_t span = uint64_t(int64_t(hiExclusive) - int64_t(lo));
        // Multiply-shift keeps the draw unbiased enough for game use and avoids modulo bias on small spans.
        return int(int64_t(lo) + int64_t((uint64_t(bits) * span) >> 32));
    }
    // A point uniformly inside the unit circle.
    static Vec2 insideUnitCircle();
};

}  // namespace hp
