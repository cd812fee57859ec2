/*
 * Turns the save command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunSaveCommand(const CommandArgs&) {
    return UsageError("save", "this command is not available in this build yet");
}

}  // namespace sc
