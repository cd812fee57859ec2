/*
 * Turns the game's rule sets, cloud requirements and generated recipes into JSON objects. The
 * ordered JSON type keeps keys as they were inserted, so the order of the assignments is the order
 * in the output. RecipeToJson builds on CloudRequirementToJson, and all three only read what they
 * are given.
 */
#include "app/commands/rules_json.h"

#include <cstdio>
#include <cstdlib>

namespace sc {

namespace {

// A float to six significant digits, as a designer reads the rules: 0.225, not 0.22500001
// (the float sum 0.2 + 0.5 x 0.05 lands one step above the nearest float to 0.225).
double JsonFloat(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(value));
    return std::strtod(buf, nullptr);
}

}  // namespace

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
    // A null pattern is written as an empty string, so the array keeps one element per queue item
    // and positions still match.
    for (const auto& p : s.RecipePatternsQueue().Items()) patterns.push_back(p ? p->ToString() : "");
    j["recipePatternQueue"] = patterns;
    j["requirementCountQueue"] = ints(s.RequirementCountQueue());
    j["cloudRequirementQueue"] = ints(s.CloudRequirementQueue());
    return j;
}

nlohmann::ordered_json CloudRequirementToJson(const CloudRequirement& r) {
    nlohmann::ordered_json j;
    j["type"] = CloudRequirement::TypeName(r.type);
    // The keys depend on the kind, so a reader has to look at "type" first. A requirement that is
    // none of these four gets "type" alone.
    if (auto rm = r.As<RemoveCloudRequirement>()) {
        j["ingredientToRemoveId"] = rm->ingredientToRemoveId;
        j["ingredientToRemoveName"] = rm->ingredientToRemoveName;
    } else if (auto mu = r.As<MultiplyCloudRequirement>()) {
        j["ingredientToMultiplyId"] = mu->ingredientToMultiplyId;
        j["ingredientToMultiplyName"] = mu->ingredientToMultiplyName;
        j["multCoefficient"] = mu->multCoefficient;
    } else if (auto rp = r.As<ReplaceCloudRequirement>()) {
        j["ingredientToRemoveId"] = rp->ingredientToRemoveId;
        j["ingredientToRemoveName"] = rp->ingredientToRemoveName;
        j["ingredientToAddId"] = rp->ingredientToAddId;
        j["ingredientToAddName"] = rp->ingredientToAddName;
    } else if (auto ad = r.As<AddCloudRequirement>()) {
        j["ingredientToAddId"] = ad->ingredientToAddId;
        j["ingredientToAddName"] = ad->ingredientToAddName;
        j["addCount"] = ad->addCount;
    }
    return j;
}

nlohmann::ordered_json RecipeToJson(const RecipeGenerator& g) {
    using json = nlohmann::ordered_json;
    json j;
    const auto& recipe = g.Recipe();
    j["recipe"] = recipe;
    json reqs = json::array();
    for (const auto& r : g.CloudRequirements()) reqs.push_back(CloudRequirementToJson(*r));
    j["requirements"] = reqs;
    json hidden = json::array();
    const auto& h = g.HiddenSwitching();
    // Empty slots are left out, and "position" keeps the index in the recipe: with slots 1 and 3
    // filled, two objects with positions 1 and 3 are written. nlohmann makes an object of the
    // braces because each element is a pair that starts with a string.
    for (size_t i = 0; i < h.size(); ++i)
        if (h[i])
            hidden.push_back({{"position", i},
                              {"isHidden", h[i]->isHidden},
                              {"rate", h[i]->rate},
                              {"counter", h[i]->counter}});
    j["hidden"] = hidden;
    json skinned = json::array();
    const auto& s = g.SkinnedSwitching();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i])
            skinned.push_back(
                {{"position", i}, {"ids", s[i]->ids}, {"rate", s[i]->rate}, {"counter", s[i]->counter}});
    j["skinned"] = skinned;
    json taps = json::array();
    const int n = static_cast<int>(recipe.size());
    for (int i = 0; i < n; ++i) {
        json items = json::array();
        // The last argument counts the items from this one to the end, itself included: 3, 2, 1
        // for a recipe of three.
        for (const auto& e : RecipeGenerator::RecipeItemToExtendedRecipeItems(recipe[static_cast<size_t>(i)],
                                                                              g.CloudRequirements(), n - i))
            items.push_back(
                {{"id", e.id}, {"isExtension", e.isExtension}, {"cloudRequirementId", e.cloudRequirementId}});
        // Pushed even when the item expands to nothing, so taps[i] belongs to recipe[i].
        taps.push_back(items);
    }
    j["taps"] = taps;
    j["realSize"] = RecipeGenerator::GetRealRecipeSize(recipe, g.CloudRequirements());
    j["pattern"] = g.DEBUG_LastRecipeDebugInfo;
    return j;
}
}  // namespace sc
