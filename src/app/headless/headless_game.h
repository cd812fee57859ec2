#pragma once
// A whole game brought up headless in a fresh data folder of its own, with a fixed clock and
// seed, for the clip recorder and the benchmarks. It leaves the engine as it found it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace sc {

struct HeadlessGameOptions {
    std::string folder;  // name of the data folder under the temporary folder (the process id is added)
    std::uint64_t seed = 9;
    int width = 540;
    int height = 960;
    // Adjusts the global settings after they are put back to their start values, before the game
    // starts.
    std::function<void()> settings;
};

// Where a replayed day starts from.
struct HeadlessGameStart {
    // Puts files into the fresh data folder before the game loads it.
    std::function<void(const std::filesystem::path& folder)> prepareFolder;
    // The fixed wall clock's start, in its ticks (0: a fixed day in 2027).
    std::int64_t wallClockTicks = 0;
};

class HeadlessGame {
public:
    explicit HeadlessGame(const HeadlessGameOptions& options, const HeadlessGameStart& start = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    const std::filesystem::path& Folder() const { return _dir; }

private:
    std::filesystem::path _dir;
};

}  // namespace sc
