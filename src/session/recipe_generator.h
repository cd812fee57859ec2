#pragma once
// Makes every customer's recipe from the day's rule set: size, pattern, clouds and appearance
// switching, with the location's fixed first and last ingredients around it. The session
// controller owns one and reads its results; it needs no screen.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "session/appearence_switching_data.h"
#include "session/cloud_requirement.h"
#include "session/extended_recipe_item.h"
#include "session/game_settings.h"
#include "session/recipe_pattern.h"

namespace sc {

class RecipeGenerator {
public:
    static constexpr int NULL_INGREDIENT_ID = -1;

    // Unlocked ingredient ids in catalogue order; also draws the ingredient of an ingredient day.
    void SetUnlockedIngredients(const std::vector<int>& ids);
    void SetLocationId(int locationId) { _locationId = locationId; }

    void GenerateNewRecipe(GameSettings& gameSettings);
    // A given recipe and its clouds instead of a generated one (scripted days in tests and
    // tools); nothing switches its looks unless switching is given (one entry per recipe item).
    void SetRecipe(const std::vector<int>& recipe, const CloudRequirementList& cloudRequirements,
                   const std::vector<std::optional<HiddenAppearenceSwitchingData>>& hidden = {},
                   const std::vector<std::optional<SkinnedAppearenceSwitchingData>>& skinned = {});

    // The next customer's recipe as given instead of generated (scripted days), with the looks
    // its items switch between if any (one entry per item).
    void SetNextRecipe(std::vector<int> recipe, CloudRequirementList cloudRequirements,
                       std::vector<std::optional<HiddenAppearenceSwitchingData>> hidden = {},
                       std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned = {});
    // The next customer's recipe: the one given, else a generated one.
    void NextRecipe(GameSettings& gameSettings);
    // The items to tap start over with the recipe's first ingredient's.
    void StartExtendedRecipe();

    std::vector<int> PatternToRecipe(const RecipePattern& recipePattern, int size, std::vector<int> availableIds,
                                     const GameSettings& gameSettings);
    std::vector<int> SubPatternToRecipe(const std::string& pattern, int size, const std::vector<int>& availableIds,
                                        int ingredientIdIndex, const GameSettings& gameSettings);
    static int GetIngredientQuantityInRecipe(const std::vector<int>& recipe, int id);

    // Ingredient day: D takes the first item and every other run of one ingredient after it,
    // so runs stay whole.
    static std::vector<int> ApplyIngredientDay(const std::vector<int>& body, int ingredientDayId);
    // Leaves both outputs alone for a location without fixed ends beyond the bottom.
    void SetSpecialIngredientIds(int locationId, int& quantity, int& top) const;
    static int FindNewRecipeSize(const std::vector<int>& recipe, const CloudRequirementList& cloudRequirements);
    static int GetRealRecipeSize(const std::vector<int>& recipe, const CloudRequirementList& cloudRequirements);
    static std::vector<int> GetSkinnedAppearenceSwitchingIds(std::vector<int> available, int firstId, int size);
    // ingredientCount: recipe items left, this one included.
    static std::deque<ExtendedRecipeItem> RecipeItemToExtendedRecipeItems(
        int ingredientId, const CloudRequirementList& cloudRequirements, int ingredientCount);
    // A failed or removed item loses the added items that would follow it.
    void CancelNextLoverRequirements();
    static void CancelNextLoverRequirements(std::deque<ExtendedRecipeItem>& extendedRecipe,
                                            const CloudRequirementList& cloudRequirements);

    const std::vector<int>& Recipe() const { return _recipe; }
    const CloudRequirementList& CloudRequirements() const { return _cloudRequirements; }
    const std::vector<std::optional<HiddenAppearenceSwitchingData>>& HiddenSwitching() const {
        return _hiddenAppearenceSwitchingData;
    }
    const std::vector<std::optional<SkinnedAppearenceSwitchingData>>& SkinnedSwitching() const {
        return _skinnedAppearenceSwitchingData;
    }
    std::deque<ExtendedRecipeItem>& ExtendedRecipe() { return _extendedRecipe; }
    const std::deque<ExtendedRecipeItem>& ExtendedRecipe() const { return _extendedRecipe; }
    const std::vector<int>& UnlockedIngredients() const { return _unlockedIngredients; }
    int IngredientDayIngredientId() const { return _ingredientDayIngredientId; }
    void SetIngredientDayIngredientId(int id) { _ingredientDayIngredientId = id; }
    int PreviousIngredientId() const { return _previousIngredientId; }

    std::string DEBUG_LastRecipeDebugInfo;

private:
    std::vector<int> _recipe;
    CloudRequirementList _cloudRequirements;
    std::vector<std::optional<HiddenAppearenceSwitchingData>> _hiddenAppearenceSwitchingData;
    std::vector<std::optional<SkinnedAppearenceSwitchingData>> _skinnedAppearenceSwitchingData;
    std::deque<ExtendedRecipeItem> _extendedRecipe;
    struct ScriptedRecipe {
        std::vector<int> recipe;
        CloudRequirementList cloudRequirements;
        std::vector<std::optional<HiddenAppearenceSwitchingData>> hidden;
        std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned;
    };
    std::optional<ScriptedRecipe> _nextRecipe;
    std::vector<int> _unlockedIngredients;
    int _ingredientDayIngredientId = NULL_INGREDIENT_ID;
    int _previousIngredientId = NULL_INGREDIENT_ID;
    int _locationId = 0;
};

}  // namespace sc
