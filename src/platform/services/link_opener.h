#pragma once
// Opens a web address with the desktop's handler for links. Only http and https addresses
// are passed on, and the handler is started directly (no shell), so an address cannot run
// anything else. Tests and headless runs swap the launcher for a recorder.
#include <functional>
#include <string>

namespace sc {

class LinkOpener {
public:
    // True when the address is an http or https address without spaces or control characters.
    static bool IsAllowed(const std::string& url);
    // False (after one warning line) for an address that is not allowed or a launch that failed.
    static bool Open(const std::string& url);

    using Launcher = std::function<bool(const std::string& url)>;
    // Replaces the launcher (nullptr: the desktop's handler again).
    static void SetLauncher(Launcher launcher);
};

}  // namespace sc
