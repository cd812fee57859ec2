// The layer rule, read from the sources themselves: every file under src/ may include only its
// own folder and the folders below it, and the areas of the platform never include each other
// round a loop. Backend headers belong to backend files of the platform alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The allowed order, from the bottom up. The platform is one layer (its areas may include
// each other in any direction that makes no loop); each game folder is a layer of its own; the
// app sits on top. A new folder under src/ goes into this list first.
const std::vector<std::string> kLayers = {
    "platform", "persistence", "localization", "session", "audio", "progression",
    "widgets",  "playfield",   "characters",   "screens", "app",
};

// Headers of the libraries behind the platform, and the file-name prefixes that mark a backend
// file (platform/render/sdl_window.cpp), so a port knows what to replace.
const std::vector<std::string> kBackendHeaders = {"SDL",   "box2d/", "librsvg/",   "cairo",    "fontconfig/",
                                                  "libav", "libsw",  "emscripten", "stb_image"};
// web_ files are the browser build's backends (the page, its storage, its baked pictures).
const std::vector<std::string> kBackendFilePrefixes = {"sdl_", "box2d_", "rsvg_", "cairo_", "libav_", "web_"};

struct Include {
    std::string path;  // as written between the quotes or brackets
    bool quoted = false;
    int line = 0;
};

struct SourceFile {
    std::string path;    // relative to src/, e.g. "session/recipe_generator.h"
    std::string folder;  // "session", or "platform/render" inside the platform
    std::vector<Include> includes;
};

std::string FolderOf(const std::string& relative) {
    const auto slash = relative.find('/');
    if (slash == std::string::npos) return "";
    const std::string top = relative.substr(0, slash);
    if (top != "platform") return top;
    const auto next = relative.find('/', slash + 1);
    return next == std::string::npos ? top : relative.substr(0, next);
}

std::string LayerOf(const std::string& folder) { return folder.substr(0, folder.find('/')); }

int RankOf(const std::string& folder) {
    const auto it = std::find(kLayers.begin(), kLayers.end(), LayerOf(folder));
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

std::vector<Include> ReadIncludes(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_of("\"<", i + 7);
        if (i == std::string::npos) continue;
        const char close = line[i] == '"' ? '"' : '>';
        const std::size_t end = line.find(close, i + 1);
        if (end == std::string::npos) continue;
        out.push_back({line.substr(i + 1, end - i - 1), close == '"', number});
    }
    return out;
}

std::vector<SourceFile> ReadSources(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        SourceFile f;
        f.path = fs::relative(entry.path(), root).generic_string();
        f.folder = FolderOf(f.path);
        f.includes = ReadIncludes(entry.path());
        files.push_back(std::move(f));
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const std::string& p) { return text.rfind(p, 0) == 0; });
}

// Every include that breaks the order, as "file:line includes what: why".
std::vector<std::string> OrderViolations(const std::vector<SourceFile>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) {
        const int own = RankOf(f.folder);
        if (own < 0) {
            out.push_back(f.path + ": folder \"" + LayerOf(f.folder) + "\" is not in the layer order");
            continue;
        }
        for (const auto& inc : f.includes) {
            const std::string where = f.path + ":" + std::to_string(inc.line) + " includes " + inc.path;
            if (!inc.quoted) {
                if (!StartsWithAny(inc.path, kBackendHeaders)) continue;
                const std::string name = fs::path(f.path).filename().string();
                if (LayerOf(f.folder) != "platform")
                    out.push_back(where + ": backend headers belong to src/platform/");
                else if (!StartsWithAny(name, kBackendFilePrefixes))
                    out.push_back(where +
                                  ": a file that talks to a backend is named after it (sdl_window.cpp)");
                continue;
            }
            const std::string target = FolderOf(inc.path);
            const int rank = RankOf(target);
            if (rank < 0)
                out.push_back(where + ": not a folder of the layer order");
            else if (rank > own)
                out.push_back(where + ": " + LayerOf(target) + " sits above " + LayerOf(f.folder));
            else if (rank == own && LayerOf(target) != "platform" && target != f.folder)
                out.push_back(where + ": " + target + " and " + f.folder + " share a layer");
        }
    }
    return out;
}

// Folders that include each other, directly or round a longer loop, each loop as "a -> b -> a".
std::vector<std::string> Loops(const std::vector<SourceFile>& files) {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& f : files)
        for (const auto& inc : f.includes)
            if (inc.quoted && FolderOf(inc.path) != f.folder && !FolderOf(inc.path).empty())
                graph[f.folder].insert(FolderOf(inc.path));
    std::vector<std::string> loops;
    std::set<std::string> reported;
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        for (const auto& next : graph[node]) {
            if (state[next] == 1) {
                std::string loop;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    loop += *it + " -> ";
                loop += next;
                if (reported.insert(loop).second) loops.push_back(loop);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, _] : graph)
        if (state[node] == 0) visit(node);
    return loops;
}

std::string Lines(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& s : items) text += "\n  " + s;
    return text;
}

const fs::path kSources = STACKCHEF_SOURCE_DIR;

TEST(IncludeLayers, EveryFileIncludesOnlyItsOwnLayerAndTheOnesBelow) {
    const auto files = ReadSources(kSources);
    ASSERT_GT(files.size(), 100u) << "no sources found in " << kSources;
    const auto violations = OrderViolations(files);
    EXPECT_TRUE(violations.empty()) << "includes against the layer order:" << Lines(violations);
}

TEST(IncludeLayers, NoFoldersIncludeEachOther) {
    const auto loops = Loops(ReadSources(kSources));
    EXPECT_TRUE(loops.empty()) << "folders that include each other:" << Lines(loops);
}

// A folder's name says which room it is: no two folders of the game and the app share one (the
// platform's areas may mirror the game's, as audio/ does).
TEST(IncludeLayers, NoTwoFoldersOfTheGameAndTheAppShareAName) {
    std::map<std::string, std::vector<std::string>> byName;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        if (!entry.is_directory()) continue;
        const std::string relative = fs::relative(entry.path(), kSources).generic_string();
        if (LayerOf(relative) == "platform") continue;
        byName[entry.path().filename().string()].push_back(relative);
    }
    std::vector<std::string> clashes;
    for (const auto& [name, folders] : byName)
        if (folders.size() > 1) {
            std::string line = name + ":";
            for (const auto& f : folders) line += " " + f;
            clashes.push_back(line);
        }
    EXPECT_TRUE(clashes.empty()) << "folders that share a name:" << Lines(clashes);
}

// A file a reader can hold in mind: none under src/ runs past 800 lines.
TEST(IncludeLayers, NoSourceFileIsOver800Lines) {
    constexpr int kMaxLines = 800;
    std::vector<std::string> longFiles;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        if (lines > kMaxLines)
            longFiles.push_back(fs::relative(entry.path(), kSources).generic_string() + ": " +
                                std::to_string(lines) + " lines");
    }
    EXPECT_TRUE(longFiles.empty()) << "files over " << kMaxLines << " lines:" << Lines(longFiles);
}

// The checks themselves, on made-up files: each kind of fault is found, and a clean set is not
// mistaken for one.
TEST(IncludeLayers, TheChecksFindEachKindOfFault) {
    auto file = [](std::string path, std::vector<Include> includes) {
        return SourceFile{path, FolderOf(path), std::move(includes)};
    };
    struct Case {
        const char* name;
        std::vector<SourceFile> files;
        std::size_t violations, loops;
    };
    const Case cases[] = {
        {"downward includes",
         {file("session/a.h",
               {{"persistence/b.h", true, 1}, {"platform/core/c.h", true, 2}, {"vector", false, 3}}),
          file("app/d.cpp", {{"session/a.h", true, 1}})},
         0,
         0},
        {"an upward include", {file("session/a.h", {{"progression/b.h", true, 4}})}, 1, 0},
        {"platform reaching into the game", {file("platform/ui/a.h", {{"widgets/b.h", true, 1}})}, 1, 0},
        {"a backend header in game code", {file("widgets/a.cpp", {{"SDL.h", false, 1}})}, 1, 0},
        {"a backend header in a file not named after it",
         {file("platform/render/window.cpp", {{"SDL.h", false, 1}})},
         1,
         0},
        {"a backend header in a backend file",
         {file("platform/render/sdl_window.cpp", {{"SDL.h", false, 1}})},
         0,
         0},
        {"a folder outside the order", {file("gadgets/a.h", {})}, 1, 0},
        {"two platform areas including each other",
         {file("platform/render/a.cpp", {{"platform/ui/b.h", true, 1}}),
          file("platform/ui/b.cpp", {{"platform/render/c.h", true, 1}})},
         0,
         1},
        {"a loop through three areas",
         {file("platform/core/a.cpp", {{"platform/tween/b.h", true, 1}}),
          file("platform/tween/b.cpp", {{"platform/input/c.h", true, 1}}),
          file("platform/input/c.cpp", {{"platform/core/a.h", true, 1}})},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderViolations(c.files).size(), c.violations) << Lines(OrderViolations(c.files));
        EXPECT_EQ(Loops(c.files).size(), c.loops) << Lines(Loops(c.files));
    }
}

}  // namespace
