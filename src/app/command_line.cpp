/*
 * Picks the command to run from the first word and hands it the remaining words. One table drives
 * both the dispatch and the help text, so an entry added there shows up in both. The command's
 * return value is passed back unchanged, while bad usage and unknown names give 2.
 */
#include <cstdio>
#include <iostream>

#include "app/commands.h"

namespace sc {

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
    };
    return commands;
}

int UsageError(const std::string& command, const std::string& message) {
    std::fprintf(stderr, "stackchef %s: %s\n", command.c_str(), message.c_str());
    return 2;
}

static void PrintHelp() {
    std::cout << "usage: stackchef [command] [options]\n\ncommands:\n";
    for (const auto& c : AllCommands()) std::printf("  %-10s %s\n", c.name, c.usage);
    std::cout << "\ncommon options: --data-dir DIR, --seed N, --lang ID, --headless, --help\n";
}

int RunCommandLine(const CommandArgs& args) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        PrintHelp();
        return 0;
    }
    // This default must match a name in the table, or a run without arguments would end as an
    // unknown command.
    std::string name = "play";
    CommandArgs rest = args;
    // A leading dash means no command was named: "--seed 3" runs play with both words kept, while
    // "sim --seed 3" runs sim with "--seed 3".
    if (!args.empty() && args[0].rfind("-", 0) != 0) {
        name = args[0];
        rest.assign(args.begin() + 1, args.end());
    }
    for (const auto& c : AllCommands())
        if (name == c.name) return c.run(rest);
    std::fprintf(stderr, "stackchef: unknown command '%s' (try --help)\n", name.c_str());
    return 2;
}

}  // namespace sc
