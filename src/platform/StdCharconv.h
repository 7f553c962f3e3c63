#pragma once
// <charconv> with the floating-point std::from_chars / std::to_chars on every
// standard library the game is built with: the web build's (emscripten 3.1,
// libc++ 14) has only the integer ones, so this adds the float and double
// forms there, through strtod and "%.9g" / "%.17g" (both read back exactly).
#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
namespace hexpop_charconv {
template <class T>
inline from_chars_result parse(const char* first, const char* last, T& value) {
    // from_chars takes no leading blanks and no plus sign, strtod would.
    if (first == last || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T v = sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}
inline to_chars_result format(char* first, char* last, double value, int digits) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, errc()};
}
}  // namespace hexpop_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return hexpop_charconv::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return hexpop_charconv::parse(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return hexpop_charconv::format(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return hexpop_charconv::format(first, last, value, 17);
}
}  // namespace std
#endif
