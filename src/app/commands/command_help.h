#pragma once
// What `--help` prints for the program and for each command, and the manual page made from the
// same text. A command's new option goes into its entry in command_help.cpp.
#include <ostream>
#include <string>
#include <vector>

namespace sc {

struct OptionHelp {
    const char* option;  // as typed, with its value: "--scene NAME"
    const char* text;
};

struct CommandHelp {
    const char* name;
    const char* synopsis;     // after "stackchef "; several forms on separate lines
    const char* description;  // sentences, may run over several lines
    std::vector<OptionHelp> options;
};

// The program's version, from the build.
const char* ProgramVersion();

// The entry of a command, or null for a name without one.
const CommandHelp* FindCommandHelp(const std::string& name);
const std::vector<OptionHelp>& CommonOptionHelp();

void PrintProgramHelp(std::ostream& out);
void PrintCommandHelp(std::ostream& out, const CommandHelp& help);
// The manual page (section 6) in roff.
void PrintManPage(std::ostream& out);

}  // namespace sc
