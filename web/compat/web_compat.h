// Read before every file of the browser build: what its older compiler library lacks of the
// C++20 library the game is written against, in the standard names.
#pragma once
#include <bit>
#include <type_traits>

#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Floating-point to_chars (shortest text that reads back as the same value), which the older
// library lacks: the shorter of the shortest fixed and the shortest scientific form.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace stackchef_web_compat {
template <class F>
std::to_chars_result ShortestToChars(char* first, char* last, F value, int maxDigits) {
    char best[64] = {}, text[64];
    auto reads = [&](const char* s) {
        if constexpr (sizeof(F) == sizeof(float))
            return std::strtof(s, nullptr) == value;
        else
            return std::strtod(s, nullptr) == value;
    };
    if (value != value)
        std::snprintf(best, sizeof best, "nan");
    else if (value == F(1) / F(0))
        std::snprintf(best, sizeof best, "inf");
    else if (value == F(-1) / F(0))
        std::snprintf(best, sizeof best, "-inf");
    else {
        for (int p = 0; p < maxDigits; ++p) {
            std::snprintf(text, sizeof text, "%.*e", p, static_cast<double>(value));
            if (reads(text)) {
                std::memcpy(best, text, sizeof text);
                break;
            }
        }
        for (int p = 0; p < 60; ++p) {
            std::snprintf(text, sizeof text, "%.*f", p, static_cast<double>(value));
            if (reads(text)) {
                if (!best[0] || std::strlen(text) <= std::strlen(best)) std::memcpy(best, text, sizeof text);
                break;
            }
        }
    }
    const std::size_t n = std::strlen(best);
    if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, best, n);
    return {first + n, std::errc()};
}
}  // namespace stackchef_web_compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
    return stackchef_web_compat::ShortestToChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return stackchef_web_compat::ShortestToChars(first, last, value, 17);
}
}  // namespace std
