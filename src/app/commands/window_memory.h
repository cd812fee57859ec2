#pragma once
// The window's size and place kept between runs, in window.json in the data folder. The file
// is read as untrusted input: anything but the four whole numbers the game writes, within
// bounds, is ignored and the window opens as if there were none.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/window.h"

namespace sc {

class WindowMemory {
public:
    static constexpr std::size_t MAX_FILE_SIZE = 4096;
    static constexpr int MIN_SIDE = 16, MAX_SIDE = 8192;
    static constexpr int MAX_COORDINATE = 65536;  // either way from the first screen's corner

    static std::filesystem::path File();
    // Nothing for a missing file (why stays empty) or one not as written (why says what).
    static std::optional<WindowGeometry> Load(const std::filesystem::path& file, std::string* why);
    static bool Save(const std::filesystem::path& file, const WindowGeometry& geometry, std::string* error);
};

}  // namespace sc
