#pragma once
// The --size WxH option of the drawing commands.
#include <optional>
#include <string>
#include <utility>

namespace sc {

// "540x960" -> {540, 960}; nothing for anything else, or sides outside 16..8192.
std::optional<std::pair<int, int>> ParseSizeOption(const std::string& text);

}  // namespace sc
