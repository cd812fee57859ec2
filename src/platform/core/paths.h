#pragma once
// Where the game finds its shipped content and keeps the player's files.
#include <filesystem>
#include <string>

namespace sc {

class Paths {
public:
    // Shipped content: $STACKCHEF_CONTENT, else content/ next to the executable, else the
    // install prefix (share/stackchef/content), else the source tree the build came from.
    static std::filesystem::path ContentDir();
    static std::filesystem::path Content(const std::string& relative) { return ContentDir() / relative; }

    // The player's data folder: --data-dir, else $XDG_DATA_HOME/stackchef, else
    // ~/.local/share/stackchef. Not created here; savers create it on first write.
    static std::filesystem::path DataDir();
    static void SetDataDirOverride(const std::filesystem::path& dir);

    // Rasterised art and other rebuildable files: $XDG_CACHE_HOME/stackchef, else ~/.cache/stackchef.
    static std::filesystem::path CacheDir();

    // Called once by main() with argv[0] so content can be found next to the executable.
    static void SetExecutablePath(const std::filesystem::path& exe);
    // The running executable, as SetExecutablePath found it ("" before it was called).
    static std::filesystem::path ExecutablePath();
    static void SetContentDirOverride(const std::filesystem::path& dir);
};

}  // namespace sc
