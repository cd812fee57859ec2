/*
 * Turns the console command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunConsoleCommand(const CommandArgs&) {
    return UsageError("console", "this command is not available in this build yet");
}

}  // namespace sc
