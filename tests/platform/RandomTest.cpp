// The one random stream: a block of raw draws is the same as drawing one by
// one, and the values made of raw draws later are those the stream gives now.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Random.h"

namespace hp {
namespace {

TEST(RandomTest, RawDrawsMadeIntoValuesLaterAreTheValuesDrawnNow) {
    // A block of draws of several lengths (the stream's state goes on from each).
    Random::seed(77);
    std::vector<uint32_t> one;
    for (int i = 0; i < 40; ++i) one.push_back(Random::next());
    const uint32_t after = Random::next();
    Random::seed(77);
    std::vector<uint32_t> block(40);
    Random::fill(block.data(), 1);
    Random::fill(block.data() + 1, 0);
    Random::fill(block.data() + 1, 39);
    EXPECT_EQ(block, one);
    EXPECT_EQ(Random::next(), after);

    // value, range(float) and range(int) are their halves put together.
    struct Case {
        float lo, hi;
        int ilo, ihi;
    };
    const Case cases[] = {{0.0f, 6.2831855f, 0, 7}, {-0.5f, 0.5f, -3, 4}, {2.2f, 3.2f, 5, 6}, {0.9f, -0.4f, -10, 1 << 20}};
    for (const Case& c : cases) {
        Random::seed(5);
        const float v = Random::value(), r = Random::range(c.lo, c.hi);
        const int i = Random::range(c.ilo, c.ihi);
        Random::seed(5);
        uint32_t raw[3];
        Random::fill(raw, 3);
        EXPECT_EQ(Random::valueOf(raw[0]), v);
        EXPECT_EQ(Random::rangeOf(raw[1], c.lo, c.hi), r);
        EXPECT_EQ(Random::rangeOf(raw[2], c.ilo, c.ihi), i);
    }
    // An empty integer range draws nothing.
    Random::seed(9);
    const uint32_t first = Random::next();
    Random::seed(9);
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::next(), first);
}

}  // namespace
}  // namespace hp
