#pragma once
#include <string>

#include "app/commands/args.h"

namespace sc {
// Applies --data-dir and --seed (and later --lang) to the platform before a command runs.
void ApplyCommonOptions(const Args& args);
// Takes the data folder's lock for the rest of the process. False when another run holds it,
// after the line "stackchef <command>: the data folder ... is in use by another run of the
// game" on standard error (the command then exits 1). A folder where no lock can be made (read
// only, not a folder) is only warned about: nothing can be saved there to collide.
bool LockDataFolder(const std::string& command);
}  // namespace sc
