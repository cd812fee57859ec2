/*
 * Turns the sound command down with a usage error, code 2.
 */
#include "app/commands.h"

namespace sc {

int RunSoundCommand(const CommandArgs&) {
    return UsageError("sound", "this command is not available in this build yet");
}

}  // namespace sc
