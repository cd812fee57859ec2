#pragma once
#include "app/commands/args.h"

namespace sc {
// Applies --data-dir and --seed (and later --lang) to the platform before a command runs.
void ApplyCommonOptions(const Args& args);
}  // namespace sc
