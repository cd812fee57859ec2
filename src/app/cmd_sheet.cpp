/*
 * Turns the sheet command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunSheetCommand(const CommandArgs&) {
    return UsageError("sheet", "this command is not available in this build yet");
}

}  // namespace sc
