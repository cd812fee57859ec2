/*
 * Turns the rules command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunRulesCommand(const CommandArgs&) {
    return UsageError("rules", "this command is not available in this build yet");
}

}  // namespace sc
