/*
 * Works out where shipped content, player data and cached files live. Each lookup runs its search
 * afresh, from explicit overrides through environment variables to fixed fallbacks, so a setter
 * affects later calls but not paths already handed out. No folder is created here.
 */
#include "platform/core/paths.h"

#include <cstdlib>
#include <system_error>

namespace sc {
namespace fs = std::filesystem;
namespace {
// Empty means no override was given, so passing an empty path to the setter removes it again.
fs::path& DataOverride() {
    static fs::path p;
    return p;
}
fs::path& ContentOverride() {
    static fs::path p;
    return p;
}
fs::path& ExePath() {
    static fs::path p;
    return p;
}
// A variable set to "" counts as unset.
fs::path Env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? fs::path(v) : fs::path();
}
fs::path Home() {
    fs::path h = Env("HOME");
    return h.empty() ? fs::path(".") : h;
}
// The error_code overload makes a failed lookup count as "no" instead of throwing.
bool IsDir(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}
}  // namespace

void Paths::SetExecutablePath(const fs::path& exe) {
    std::error_code ec;
    // Started through PATH, argv[0] is a bare name that says nothing of where the file is; the
    // system knows (Linux).
    if (fs::path self = fs::read_symlink("/proc/self/exe", ec); !ec && self.is_absolute()) {
        ExePath() = self;
        return;
    }
    // Accepts a path whose last parts don't exist; on an error the path is kept as given.
    fs::path abs = fs::weakly_canonical(exe, ec);
    ExePath() = ec ? exe : abs;
}

fs::path Paths::ExecutablePath() { return ExePath(); }

void Paths::SetContentDirOverride(const fs::path& dir) { ContentOverride() = dir; }
void Paths::SetDataDirOverride(const fs::path& dir) { DataOverride() = dir; }

fs::path Paths::ContentDir() {
    if (!ContentOverride().empty()) return ContentOverride();
    if (fs::path env = Env("STACKCHEF_CONTENT"); !env.empty()) return env;
    if (!ExePath().empty()) {
        fs::path dir = ExePath().parent_path();
        if (IsDir(dir / "content")) return dir / "content";
        // For /usr/bin/game this tries /usr/share/stackchef/content. Unlike these two candidates,
        // the override and the environment variable are returned without checking that they exist.
        if (IsDir(dir.parent_path() / "share" / "stackchef" / "content"))
            return dir.parent_path() / "share" / "stackchef" / "content";
    }
#ifdef STACKCHEF_SOURCE_CONTENT_DIR
    return fs::path(STACKCHEF_SOURCE_CONTENT_DIR);
#else
    return fs::path("content");
#endif
}

fs::path Paths::DataDir() {
    if (!DataOverride().empty()) return DataOverride();
    if (fs::path xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg / "stackchef";
    return Home() / ".local" / "share" / "stackchef";
}

fs::path Paths::CacheDir() {
    if (fs::path xdg = Env("XDG_CACHE_HOME"); !xdg.empty()) return xdg / "stackchef";
    return Home() / ".cache" / "stackchef";
}

}  // namespace sc
