/*
 * Hands the arguments after the program name to RunCommandLine and turns a thrown standard
 * exception into a message and exit code 1.
 */
#include <exception>
#include <iostream>

#include "app/commands/commands.h"
#include "platform/core/paths.h"

int main(int argc, char** argv) {
    sc::Paths::SetExecutablePath(argv[0]);
    sc::CommandArgs args(argv + 1, argv + argc);
    try {
        return sc::RunCommandLine(args);
    } catch (const std::exception& e) {
        std::cerr << "stackchef: " << e.what() << "\n";
        return 1;
    }
}
