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
    const std::string digits = magnitudeDigits(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
        out.push_back(digits[i]);
    }
    return out;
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
