#include "platform/services/link_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace sc {

namespace {

LinkOpener::Launcher& Custom() {
    static LinkOpener::Launcher launcher;
    return launcher;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Handlers started earlier; the ones that have ended are reaped on the next open.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapEnded() {
    std::erase_if(Children(), [](pid_t pid) {
        int status = 0;
        // Zero means the child is still running and stays listed. Its own id means it was just
        // reaped, and -1 that there is nothing to wait for; both leave the list. WNOHANG keeps
        // this from blocking.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

// The desktop's handler, started as a child process with the address as its only argument.
bool LaunchDesktopHandler(const std::string& url) {
    const char* program = "xdg-open";
    std::string arg = url;
    char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser build installs the page's own launcher.
    (void)argv;
    return false;
#endif
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    Children().push_back(pid);
    return true;
}

}  // namespace

bool LinkOpener::IsAllowed(const std::string& url) {
    const size_t scheme = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() <= scheme || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme.
    return url[scheme] != '/';
}

bool LinkOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Link not opened (only http and https addresses are): " + url.substr(0, 200));
        return false;
    }
    ReapEnded();
    const bool ok = Custom() ? Custom()(url) : LaunchDesktopHandler(url);
    if (!ok) Log::Warning("Link could not be opened: " + url);
    return ok;
}

void LinkOpener::SetLauncher(Launcher launcher) { Custom() = std::move(launcher); }

}  // namespace sc
