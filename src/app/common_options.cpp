/*
 * Applies --data-dir and --seed to process-wide state, leaving alone whatever was not given.
 */
#include "app/common_options.h"

#include "platform/core/paths.h"
#include "platform/core/random.h"

namespace sc {

void ApplyCommonOptions(const Args& args) {
    if (auto dir = args.Get("data-dir")) {
        if (dir->empty()) throw ArgsError("option --data-dir needs a folder");
        Paths::SetDataDirOverride(*dir);
    }
    if (args.Get("seed")) {
        // Negative seeds are out of range, so the cast to unsigned keeps the value.
        long long seed = args.GetInt("seed", 0, 0, 9223372036854775807LL);
        Random::Seed(static_cast<std::uint64_t>(seed));
    }
}

}  // namespace sc
