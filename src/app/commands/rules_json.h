#pragma once
// The JSON forms of a day's rule set and of a generated recipe, as the tools print them
// (`stackchef rules`, `recipes` and `daily`).
#include <nlohmann/json.hpp>

#include "session/game_settings.h"
#include "session/recipe_generator.h"

namespace sc {

nlohmann::ordered_json GameSettingsToJson(const GameSettings& settings);
nlohmann::ordered_json CloudRequirementToJson(const CloudRequirement& requirement);
// The generator's current recipe: its items, clouds, looks, taps and pattern.
nlohmann::ordered_json RecipeToJson(const RecipeGenerator& generator);

}  // namespace sc
