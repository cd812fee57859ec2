/*
 * Checks a replay file, notes the request and hands it to the installed launcher, or answers with
 * the stored recorder result when none is installed. The launcher, the requests, that result and
 * the list of child processes are function statics, so they are shared by the whole process.
 */
#include "platform/services/replay_viewer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/paths.h"

extern char** environ;

namespace sc {

namespace fs = std::filesystem;

namespace {

ReplayViewer::Launcher& Custom() {
    static ReplayViewer::Launcher launcher;
    return launcher;
}

std::vector<fs::path>& RequestList() {
    static std::vector<fs::path> requests;
    return requests;
}

bool& RecorderResult() {
    static bool ok = true;
    return ok;
}

// Viewers started earlier; the ones that have ended are reaped on the next open.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

// With WNOHANG, waitpid gives 0 for a child still running, its id once it has ended and -1 on an
// error; the last two leave the list. Without this, ended viewers would stay behind as zombies.
void ReapEnded() {
    std::erase_if(Children(), [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool LaunchSelf(const fs::path& file) {
    const fs::path exe = Paths::ExecutablePath();
    if (exe.empty()) return false;
    // The argument vector wants writable characters, so these local strings own them until the
    // spawn call returns.
    std::string program = exe.string(), command = "replay", arg = file.string();
    char* argv[] = {program.data(), command.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    Children().push_back(pid);
    return true;
}

// Compares whole path parts, so "/data2/x" does not count as inside "/data". The last test also
// refuses the folder itself.
bool Inside(const fs::path& file, const fs::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f)
        if (f == file.end() || *f != *d) return false;
    return f != file.end();
}

}  // namespace

bool ReplayViewer::IsAllowed(const fs::path& file) {
    std::error_code ec;
    if (file.extension() != ".replay" || !fs::is_regular_file(file, ec)) return false;
    // Links and ".." are resolved before the comparison, so a link is judged by the file it points
    // to.
    const fs::path real = fs::canonical(file, ec);
    if (ec) return false;
    const fs::path data = fs::weakly_canonical(Paths::DataDir(), ec);
    return !ec && Inside(real, data);
}

bool ReplayViewer::Open(const fs::path& file) {
    if (!IsAllowed(file)) {
        Log::Warning("Replay not opened (not a replay in the data folder): " + file.string().substr(0, 300));
        return false;
    }
    ReapEnded();
    // Noted before the launch, so a request whose launch fails is listed too.
    RequestList().push_back(file);
    const bool ok = Custom() ? Custom()(file) : RecorderResult();
    if (!ok) Log::Warning("The replay window could not be started for " + file.string());
    return ok;
}

void ReplayViewer::SetLauncher(Launcher launcher) { Custom() = std::move(launcher); }
void ReplayViewer::UseGameExecutable() { Custom() = LaunchSelf; }
const std::vector<fs::path>& ReplayViewer::Requests() { return RequestList(); }
void ReplayViewer::ClearRequests() { RequestList().clear(); }
void ReplayViewer::SetRecorderResult(bool ok) { RecorderResult() = ok; }

}  // namespace sc
