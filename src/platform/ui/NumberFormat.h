#pragma once
// Numbers as the player sees them: whole numbers with thousands grouped by full
// stops and no decimals (1234567 -> "1.234.567", -1500 -> "-1.500").
#include <string>

namespace hp {

// Groups the digits of a whole number; every value of long long, INT64_MIN too.
std::string FormatN0(long long value);

// Rounds to the nearest whole number (halves away from zero) and groups it like
// the whole-number form. Not-a-number shows as "NaN"; values beyond the range of
// long long show as the nearest end of that range.
std::string FormatN0(double value);

// Zero-padded decimal with at least `digits` digits ("00" for 7 gives "07"); a
// minus sign goes in front of the padding.
std::string FormatPadded(long long value, int digits);

}  // namespace hp
