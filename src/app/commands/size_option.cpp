/*
 * Turns text such as 540x960 into two sides, with one empty result for every kind of failure.
 */
#include "app/commands/size_option.h"

#include "app/commands/args.h"

namespace sc {

std::optional<std::pair<int, int>> ParseSizeOption(const std::string& text) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = ParseInt(text.substr(0, x));
    auto h = ParseInt(text.substr(x + 1));
    // Checked before the casts, so narrowing to int cannot change a value.
    if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192) return std::nullopt;
    return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

}  // namespace sc
