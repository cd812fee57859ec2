/*
 * Turns the shot command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunShotCommand(const CommandArgs&) {
    return UsageError("shot", "this command is not available in this build yet");
}

}  // namespace sc
