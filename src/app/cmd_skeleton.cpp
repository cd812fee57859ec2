/*
 * Turns the skeleton command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunSkeletonCommand(const CommandArgs&) {
    return UsageError("skeleton", "this command is not available in this build yet");
}

}  // namespace sc
