#include "platform/ui/NumberFormat.h"

#include <cmath>
#include <limits>

namespace hp {

namespace {

// Digits of the magnitude of `value`, safe for the most negative value.
std::string magnitudeDigits(long long value) {
    unsigned long long m = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + m % 10));
        m /= 10;
    } while (m != 0);
    return digits;
}

}  // namespace

std::string FormatN0(long long value) {
    // A running score is written again each frame: the text is made from the
    // right in a buffer, a full stop before each further group of three.
    unsigned long long m = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                     : static_cast<unsigned long long>(value);
    char buf[32];  // 20 digits, 6 stops and the sign at most
    char* p = buf + sizeof buf;
    int inGroup = 0;
    do {
        if (inGroup == 3) *--p = '.', inGroup = 0;
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
        ++inGroup;
    } while (m != 0);
    if (value < 0) *--p = '-';
    return std::string(p, buf + sizeof buf);
}

std::string FormatN0(double value) {
    if (std::isnan(value)) return "NaN";
    const double r = std::round(value);  // halves away from zero
    if (r >= 9223372036854775807.0) return FormatN0(std::numeric_limits<long long>::max());
    if (r <= -9223372036854775808.0) return FormatN0(std::numeric_limits<long long>::min());
    return FormatN0(static_cast<long long>(r));
}

std::string FormatPadded(long long value, int digits) {
    std::string d = magnitudeDigits(value);
    if (static_cast<int>(d.size()) < digits) d.insert(0, static_cast<size_t>(digits) - d.size(), '0');
    return value < 0 ? "-" + d : d;
}

}  // namespace hp
