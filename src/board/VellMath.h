#pragma once
// Small integer helpers of the board computations.

namespace hp {

class VellMath {
public:
    // max if number > max, else min if number < min, else number. The upper
    // bound is tested first, so an empty interval (min > max) gives max.
    static constexpr int TruncateToInterval(int number, int min, int max) {
        if (number > max) return max;
        if (number < min) return min;
        return number;
    }
};

}  // namespace hp
