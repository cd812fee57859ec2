/*
 * Turns the words of the command line into a call of one command and hands back its exit code.
 * RunCommandLine first deals with the version, manual page and help requests, which count only as
 * the first word, then picks a command from the static table and passes it the remaining words.
 * Help asked for after a command's name is answered here, so the command itself is not entered.
 */
#include <cstdio>
#include <iostream>

#include "app/commands/command_help.h"
#include "app/commands/commands.h"
#include "screens/day/day_recorder.h"

namespace sc {

// The order of the rows is the order in the program help and the manual page. A new command needs
// a row here and an entry of the same name in command_help.cpp; no compile error tells when the
// second is absent.
const std::vector<CommandInfo>& AllCommands() {
    static const std::vector<CommandInfo> commands{
        {"play", RunPlayCommand, "the game in a window (default)"},
        {"shot", RunShotCommand, "a screenshot of a scene at a moment, without a window"},
        {"sim", RunSimCommand, "whole days played headless by a bot"},
        {"rules", RunRulesCommand, "the rule set the next day would get, as JSON"},
        {"recipes", RunRecipesCommand, "generated recipes with their clouds and taps, as JSON"},
        {"console", RunConsoleCommand, "developer commands from standard input, JSON out"},
        {"save", RunSaveCommand, "save dump FILE: a save file decoded to JSON"},
        {"sound", RunSoundCommand, "sound NAME --out FILE.wav: render a clip or track"},
        {"skeleton", RunSkeletonCommand, "skeleton FILE --out FILE.png: draw a skeleton"},
        {"sheet", RunSheetCommand, "sheet --out DIR: contact sheets of all pictures"},
        {"clips", RunClipsCommand, "the tutorial pages' clips, filmed from scripted days"},
        {"replay", RunReplayCommand, "replay FILE: a recorded day in a window, or --headless to check it"},
        {"daily", RunDailyCommand, "the daily challenge of a date: --print its rules, or play it by the bot"},
    };
    return commands;
}

// Returns the exit code so that a caller can print and leave in one statement: `return
// UsageError(...)`.
int UsageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "stackchef %s: %s\n", command.c_str(), message.c_str());
    return 2;
}

namespace {

// Looks at each word whole, so a "-h" meant as another option's value also counts.
bool AsksForHelp(const CommandArgs& args) {
    for (const auto& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

}  // namespace

int RunCommandLine(const CommandArgs& args) {
    // Comes before any command runs, so DayRecorder has the version by then.
    DayRecorder::SetGameVersion(ProgramVersion());
    if (!args.empty() && (args[0] == "--version" || args[0] == "version")) {
        if (args.size() > 1) return UsageError("--version", "takes nothing after it");
        std::cout << "stackchef " << ProgramVersion() << "\n";
        return 0;
    }
    if (!args.empty() && args[0] == "--man") {
        PrintManPage(std::cout);
        return 0;
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        // `stackchef help COMMAND` is that command's --help.
        if (args[0] == "help" && args.size() > 1) {
            if (const CommandHelp* h = FindCommandHelp(args[1])) {
                PrintCommandHelp(std::cout, *h);
                return 0;
            }
            std::fprintf(stderr, "stackchef: unknown command '%s' (try --help)\n", args[1].c_str());
            return 2;
        }
        PrintProgramHelp(std::cout);
        return 0;
    }
    std::string name = "play";
    CommandArgs rest = args;
    // rfind with position 0 tests only the start of the word. `stackchef --scene X` therefore runs
    // play with both words, while `stackchef shot --list` runs shot with "--list" alone.
    if (!args.empty() && args[0].rfind("-", 0) != 0) {
        name = args[0];
        rest.assign(args.begin() + 1, args.end());
    }
    for (const auto& c : AllCommands()) {
        if (name != c.name) continue;
        // Asking for help never runs the command, whatever else the line says.
        if (AsksForHelp(rest)) {
            if (const CommandHelp* h = FindCommandHelp(name))
                PrintCommandHelp(std::cout, *h);
            else
                PrintProgramHelp(std::cout);
            return 0;
        }
        return c.run(rest);
    }
    std::fprintf(stderr, "stackchef: unknown command '%s' (try --help)\n", name.c_str());
    return 2;
}

}  // namespace sc
