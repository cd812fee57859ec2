/*
 * Turns the recipes command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunRecipesCommand(const CommandArgs&) {
    return UsageError("recipes", "this command is not available in this build yet");
}

}  // namespace sc
