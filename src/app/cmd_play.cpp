#include <iostream>

#include "app/args.h"
#include "app/commands.h"
#include "app/common_options.h"

namespace sc {

int RunPlayCommand(const CommandArgs& argv) {
    try {
        Args args(argv, {"size", "scene", "skeleton"}, {});
        ApplyCommonOptions(args);
    } catch (const ArgsError& e) {
        return UsageError("play", e.what());
    }
    std::cout << "Stackchef is being built. The window is not ready yet; these commands work:\n";
    for (const auto& c : AllCommands()) std::cout << "  stackchef " << c.name << "  - " << c.usage << "\n";
    return 0;
}

}  // namespace sc
