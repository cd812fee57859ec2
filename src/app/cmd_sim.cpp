/*
 * Turns the sim command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunSimCommand(const CommandArgs&) {
    return UsageError("sim", "this command is not available in this build yet");
}

}  // namespace sc
