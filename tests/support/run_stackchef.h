#pragma once
// Runs the game's binary, or a tool the tests need, as a child process: the command line tried
// the way a player or a content author types it. The child gets SDL's dummy drivers, `input` on
// its standard input, and both of its streams come back.
#include <string>
#include <vector>

namespace sc {

struct ProcessRun {
    int exitCode = -1;  // -1 when it did not exit by itself
    std::string out;
    std::string err;

    // Standard output split into its non-empty lines.
    std::vector<std::string> OutLines() const;
};

// `arguments` is shell text after the binary's path (quote paths with '...'); `environment`
// is shell assignments put before it ("XDG_CACHE_HOME='/tmp/x'").
ProcessRun RunStackchef(const std::string& arguments, const std::string& input = "",
                        const std::string& environment = "");
// Any shell command, captured the same way (ffmpeg, python3).
ProcessRun RunCommand(const std::string& command, const std::string& input = "");
// Whether a program is on the PATH.
bool HasProgram(const std::string& name);

}  // namespace sc
