// `stackchef rules`: what the next day's rule set would be for a given account state.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/commands/rules_json.h"
#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "session/game_settings.h"

namespace sc {

namespace {

// Prints the rule set that GameSettings prepares for an account state given by options, one JSON
// object for each repeat. The command checks its options, then marks the first so many tutorial
// flags as shown and clears the others. Those flags are shared by the whole process, so they are
// set before any rule set is prepared. Each round then prepares the settings under a log capture
// and adds the captured "type: " line to the JSON.
void SetTutorialsShown(int count) {
    auto& flags = GlobalSettings::IS_TUTORIAL_SHOWN;
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = static_cast<int>(i) < count;
}
}  // namespace

int RunRulesCommand(const CommandArgs& argv) {
    int level, globalLevel, sessionsWithoutBonus, bonusIndex, featureIndex, tutorials, location, repeat;
    float levelProgress, globalProgress;
    bool bossAvailable;
    try {
        Args args(argv,
                  {"level", "level-progress", "global-level", "global-progress", "sessions-without-bonus",
                   "bonus-index", "feature-index", "tutorials-shown", "location", "repeat"},
                  {"boss-available"});
        if (!args.Positional().empty()) throw ArgsError("unexpected argument '" + args.Positional()[0] + "'");
        ApplyCommonOptions(args);
        level = static_cast<int>(args.GetInt("level", 0, 0, 10));
        levelProgress = static_cast<float>(args.GetReal("level-progress", 0.0, 0.0, 1.0));
        globalLevel = static_cast<int>(args.GetInt("global-level", 0, 0, 8));
        globalProgress = static_cast<float>(args.GetReal("global-progress", 0.0, 0.0, 1.0));
        bossAvailable = args.Has("boss-available");
        sessionsWithoutBonus = static_cast<int>(args.GetInt("sessions-without-bonus", 0, 0, 1000000));
        bonusIndex = static_cast<int>(args.GetInt("bonus-index", 0, 0, 1000000));
        featureIndex = static_cast<int>(args.GetInt("feature-index", 0, 0, 1000000));
        // The size of the flag array is a valid value here, because the option is a count: 0
        // clears every flag and the size sets them all.
        tutorials = static_cast<int>(args.GetInt(
            "tutorials-shown", 0, 0, static_cast<long long>(GlobalSettings::IS_TUTORIAL_SHOWN.size())));
        location = static_cast<int>(args.GetInt("location", 0, 0, 4));
        repeat = static_cast<int>(args.GetInt("repeat", 1, 1, 10000));
    } catch (const ArgsError& e) {
        return UsageError("rules", e.what());
    }

    SetTutorialsShown(tutorials);
    // One object is prepared again in every round and not rebuilt, so a field that a preparation
    // leaves alone keeps its value from the round before.
    GameSettings settings;
    for (int r = 0; r < repeat; ++r) {
        std::string line;
        {
            // The capture is made anew for each round, so its lines belong to this preparation
            // only. It ends with the block, before the JSON is printed; the text is kept in a
            // string declared outside.
            LogCapture capture;
            settings.PrepareForNextSession(bossAvailable, sessionsWithoutBonus, bonusIndex, level,
                                           levelProgress, globalLevel, globalProgress, location,
                                           featureIndex);
            // Only lines that begin with "type: " count, and a later match replaces an earlier
            // one. Without a match the "log" key is still written, as an empty string.
            for (const auto& l : capture.Lines())
                if (l.text.rfind("type: ", 0) == 0) line = l.text;
        }
        auto j = GameSettingsToJson(settings);
        j["log"] = line;
        std::cout << j.dump() << '\n';
    }
    std::cout.flush();
    return 0;
}

}  // namespace sc
