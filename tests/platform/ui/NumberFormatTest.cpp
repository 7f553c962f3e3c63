// Numbers as the player sees them: thousands grouped by full stops, no decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/NumberFormat.h"

namespace {

// Compares FormatN0 and FormatPadded with tables of expected text, covering zero, both signs,
// group boundaries and the limits of long long.
struct IntCase {
    long long value;
    const char* text;
};

TEST(NumberFormat, GroupsThousandsWithFullStops) {
    // The lowest long long has no positive counterpart in its type, so its digits cannot be had by
    // simply negating it.
    const IntCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {12345, "12.345"},
        {123456, "123.456"},
        {1234567, "1.234.567"},
        {1000000000, "1.000.000.000"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1.000"},
        {-1234567, "-1.234.567"},
        {std::numeric_limits<long long>::max(), "9.223.372.036.854.775.807"},
        {std::numeric_limits<long long>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) EXPECT_EQ(hp::FormatN0(c.value), c.text) << c.value;
}

TEST(NumberFormat, RoundsFractionsHalfAwayFromZero) {
    // Rounding half to even would turn 1234.5 into 1.234. A value that rounds to zero loses its
    // minus sign, and values beyond long long stop at its limits.
    const struct { double value; const char* text; } cases[] = {
        {0.4, "0"},   {0.5, "1"},      {1234.5, "1.235"},  {-1234.5, "-1.235"},
        {-0.4, "0"},  {999.6, "1.000"}, {1e30, "9.223.372.036.854.775.807"},
        {-1e30, "-9.223.372.036.854.775.808"},
    };
    for (const auto& c : cases) EXPECT_EQ(hp::FormatN0(c.value), c.text) << c.value;
    EXPECT_EQ(hp::FormatN0(std::nan("")), "NaN");
}

TEST(NumberFormat, PaddedDigitsPutTheSignInFront) {
    EXPECT_EQ(hp::FormatPadded(7, 2), "07");
    EXPECT_EQ(hp::FormatPadded(123, 2), "123");
    EXPECT_EQ(hp::FormatPadded(0, 2), "00");
    // The width counts digits only, so the sign comes on top of the three.
    EXPECT_EQ(hp::FormatPadded(-7, 3), "-007");
    EXPECT_EQ(hp::FormatPadded(std::numeric_limits<long long>::min(), 1), "-9223372036854775808");
}

}  // namespace
