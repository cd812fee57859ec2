#pragma once
// The subcommands of the stackchef executable. Each takes the words after its name and
// returns the process exit code: 0 success, 1 failure, 2 wrong command line.
#include <string>
#include <vector>

namespace sc {

using CommandArgs = std::vector<std::string>;

int RunPlayCommand(const CommandArgs& args);
int RunShotCommand(const CommandArgs& args);
int RunSimCommand(const CommandArgs& args);
int RunRulesCommand(const CommandArgs& args);
int RunRecipesCommand(const CommandArgs& args);
int RunConsoleCommand(const CommandArgs& args);
int RunSaveCommand(const CommandArgs& args);
int RunSoundCommand(const CommandArgs& args);
int RunSkeletonCommand(const CommandArgs& args);
int RunSheetCommand(const CommandArgs& args);
int RunClipsCommand(const CommandArgs& args);
int RunReplayCommand(const CommandArgs& args);
int RunDailyCommand(const CommandArgs& args);
// One line of `stackchef console` run in this process on the started managers: its JSON answer
// on one line, or an empty string for a blank line or a comment.
std::string RunConsoleLine(const std::string& line);

struct CommandInfo {
    const char* name;
    int (*run)(const CommandArgs&);
    const char* usage;
};

const std::vector<CommandInfo>& AllCommands();
// Runs the whole command line (without argv[0]); "play" when no command is named.
int RunCommandLine(const CommandArgs& args);

// Prints "stackchef <command>: <message>" on standard error and returns 2.
int UsageError(const std::string& command, const std::string& message);

}  // namespace sc
