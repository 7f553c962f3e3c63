#pragma once
// The one random source of the whole game.
//
// Every random choice (colours, shakes, effects, balancing) draws from here, so
// a run started with the same `--seed` replays the same. The generator is our
// own (xoshiro128**), so the sequence is the same on every platform and
// standard library.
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
    // A point uniformly inside the unit circle.
    static Vec2 insideUnitCircle();
};

}  // namespace hp
