#pragma once
// Where the browser build finds what was made for it at build time (atlases, clip frames).
#include <filesystem>

namespace sc {

inline std::filesystem::path WebBakedDir() { return "/baked"; }

}  // namespace sc
