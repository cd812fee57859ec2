// `stackchef rules`: what the next day's rule set would be for a given account state.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "persistence/global_settings.h"
#include "platform/core/log.h"
#include "session/game_settings.h"

namespace sc {

namespace {

// A float to six significant digits, as a designer reads the rules: 0.225, not 0.22500001
// (the float sum 0.2 + 0.5 x 0.05 lands one step above the nearest float to 0.225).
double JsonFloat(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(value));
    return std::strtod(buf, nullptr);
}

nlohmann::ordered_json GameSettingsToJson(const GameSettings& s) {
    using json = nlohmann::ordered_json;
    json j;
    j["sessionType"] = GameSettings::TypeName(s.SessionType);
    j["bonusType"] = GameSettings::BonusTypeName(s.SessionBonusType);
    j["gameDuration"] = JsonFloat(s.GameDuration);
    j["onActionBonusTime"] = JsonFloat(s.OnActionBonusTime);
    j["maxFailCount"] = s.MaxFailCount;
    j["movingButtonsSpeed"] = JsonFloat(s.MovingButtonsSpeed);
    j["availableIdsRepeatCount"] = s.AvailableIdsRepeatCount;
    j["shuffleAvailableIdsOnInit"] = s.ShuffleAvailableIdsOnInit;
    j["appearenceSwitchingPercent"] = JsonFloat(s.BaseAppearenceSwitchingPercent());
    j["skinnedHiddenRatio"] = JsonFloat(s.SkinnedHiddenRatio);
    j["skinnedQuantity"] = s.SkinnedQuantity;
    j["hiddenSwitchingRate"] = s.HiddenSwitchingRate;
    j["skinnedSwitchingRate"] = s.SkinnedSwitchingRate;
    j["featureScheme"] = s.FeatureScheme().ToString();
    auto ints = [](const EndlessQueue<int>& q) {
        json a = json::array();
        for (int v : q.Items()) a.push_back(v);
        return a;
    };
    j["recipeSizeQueue"] = ints(s.RecipeSizeQueue());
    json patterns = json::array();
    for (const auto& p : s.RecipePatternsQueue().Items()) patterns.push_back(p ? p->ToString() : "");
    j["recipePatternQueue"] = patterns;
    j["requirementCountQueue"] = ints(s.RequirementCountQueue());
    j["cloudRequirementQueue"] = ints(s.CloudRequirementQueue());
    return j;
}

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
        tutorials = static_cast<int>(args.GetInt("tutorials-shown", 0, 0,
                                                 static_cast<long long>(GlobalSettings::IS_TUTORIAL_SHOWN.size())));
        location = static_cast<int>(args.GetInt("location", 0, 0, 4));
        repeat = static_cast<int>(args.GetInt("repeat", 1, 1, 10000));
    } catch (const ArgsError& e) {
        return UsageError("rules", e.what());
    }

    SetTutorialsShown(tutorials);
    GameSettings settings;
    for (int r = 0; r < repeat; ++r) {
        std::string line;
        {
            LogCapture capture;
            settings.PrepareForNextSession(bossAvailable, sessionsWithoutBonus, bonusIndex, level, levelProgress,
                                           globalLevel, globalProgress, location, featureIndex);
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
