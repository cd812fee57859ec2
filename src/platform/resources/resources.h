#pragma once
// Shipped content looked up by folder and name, the way game code asks for it:
// "IngredientData/" + name is content/ingredients/<name>.json, "Outlines" and "CloudIcons"
// list pictures under content/art. Folders not mapped explicitly are content folders of the
// same name. Names never climb out of the content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sc {

class Resources {
public:
    // folder -> (content-relative directory, file extension with the dot).
    static void MapFolder(const std::string& folder, const std::string& contentDir, const std::string& extension);

    // The file behind "Folder/name"; nothing when the name is unsafe or the file is missing.
    static std::optional<std::filesystem::path> Locate(const std::string& path);
    // Where the file behind "Folder/name" is or would be, for a reader with its own checks and
    // messages; nothing when the name is unsafe or the folder has no extension of its own.
    static std::optional<std::filesystem::path> PathOf(const std::string& path);
    static bool Exists(const std::string& path) { return Locate(path).has_value(); }
    // The file's bytes; a missing file is logged by name and yields nothing.
    static std::optional<std::string> LoadText(const std::string& path);
    // Parsed JSON; missing or broken files are logged by name and yield nothing.
    static std::optional<nlohmann::json> LoadJson(const std::string& path);
    // Names (without extension, sorted) of every asset in a folder.
    static std::vector<std::string> List(const std::string& folder);
    // For picture folders: the art name ArtLibrary takes ("Outlines/bun" -> "ingredient_outlines/bun").
    static std::optional<std::string> ArtName(const std::string& path);

    // Where the game's data lives: the shipped content and the player's persistent folder.
    static std::filesystem::path ContentFolder();
    static std::filesystem::path PersistentDataFolder();
};

// Facts about the machine the game asks for.
class DeviceInfo {
public:
    // The system language in English ("French", "Russian", "ChineseSimplified", ... "English"
    // for anything unknown, "C" and "POSIX"), from the first of LC_ALL, LC_MESSAGES and LANG
    // that is set.
    static std::string SystemLanguage();
    // "Linux", "Windows", "macOS", "Android", "iOS".
    static std::string PlatformKind();
    static int ScreenWidth();
    static int ScreenHeight();
};

}  // namespace sc
