/*
 * Reads and writes the window's geometry as a small JSON object, checking everything on the way
 * in. Load goes from bytes to JSON to four bounded integers and stops at the first thing that does
 * not fit, while Save writes the same four keys that Load demands. The two must change together,
 * since an added or renamed key would make Load refuse the file.
 */
#include "app/commands/window_memory.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/core/paths.h"
#include "platform/files/file_service.h"

namespace sc {
namespace fs = std::filesystem;

fs::path WindowMemory::File() { return Paths::DataDir() / "window.json"; }

std::optional<WindowGeometry> WindowMemory::Load(const fs::path& file, std::string* why) {
    // Lets each failing check leave in one step with its reason; callers may pass null for `why`.
    auto refuse = [why](const std::string& reason) -> std::optional<WindowGeometry> {
        if (why) *why = reason;
        return std::nullopt;
    };
    std::vector<std::uint8_t> bytes;
    std::string error;
    switch (FileService::ReadFile(file, MAX_FILE_SIZE, bytes, error)) {
        case FileService::ReadResult::Missing:
            return std::nullopt;
        case FileService::ReadResult::Failed:
            if (error == "file too large")
                return refuse("larger than " + std::to_string(MAX_FILE_SIZE) + " bytes");
            if (error.find("not a regular file") != std::string::npos) return refuse("not a regular file");
            return refuse("cannot be read");
        case FileService::ReadResult::Read:
            break;
    }
    const std::string text(bytes.begin(), bytes.end());

    // The false argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return refuse("not a JSON object");
    // Four entries here and four keys found below together prove that there is no extra key.
    if (doc.size() != 4) return refuse("expected exactly x, y, width and height");
    WindowGeometry g;
    const struct {
        const char* key;
        int* value;
        int low, high;
    } fields[] = {{"x", &g.x, -MAX_COORDINATE, MAX_COORDINATE},
                  {"y", &g.y, -MAX_COORDINATE, MAX_COORDINATE},
                  {"width", &g.width, MIN_SIDE, MAX_SIDE},
                  {"height", &g.height, MIN_SIDE, MAX_SIDE}};
    // Values go into `g` one by one, but it is returned only after all four pass, so no half-read
    // geometry gets out. A number written as 800.0 is refused, since JSON floats are not integers
    // here.
    for (const auto& f : fields) {
        auto it = doc.find(f.key);
        if (it == doc.end() || !it->is_number_integer()) return refuse(std::string(f.key) + " is not a whole number");
        const auto v = it->get<long long>();
        if (v < f.low || v > f.high)
            return refuse(std::string(f.key) + " is outside " + std::to_string(f.low) + " to " + std::to_string(f.high));
        *f.value = static_cast<int>(v);
    }
    return g;
}

bool WindowMemory::Save(const fs::path& file, const WindowGeometry& g, std::string* error) {
    const nlohmann::ordered_json doc{{"x", g.x}, {"y", g.y}, {"width", g.width}, {"height", g.height}};
    const std::string text = doc.dump() + "\n";
    std::string reason;
    std::error_code ec;
    // An error here is not looked at; the write below decides whether the save succeeded.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!FileService::WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()), reason)) {
        if (error) *error = reason;
        return false;
    }
    return true;
}

}  // namespace sc
