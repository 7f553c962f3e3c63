#pragma once
// Stretches a part of a picture to another size the way SDL's software
// renderer stretches a smooth copy (bilinear, with its sample positions, its
// 7-bit weights and its rounding, so the pixels come out the same), one
// target row at a time: a scaled copy is blended row by row without a
// picture of the target's size in between.
//
// Each target row mixes two source rows first (one pass over the source
// columns it needs, a loop the compiler vectorises), then each target pixel
// mixes two neighbours of that mixed row (four channels at once with SSE2
// where the processor has it). Pixels are 32-bit words; the four bytes are
// mixed alike, whatever their order.
#include <cstdint>
#include <vector>

namespace hp {

class LinearStretch {
public:
    // A `sw` x `sh` source stretched to `dw` x `dh`, of which the target
    // columns [x0, x1) are wanted (sizes up to 65535).
    LinearStretch(int sw, int sh, int dw, int dh, int x0, int x1);
    // Target row `y` (0 <= y < dh), columns [x0, x1), into `out`. `src` is the
    // source part's top-left pixel, `pitch` bytes from one of its rows to the next.
    void row(const uint8_t* src, int pitch, int y, uint32_t* out);
    // The same with the plain loop only (the vector one must agree with it).
    void rowPlain(const uint8_t* src, int pitch, int y, uint32_t* out);

private:
    // Where target position i samples a run of n source pixels: pixel `index`
    // and the next, the next one weighted `frac` of 128.
    struct Sample {
        int index;
        int next;
        int frac;
    };
    static Sample sample(int n, int64_t start, int step, int i);
    static void steps(int src, int dst, int64_t* start, int* step);
    void mixRows(const uint8_t* src, int pitch, int y);

    int sw_, sh_, dw_, dh_, x0_, x1_;
    int64_t startX_ = 0, startY_ = 0;
    int stepX_ = 0, stepY_ = 0;
    int first_ = 0, last_ = 0;        // the source columns the wanted targets use
    std::vector<Sample> columns_;     // per wanted target column
    std::vector<uint16_t> mixed_;     // the two source rows mixed, 4 channels a pixel, from `first_`
};

}  // namespace hp
