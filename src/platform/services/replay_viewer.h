#pragma once
// Opens a recorded day in the game's own replay window: a second copy of the running
// executable, started as `stackchef replay FILE` with an argument vector (no shell), so the
// running game keeps its own day and data folder. Only replay files inside the data folder are
// passed on. Until a windowed game installs the real launcher, requests are only recorded
// (headless runs and tests start nothing).
#include <filesystem>
#include <functional>
#include <vector>

namespace sc {

class ReplayViewer {
public:
    // False (after one warning line) for a file that is not the game's own or a launch that failed.
    static bool Open(const std::filesystem::path& file);

    // True when `file` is an existing regular *.replay file inside the data folder.
    static bool IsAllowed(const std::filesystem::path& file);

    using Launcher = std::function<bool(const std::filesystem::path& file)>;
    // Replaces the launcher; nullptr goes back to recording only.
    static void SetLauncher(Launcher launcher);
    // The real launcher: the running executable as a child process.
    static void UseGameExecutable();

    // Every file passed to a launcher since the last ClearRequests(), in order.
    static const std::vector<std::filesystem::path>& Requests();
    static void ClearRequests();
    // What the recording twin answers (true: as if the window opened).
    static void SetRecorderResult(bool ok);
};

}  // namespace sc
