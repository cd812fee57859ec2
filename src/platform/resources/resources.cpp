/*
 * Turns requests such as "Folder/name" into files below the content folder, reads them as text,
 * JSON or lists of names, and answers a few questions about the machine. Split is the common first
 * step: it checks the parts and translates the first one through the folder table. Locate then
 * looks on disk, LoadText builds on Locate and LoadJson on LoadText, so a refused or missing name
 * travels up as an empty optional. The table is shared by all lookups, and MapFolder affects only
 * those made after it.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/input/input.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

struct FolderMap {
    std::string dir;
    std::string ext;
};

// A function static, filled with the default mappings on first use, so it is ready whichever
// caller comes first.
std::map<std::string, FolderMap>& Folders() {
    static std::map<std::string, FolderMap> m = {
        {"IngredientData", {"ingredients", ".json"}},
        {"Localization", {"localization", ".json"}},
        {"Outlines", {"art/ingredient_outlines", ".svg"}},
        {"CloudIcons", {"art/cloud_icons", ".svg"}},
    };
    return m;
}

// Judges one part, already cut at '/'. The backslash is refused because Windows reads it as a
// separator, and a zero byte because C file calls would end the name there.
bool SafePart(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    return s.find('\\') == std::string::npos && s.find('\0') == std::string::npos;
}

// "Folder/sub/name" -> (folder mapping, rest); empty folder names are refused.
std::optional<std::pair<FolderMap, std::string>> Split(const std::string& path) {
    if (path.empty() || path.front() == '/') return std::nullopt;
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string p;
    // Doubled and trailing slashes give empty parts, which are dropped: "Outlines//bun/" means the
    // same as "Outlines/bun".
    while (std::getline(ss, p, '/'))
        if (!p.empty()) {
            if (!SafePart(p)) return std::nullopt;
            parts.push_back(p);
        }
    if (parts.empty()) return std::nullopt;
    auto it = Folders().find(parts[0]);
    // An unmapped folder keeps its own name and gets an empty extension, which the callers read as
    // "not known".
    FolderMap fm = it != Folders().end() ? it->second : FolderMap{parts[0], ""};
    std::string rest;
    // "Outlines/a/b" leaves "a/b" here. "Outlines" alone leaves nothing, which List accepts and
    // the lookups of single files refuse.
    for (size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "/" : "") + parts[i];
    return std::make_pair(fm, rest);
}

}  // namespace

// Replaces a mapping that already has this name. The extension needs its dot, because it is
// appended to names as it is and compared with path::extension().
void Resources::MapFolder(const std::string& folder, const std::string& contentDir, const std::string& extension) {
    Folders()[folder] = {contentDir, extension};
}

std::optional<fs::path> Resources::PathOf(const std::string& path) {
    auto split = Split(path);
    // Without an extension there is no single path to name; Locate tries several instead.
    if (!split || split->second.empty() || split->first.ext.empty()) return std::nullopt;
    // The extension is appended, not replaced, so a name with a dot keeps all of it: "a.b" becomes
    // "a.b.json".
    return Paths::ContentDir() / split->first.dir / (split->second + split->first.ext);
}

std::optional<fs::path> Resources::Locate(const std::string& path) {
    auto split = Split(path);
    if (!split || split->second.empty()) return std::nullopt;
    fs::path base = Paths::ContentDir() / split->first.dir;
    fs::path file = base / (split->second + split->first.ext);
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    // In an unmapped folder this tries the name exactly as given, so a request may carry its own
    // extension there.
    if (fs::is_regular_file(file, ec)) return file;
    if (split->first.ext.empty()) {
        // Unmapped folders: accept the first known extension.
        for (const char* ext : {".json", ".svg", ".txt", ".wav", ".ogg"}) {
            // The order of the list decides when files share a name: x.json is taken before x.svg.
            fs::path f = base / (split->second + ext);
            if (fs::is_regular_file(f, ec)) return f;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto file = Locate(path);
    if (!file) {
        Log::Error("Resource not found: " + path);
        return std::nullopt;
    }
    // Binary mode keeps the bytes as stored, without line end translation on Windows.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("Resource could not be read: " + path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    // The last argument turns exceptions off; a syntax error then gives a discarded value, which
    // is tested next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Resource is not valid JSON: " + path);
        return std::nullopt;
    }
    return j;
}

std::vector<std::string> Resources::List(const std::string& folder) {
    std::vector<std::string> names;
    auto split = Split(folder);
    if (!split) return names;
    fs::path dir = Paths::ContentDir() / split->first.dir;
    if (!split->second.empty()) dir /= split->second;
    std::error_code ec;
    // A missing folder ends the loop at once and gives an empty list, not an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const fs::path& p = it->path();
        // Without a mapped extension every regular file is listed, so a.json and a.txt both appear
        // as "a".
        if (!split->first.ext.empty() && p.extension() != split->first.ext) continue;
        names.push_back(p.stem().string());
    }
    // Directories are read in no fixed order, so sorting keeps the result the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Resources::ArtName(const std::string& path) {
    auto split = Split(path);
    if (!split || split->first.ext != ".svg" || split->second.empty()) return std::nullopt;
    const std::string& dir = split->first.dir;
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // test.
    if (dir.rfind("art/", 0) != 0) return std::nullopt;
    return dir.substr(4) + "/" + split->second;
}

fs::path Resources::ContentFolder() { return Paths::ContentDir(); }
fs::path Resources::PersistentDataFolder() { return Paths::DataDir(); }

std::string DeviceInfo::SystemLanguage() {
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (v && *v) {
            locale = v;
            break;
        }
    }
    // "pt_BR.UTF-8", "zh-TW", "de_DE@euro" -> language and region.
    std::string lang, region;
    // Letters go to the language until the first separator, then to the region: "pt_BR.UTF-8"
    // gives "pt" and "BR".
    std::string* part = &lang;
    for (char c : locale) {
        if (c == '.' || c == '@' || c == ':') break;
        if (c == '_' || c == '-') {
            if (part == &region) break;
            part = &region;
            continue;
        }
        *part += static_cast<char>(part == &lang ? std::tolower(static_cast<unsigned char>(c))
                                                 : std::toupper(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"},    {"fr", "French"},  {"de", "German"},  {"it", "Italian"},    {"es", "Spanish"},
        {"pt", "Portuguese"}, {"pl", "Polish"},  {"ru", "Russian"}, {"be", "Belarusian"}, {"uk", "Ukrainian"},
        {"ja", "Japanese"},   {"ko", "Korean"},  {"tr", "Turkish"}, {"nl", "Dutch"},      {"sv", "Swedish"},
        {"cs", "Czech"},      {"fi", "Finnish"}, {"el", "Greek"},   {"hu", "Hungarian"},  {"ar", "Arabic"},
    };
    // The region picks the script, so "zh_HK" is traditional and a bare "zh" is simplified.
    if (lang == "zh") return (region == "TW" || region == "HK" || region == "MO") ? "ChineseTraditional" : "ChineseSimplified";
    auto it = kNames.find(lang);
    // "C" was lowered to "c", which the table lacks, so it ends here as English, as does an empty
    // locale.
    return it != kNames.end() ? it->second : "English";
}

std::string DeviceInfo::PlatformKind() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#else
    return "Linux";
#endif
}

int DeviceInfo::ScreenWidth() { return Input::ScreenWidth(); }
int DeviceInfo::ScreenHeight() { return Input::ScreenHeight(); }

}  // namespace sc
