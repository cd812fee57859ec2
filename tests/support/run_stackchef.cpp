/*
 * Runs a shell command to its end with its streams bound to files in a fresh temporary directory,
 * then reads the output back and deletes the directory. RunStackchef and HasProgram only build
 * command text and go through RunCommand.
 */
#include "support/run_stackchef.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sc {

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::string> ProcessRun::OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

ProcessRun RunCommand(const std::string& command, const std::string& input) {
    // Streams go through files: a child that fills one pipe while we read the other would stall.
    static int runs = 0;
    // The process id separates test processes running side by side, the counter separates calls
    // within one.
    const fs::path dir = fs::temp_directory_path() /
                         ("stackchef-run-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    fs::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the input is written out before
    // the shell opens it.
    std::ofstream(dir / "in", std::ios::binary) << input;
    // The parentheses make the redirections cover the whole command, even one like "a; b".
    const std::string shell = "(" + command + ") <'" + (dir / "in").string() + "' >'" +
                              (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(shell.c_str());
    ProcessRun run;
    // WEXITSTATUS has a meaning only if WIFEXITED holds, and a status of -1 means system() itself
    // failed.
    run.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Read(dir / "out");
    run.err = Read(dir / "err");
    // With an error code, a failed cleanup does not throw and lose the result.
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

ProcessRun RunStackchef(const std::string& arguments, const std::string& input,
                        const std::string& environment) {
    // The shell applies assignments from left to right, so `environment` can replace the dummy
    // drivers.
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + environment + " '" + STACKCHEF_BINARY +
                          "' " + arguments,
                      input);
}

bool HasProgram(const std::string& name) { return RunCommand("command -v " + name).exitCode == 0; }

}  // namespace sc
