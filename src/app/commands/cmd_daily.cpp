// `stackchef daily`: the daily challenge of a date, printed or played by the bot.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/commands/rules_json.h"
#include "app/headless/day_simulator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "progression/daily_record.h"
#include "screens/day/daily_session.h"
#include "screens/day/day_recorder.h"
#include "session/daily_challenge.h"
#include "session/recipe_generator.h"

namespace sc {

namespace {

// The date's rule set and its first recipes; nothing here reads the data folder.
nlohmann::ordered_json DailyJson(const DailyRules& rules, int recipes) {
    using json = nlohmann::ordered_json;
    // The capture has to be in place before InitializeSettings and the generator run, because it
    // covers what they log until the function returns. Standard output then carries the JSON
    // alone.
    LogCapture capture;  // the rule set's own lines stay off standard output
    // One stream serves the whole preview: it goes to the rule set first and, through the scope
    // further down, to the recipes. Swapping those two steps would change which draws each of them
    // gets for the same date.
    RandomGenerator::State stream = rules.RandomState();
    GameSettings settings;
    rules.InitializeSettings(settings, stream);
    json j;
    j["date"] = rules.date.ToString();
    j["seed"] = rules.seed;
    j["locationId"] = rules.locationId;
    j["level"] = rules.level;
    j["globalLevel"] = rules.globalLevel;
    j["sessionType"] = GameSettings::TypeName(rules.sessionType);
    j["bonusType"] = GameSettings::BonusTypeName(rules.bonusType);
    j["unlockedIngredients"] = rules.UnlockedIngredients();
    j["rules"] = GameSettingsToJson(settings);
    RandomStreamScope scope(stream);
    RecipeGenerator generator;
    generator.SetLocationId(rules.locationId);
    generator.SetUnlockedIngredients(rules.UnlockedIngredients());
    // The key is present only on an ingredient day. Readers of the JSON must test for it rather
    // than expect a null.
    if (rules.bonusType == GameSettings::BonusType::IngredientDay)
        j["ingredientDayIngredientId"] = generator.IngredientDayIngredientId();
    json list = json::array();
    // One generator and one settings object serve the whole list, so the recipes form a sequence.
    // RecipeToJson reads the generator's present state, so each recipe must be stored before
    // NextRecipe is called again. With the default of 3, the list holds the date's first three.
    for (int i = 0; i < recipes; ++i) {
        generator.NextRecipe(settings);
        list.push_back(RecipeToJson(generator));
    }
    j["recipes"] = list;
    return j;
}

// Plays the armed date once and returns the exit code: 1 when the folder cannot be locked, the day
// fails or no replay was written, else 0. Only the replay's path goes to standard output, so a
// script can read it; the summary and the errors go to standard error.
int PlayHeadless(const DailyDate& date, const DaySimulator::Options& options) {
    if (!LockDataFolder("daily")) return 1;
    Log::SetQuiet(true);
    int code = 0;
    {
        // The simulator lives in its own block so that it is destroyed before Engine::Quit runs
        // below.
        DaySimulator sim(options);
        // This must be asked before the day is played, since afterwards the record may already
        // count this try. The answer only chooses the wording of the summary line.
        const bool first = !DailyRecord::Load(Paths::DataDir()).Played(date);
        // Arming comes before PlayDay, so the simulated day is the daily one and not an ordinary
        // day. If the day fails, the date is disarmed again.
        DailySession::Arm(date, true);
        SimDayRow row;
        std::string error;
        if (!sim.PlayDay(row, &error)) {
            DailySession::Disarm();
            std::fprintf(stderr, "stackchef daily: %s\n", error.c_str());
            code = 1;
        } else {
            // The record is read from the folder a second time, because the first load was a
            // temporary from before the day. The streak printed is the one that holds after this
            // run.
            const DailyRecord record = DailyRecord::Load(Paths::DataDir());
            std::fprintf(stderr, "stackchef daily: %s: %d right, %d wrong, %s; streak %d\n",
                         date.ToString().c_str(), row.rightTaps, row.wrongTaps,
                         first ? "the try for the record" : "practice", record.Streak(date));
            const auto& path = DayRecorder::LastReplayPath();
            // An empty path makes the command fail even though the day was played and its summary
            // is already printed.
            if (path.empty()) {
                std::fprintf(stderr, "stackchef daily: the day's replay could not be written\n");
                code = 1;
            } else {
                std::cout << path.string() << "\n";
            }
        }
    }
    std::cout.flush();
    if (!Engine::IsQuitRequested()) Engine::Quit();
    return code;
}

}  // namespace

// stackchef daily [--date YYYY-MM-DD] (--print [--recipes N] | --headless --autoplay [--accuracy A]
//                 [--reaction SECONDS])
int RunDailyCommand(const CommandArgs& argv) {
    std::optional<DailyDate> date;
    bool print = false;
    int recipes = 3;
    DaySimulator::Options options;
    options.moveOn = false;
    try {
        Args args(argv, {"date", "recipes", "accuracy", "reaction"}, {"print", "autoplay"});
        if (!args.Positional().empty())
            throw ArgsError("unexpected argument '" + args.Positional().front() + "'");
        if (auto text = args.Get("date")) {
            date = DailyDate::Parse(*text);
            if (!date) throw ArgsError("'" + *text + "' is not a date (YYYY-MM-DD, from 2000 on)");
        }
        print = args.Has("print");
        const bool play = args.Has("headless") || args.Has("autoplay");
        // Equal values mean that neither mode or both were asked for: no options gives false ==
        // false, and --print --headless gives true == true. A lone --headless passes here and is
        // stopped by the next check.
        if (print == play) throw ArgsError("needs --print, or --headless --autoplay");
        if (play && !(args.Has("headless") && args.Has("autoplay")))
            throw ArgsError("plays only headless by the bot: --headless --autoplay");
        recipes = static_cast<int>(args.GetInt("recipes", recipes, 1, 1000));
        options.accuracy = static_cast<float>(args.GetReal("accuracy", options.accuracy, 0.0, 1.0));
        options.reaction = static_cast<float>(args.GetReal("reaction", options.reaction, 0.0, 10.0));
        // The upper bound is the largest signed 64-bit number and the lower one is 0, so the cast
        // to unsigned keeps the value as typed.
        options.seed = static_cast<std::uint64_t>(args.GetInt("seed", 1, 0, 9223372036854775807LL));
        ApplyCommonOptions(args);
    } catch (const ArgsError& e) {
        return UsageError("daily", e.what());
    }
    if (!date) date = DailySession::Today();
    // Printing returns before PlayHeadless, so this path does not take the data folder's lock.
    if (print) {
        std::cout << DailyJson(DailyRules::For(*date), recipes).dump() << "\n";
        std::cout.flush();
        return 0;
    }
    return PlayHeadless(*date, options);
}

}  // namespace sc
