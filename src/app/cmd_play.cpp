/*
 * Opens the skeleton viewer at 540 by 960 when --skeleton names a file, and otherwise prints the
 * command list and returns 0. An ArgsError from either the options or the viewer becomes a usage
 * error.
 */
#include <iostream>

#include "app/args.h"
#include "app/commands.h"
#include "app/common_options.h"
#include "app/skeleton_viewer.h"

namespace sc {

int RunPlayCommand(const CommandArgs& argv) {
    try {
        Args args(argv, {"size", "scene", "skeleton"}, {});
        ApplyCommonOptions(args);
        if (auto file = args.Get("skeleton")) return RunSkeletonViewer(*file, 540, 960);
    } catch (const ArgsError& e) {
        return UsageError("play", e.what());
    }
    std::cout << "Stackchef is being built. The window is not ready yet; these commands work:\n";
    for (const auto& c : AllCommands()) std::cout << "  stackchef " << c.name << "  - " << c.usage << "\n";
    return 0;
}

}  // namespace sc
