#pragma once
// JSON views of the rule set and of generated recipes, shared by the rules and recipes commands.
#include <nlohmann/json.hpp>

#include "session/game_settings.h"
#include "session/recipe_generator.h"

namespace sc {

// A float as the shortest decimal that reads back as it (0.225, not 0.2249999940395355).
double JsonFloat(float value);
nlohmann::ordered_json GameSettingsToJson(const GameSettings& settings);
nlohmann::ordered_json CloudRequirementToJson(const CloudRequirement& requirement);
nlohmann::ordered_json RecipeToJson(const RecipeGenerator& generator);

}  // namespace sc
