// `stackchef recipes`: the customers a day would serve, with their clouds and taps.
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/commands/rules_json.h"
#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/log.h"
#include "session/recipe_generator.h"

namespace sc {

// Prints the recipes a generator draws for a day described by the options, one JSON object a line.
// The options are parsed and range-checked first, and a bad one ends in a usage error before any
// recipe is made. The tutorial flags and mode are then written to GlobalSettings, which the whole
// process shares, ahead of the settings and the generator. Both are set up once and used for every
// line, so the output is one running sequence and not a set of independent draws.
int RunRecipesCommand(const CommandArgs& argv) {
    // These start without values. Each is assigned inside the try block, and the catch returns, so
    // the code below it never reads one unset.
    int level, globalLevel, location, featureIndex, tutorials, unlocked, count;
    float levelProgress;
    bool tutorialMode;
    GameSettings::Type type = GameSettings::Type::Usual;
    GameSettings::BonusType bonus = GameSettings::BonusType::None;
    try {
        Args args(argv,
                  {"level", "global-level", "location", "session", "feature-index", "tutorials-shown",
                   "level-progress", "unlocked", "count"},
                  {"tutorial-mode"});
        if (!args.Positional().empty()) throw ArgsError("unexpected argument '" + args.Positional()[0] + "'");
        ApplyCommonOptions(args);
        level = static_cast<int>(args.GetInt("level", 0, 0, 10));
        globalLevel = static_cast<int>(args.GetInt("global-level", 0, 0, 8));
        location = static_cast<int>(args.GetInt("location", 0, 0, IngredientNameTable::LOCATION_COUNT - 1));
        featureIndex = static_cast<int>(args.GetInt("feature-index", 0, 0, 1000000));
        // This is a count and not an index, so the number of flags itself is allowed and marks
        // them all as shown.
        tutorials = static_cast<int>(args.GetInt(
            "tutorials-shown", 0, 0, static_cast<long long>(GlobalSettings::IS_TUTORIAL_SHOWN.size())));
        levelProgress = static_cast<float>(args.GetReal("level-progress", 0.0, 0.0, 1.0));
        // The default depends on the level, so --level has to be read before this line. An
        // explicit --unlocked replaces it, whatever the level.
        unlocked = static_cast<int>(args.GetInt("unlocked", IngredientNameTable::UnlockedCountAtLevel(level),
                                                1, IngredientNameTable::INGREDIENTS_PER_LOCATION));
        count = static_cast<int>(args.GetInt("count", 1, 1, 100000));
        tutorialMode = args.Has("tutorial-mode");
        const std::string session = args.Get("session", "usual");
        if (session == "usual") {
            type = GameSettings::Type::Usual;
        } else if (session == "boss") {
            // A boss day takes no bonus name from the user; it is paired with MovingButtons here.
            type = GameSettings::Type::Boss;
            bonus = GameSettings::BonusType::MovingButtons;
        } else if (session.rfind("bonus:", 0) == 0) {
            // The prefix "bonus:" is six characters long, so bonus:OneButton leaves "OneButton" to
            // look up.
            auto b = GameSettings::BonusTypeFromName(session.substr(6));
            if (!b)
                throw ArgsError("unknown bonus type '" + session.substr(6) +
                                "' (HugeBurger, IngredientDay, ShuffledButtons, TwoButtons, OneButton, "
                                "MovingButtons, None)");
            type = GameSettings::Type::Bonus;
            bonus = *b;
        } else {
            throw ArgsError("option --session takes usual, boss or bonus:<BonusType>, not '" + session + "'");
        }
    } catch (const ArgsError& e) {
        return UsageError("recipes", e.what());
    }

    auto& flags = GlobalSettings::IS_TUTORIAL_SHOWN;
    // Flags below the count become true and the rest false: with 2, flags 0 and 1 are set. Every
    // flag is written, so no earlier value survives.
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = static_cast<int>(i) < tutorials;
    GlobalSettings::IS_TUTORIAL_MODE_ON = tutorialMode;

    LogCapture capture;  // keep standard output pure JSON
    GameSettings settings;
    settings.Initialize(type, bonus, level, levelProgress, globalLevel, 0.0f, location, featureIndex);
    std::vector<int> ids;
    // Takes the location's ingredients from position 0 upwards. The option's minimum of 1 keeps
    // this list from being empty.
    for (int i = 0; i < unlocked; ++i) ids.push_back(IngredientNameTable::IdOf(location, i));
    RecipeGenerator generator;
    generator.SetLocationId(location);
    generator.SetUnlockedIngredients(ids);
    for (int c = 0; c < count; ++c) {
        // The JSON is taken from the generator itself, so each recipe must be written out before
        // the next call replaces it.
        generator.GenerateNewRecipe(settings);
        auto j = RecipeToJson(generator);
        if (bonus == GameSettings::BonusType::IngredientDay)
            j["ingredientDayIngredientId"] = generator.IngredientDayIngredientId();
        // A plain newline avoids a flush for each line, which matters with up to 100000 recipes;
        // one flush follows the loop.
        std::cout << j.dump() << '\n';
    }
    std::cout.flush();
    return 0;
}

}  // namespace sc
