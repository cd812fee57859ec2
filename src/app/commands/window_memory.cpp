#include "app/commands/window_memory.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "persistence/save_manager.h"
#include "platform/core/paths.h"

namespace sc {
namespace fs = std::filesystem;

fs::path WindowMemory::File() { return Paths::DataDir() / "window.json"; }

std::optional<WindowGeometry> WindowMemory::Load(const fs::path& file, std::string* why) {
    auto refuse = [why](const std::string& reason) -> std::optional<WindowGeometry> {
        if (why) *why = reason;
        return std::nullopt;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (status.type() != fs::file_type::regular) return refuse("not a regular file");
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > MAX_FILE_SIZE) return refuse("larger than " + std::to_string(MAX_FILE_SIZE) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return refuse("cannot be read");

    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return refuse("not a JSON object");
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
    if (!SaveManager::WriteFileAtomically(file, std::vector<std::uint8_t>(text.begin(), text.end()), reason)) {
        if (error) *error = reason;
        return false;
    }
    return true;
}

}  // namespace sc
