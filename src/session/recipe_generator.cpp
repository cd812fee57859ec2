/*
 * Turns the day's GameSettings and the unlocked ingredients into one customer's recipe, its cloud
 * requirements and the looks its items switch between. NextRecipe takes a scripted recipe if one
 * is waiting and otherwise runs GenerateNewRecipe, which expands a pattern into a body, draws
 * clouds for it, shortens it, hands out appearance switches and puts the fixed ends around it.
 * StartExtendedRecipe then expands the first item into the taps it needs, and
 * CancelNextLoverRequirements drops added taps from the front of that queue. Unlocked ingredients
 * and location are read during generation, so they must be set before it. Taps refer to clouds by
 * their index in the requirement list, so that list must keep its order while the queue is in use.
 */
#include "session/recipe_generator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace sc {

namespace {

using Kind = CloudRequirement::Type;

// The queue must not be empty; GenerateNewRecipe tests the sizes before each call.
template <class T>
T PopFront(std::deque<T>& q) {
    T v = q.front();
    q.pop_front();
    return v;
}

// Where the new ingredient of a Replace or Add comes from: the recipe's own ingredients (A)
// or chosen ones the recipe does not use (B).
std::deque<int>& PickSource(std::deque<int>& a, std::deque<int>& b) {
    // With both queues empty this still returns b, so callers make sure that one of them holds an
    // item. The result is a reference, so popping from it uses up the real queue.
    if (a.empty()) return b;
    if (b.empty()) return a;
    // A random number is drawn just when there is a real choice, so the number of draws depends on
    // how full the queues are.
    return Random::Value() > 0.5f ? a : b;
}

// Erases the first match and leaves the list alone when the id is absent.
void RemoveOne(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Each call also redraws or resets the ingredient of an ingredient day. The draw starts at index
// 2, past the two entries that serve as bottom and top at location 0; an empty list resets it to
// NULL_INGREDIENT_ID.
void RecipeGenerator::SetUnlockedIngredients(const std::vector<int>& ids) {
    _unlockedIngredients = ids;
    const int count = static_cast<int>(ids.size());
    // Two or fewer unlocked ingredients leave no index from 2 on: take the last one instead.
    if (count > 2)
        _ingredientDayIngredientId = ids[static_cast<size_t>(Random::Range(2, count))];
    else
        _ingredientDayIngredientId = count > 0 ? ids.back() : NULL_INGREDIENT_ID;
}

// Repeats the pattern's sub-patterns in a cycle until size items are made. The ids come by value
// because they are shuffled and thinned here. Without sub-patterns or ids the result is empty.
std::vector<int> RecipeGenerator::PatternToRecipe(const RecipePattern& recipePattern, int size,
                                                  std::vector<int> availableIds, const GameSettings& gameSettings) {
    Utility::Shuffle(availableIds, false);
    // The first part has no predecessor, so the last item of an earlier recipe must not influence
    // it.
    _previousIngredientId = NULL_INGREDIENT_ID;

    // Thin out so that long ingredient lists do not spread a recipe too wide.
    const int m = recipePattern.MaxUniqueIngredientCount;
    int removed = 0;
    // Both sides of the test move: each removal raises the count and shrinks the list, so about
    // half of the surplus goes. With 8 ids and a maximum of 3 the tests are 0<6, 1<5, 2<4 and 3<3,
    // so three are removed and 5 stay.
    while (!availableIds.empty() && removed < static_cast<int>(availableIds.size()) - m + 1) {
        availableIds.erase(availableIds.begin());
        ++removed;
    }

    std::vector<int> recipe;
    std::string used;
    const auto& subs = recipePattern.SubPatterns;
    if (!subs.empty() && !availableIds.empty()) {
        int sum = 0, k = 0, ingredientIdIndex = 0;
        while (sum < size) {
            const auto& sub = *subs[static_cast<size_t>(k) % subs.size()];
            // The last part is cut so that the sum lands exactly on size: for size 7 and
            // sub-patterns of length 4 the parts are 4 and 3.
            const int n = std::min(static_cast<int>(sub.pattern.size()), size - sum);
            auto part = SubPatternToRecipe(sub.pattern, n, availableIds, ingredientIdIndex, gameSettings);
            recipe.insert(recipe.end(), part.begin(), part.end());
            // Lets the next part avoid opening with the ingredient this one ended on.
            if (!recipe.empty()) _previousIngredientId = recipe.back();
            used += sub.pattern;
            sum += n;
            ++k;
            // The next sub-pattern starts on the ids after this one's. SubPatternToRecipe moves
            // its own copy of the index, so a step it skips there does not carry over to here.
            ingredientIdIndex += sub.uniqueCharCount;
        }
    }
    DEBUG_LastRecipeDebugInfo = recipePattern.ToString();
    Log::Info("Recipe Pattern: " + DEBUG_LastRecipeDebugInfo + "  |  " + used);
    return recipe;
}

// Works in two passes: first each distinct letter is bound to an id, then the pattern is spelled
// out with those ids. Equal letters give equal ingredients, and an underscore draws from a
// separate pool.
std::vector<int> RecipeGenerator::SubPatternToRecipe(const std::string& pattern, int size,
                                                     const std::vector<int>& availableIds, int ingredientIdIndex,
                                                     const GameSettings& gameSettings) {
    std::vector<int> result;
    const int n = static_cast<int>(availableIds.size());
    if (n == 0) return result;
    // Wraps in both directions, so any index is valid: with 4 ids, 5 gives position 1 and -1 gives
    // position 3. A pattern with more letters than ids therefore reuses ids.
    auto at = [&](int index) { return availableIds[static_cast<size_t>(((index % n) + n) % n)]; };

    std::map<char, int> letters;
    std::vector<int> spare = availableIds;
    bool firstLetter = true;
    for (char c : pattern) {
        if (c == '_' || letters.count(c)) continue;
        int id = at(ingredientIdIndex);
        // Keeps the first letter from repeating the ingredient before this part. With ids 4, 7, 9,
        // index 1 and 7 as the previous item, the letter gets 9 and the next letter wraps to 4.
        // With a single id there is no alternative and it repeats.
        if (firstLetter && id == _previousIngredientId) id = at(++ingredientIdIndex);
        firstLetter = false;
        letters[c] = id;
        RemoveOne(spare, id);
        ++ingredientIdIndex;
    }

    // Wildcards draw from the ids no letter took; built only when the pattern has one.
    std::optional<EndlessQueue<int>> pool;
    auto nextWildcard = [&]() {
        if (!pool) {
            const int repeat = std::max(1, gameSettings.AvailableIdsRepeatCount);
            // When the letters took each available id nothing is spare, so wildcards fall back to
            // the full list instead of an empty pool. The repeat count is raised to at least 1.
            pool.emplace(spare.empty() ? availableIds : spare, repeat, gameSettings.ShuffleAvailableIdsOnInit,
                         true);
        }
        return pool->GetNext();
    };

    // Never reads past the pattern, and a size of zero or less gives an empty part.
    const int count = std::min(size, static_cast<int>(pattern.size()));
    result.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        const char c = pattern[static_cast<size_t>(i)];
        // The first pass bound each character of the pattern other than the underscore, so this
        // lookup finds an entry and does not insert a default 0.
        int id = c == '_' ? nextWildcard() : letters[c];
        // One second draw for a wildcard that would repeat the previous part's last item. The new
        // id is not tested again.
        if (i == 0 && id == _previousIngredientId && c == '_') id = nextWildcard();
        result.push_back(id);
    }
    return result;
}

int RecipeGenerator::GetIngredientQuantityInRecipe(const std::vector<int>& recipe, int id) {
    return static_cast<int>(std::count(recipe.begin(), recipe.end(), id));
}

// The caller must set quantity and top beforehand, since other locations leave them as they are.
// The quantity counts the bottom too, and stays 2 even when top comes back as NULL_INGREDIENT_ID.
void RecipeGenerator::SetSpecialIngredientIds(int locationId, int& quantity, int& top) const {
    const auto& u = _unlockedIngredients;
    if (locationId == 0) {
        quantity = 2;
        // Only one unlocked ingredient: there is no second one to close the dish with.
        top = u.size() > 1 ? u[1] : NULL_INGREDIENT_ID;
    } else if (locationId == 1) {
        quantity = 2;
        // This location closes with the same ingredient that GenerateNewRecipe puts at the bottom.
        top = u.empty() ? NULL_INGREDIENT_ID : u[0];
    }
}

// The order of the steps matters: the body must be final before targets are drawn from it, the
// clouds must be known before it is shortened, and switches are placed on the shortened body. The
// ends are added last.
void RecipeGenerator::GenerateNewRecipe(GameSettings& settings) {
    const bool tutorial = GlobalSettings::IS_TUTORIAL_MODE_ON;
    // Both values are taken from the settings before the tutorial overrides them, so these calls
    // are made in the tutorial as well.
    int size = settings.NextRecipeSize();
    int wanted = settings.NextRequirementCount();
    if (tutorial) {
        size = 12;
        wanted = 3;
    }

    _recipe.clear();
    _cloudRequirements.clear();
    // One slot per item of the whole recipe, with slot 0 for the bottom. The clamp keeps a
    // negative size from turning into a huge unsigned length.
    _hiddenAppearenceSwitchingData.assign(static_cast<size_t>(std::max(size, 0)), std::nullopt);
    _skinnedAppearenceSwitchingData.assign(static_cast<size_t>(std::max(size, 0)), std::nullopt);

    const int bottom = _unlockedIngredients.empty() ? NULL_INGREDIENT_ID : _unlockedIngredients.front();
    int specialCount = 1;
    int top = NULL_INGREDIENT_ID;
    SetSpecialIngredientIds(_locationId, specialCount, top);

    // The ends are kept out of the choice, so the pattern cannot place them inside the body.
    std::vector<int> others;
    for (int id : _unlockedIngredients)
        if (id != bottom && id != top) others.push_back(id);

    const int unlockedCount = static_cast<int>(_unlockedIngredients.size());
    // The share applies to the ingredients beyond two, and two are added back below: 10 unlocked
    // at 0.5 give k = 4 and 6 chosen ingredients.
    const int k = Utility::RoundHalfEven(settings.NextUniqueIngredientPercent() *
                                         static_cast<float>(unlockedCount - 2));
    std::vector<int> chosen = others;
    Utility::Shuffle(chosen, true);
    // Cutting after the shuffle keeps a random subset. The clamp covers a list shorter than k + 2
    // and a negative sum.
    chosen.resize(static_cast<size_t>(std::clamp(k + 2, 0, static_cast<int>(chosen.size()))));

    std::vector<int> body;
    // The fixed ends count towards the size: 12 items with two ends leave 10 for the body. Without
    // a pattern the body stays empty.
    if (auto pattern = settings.RecipePattern())
        body = PatternToRecipe(*pattern, std::max(size - specialCount, 0), chosen, settings);

    // Has to run before the targets are collected, so that they match what the body holds after
    // the substitution.
    if (settings.SessionType == GameSettings::Type::Bonus &&
        settings.SessionBonusType == GameSettings::BonusType::IngredientDay)
        body = ApplyIngredientDay(body, _ingredientDayIngredientId);

    // Targets: A holds the recipe's own ingredients, B the chosen ones it does not use.
    std::vector<int> a;
    for (int id : body)
        if (std::find(a.begin(), a.end(), id) == a.end()) a.push_back(id);
    // Keeps the two lists disjoint. Since ids are popped from the queues below, no ingredient is
    // drawn as a target twice.
    for (int id : a) chosen.erase(std::remove(chosen.begin(), chosen.end(), id), chosen.end());
    Utility::Shuffle(a, true);
    std::vector<int> bList = chosen;
    Utility::Shuffle(bList, true);
    std::deque<int> qa(a.begin(), a.end());
    std::deque<int> qb(bList.begin(), bList.end());

    bool drawnAdd = false, drawnReplace = false;
    for (int r = 0; r < wanted; ++r) {
        int kind = settings.NextCloudRequirementType();
        if (kind == static_cast<int>(Kind::Add)) {
            // Add and Replace appear at most once outside the tutorial. A repeated draw still uses
            // up its turn, so the recipe may get fewer clouds than wanted.
            if (drawnAdd) continue;
            drawnAdd = true;
        } else if (kind == static_cast<int>(Kind::Replace)) {
            if (drawnReplace) continue;
            drawnReplace = true;
        }
        // Placed after the repeat checks, so a tutorial recipe can hold several Adds, and before
        // the Absent test, so Absent does not end the draws there.
        if (tutorial) kind = static_cast<int>(Kind::Add);
        // Absent ends the remaining draws too, not just this turn.
        if (kind == static_cast<int>(Kind::Absent)) break;
        switch (static_cast<Kind>(kind)) {
            case Kind::Remove:
                if (!qa.empty()) {
                    auto req = std::make_shared<RemoveCloudRequirement>();
                    req->ingredientToRemoveId = PopFront(qa);
                    req->ingredientToRemoveName = IngredientNameTable::NameOf(req->ingredientToRemoveId);
                    _cloudRequirements.push_back(req);
                }
                break;
            case Kind::Multiply:
                if (!qa.empty()) {
                    auto req = std::make_shared<MultiplyCloudRequirement>();
                    req->ingredientToMultiplyId = PopFront(qa);
                    req->ingredientToMultiplyName = IngredientNameTable::NameOf(req->ingredientToMultiplyId);
                    // The coefficient is the total number of taps: 2 means one extra tap for each
                    // occurrence.
                    req->multCoefficient = 2;
                    _cloudRequirements.push_back(req);
                }
                break;
            case Kind::Replace:
                // Two ids are needed, one to take out and one to put in. With a single id in qa
                // and none in qb the first pop would leave PickSource nothing to offer.
                if (!qa.empty() && qa.size() + qb.size() > 1) {
                    auto req = std::make_shared<ReplaceCloudRequirement>();
                    req->ingredientToRemoveId = PopFront(qa);
                    req->ingredientToRemoveName = IngredientNameTable::NameOf(req->ingredientToRemoveId);
                    req->ingredientToAddId = PopFront(PickSource(qa, qb));
                    req->ingredientToAddName = IngredientNameTable::NameOf(req->ingredientToAddId);
                    _cloudRequirements.push_back(req);
                }
                break;
            case Kind::Add:
                if (!qa.empty() || !qb.empty()) {
                    auto req = std::make_shared<AddCloudRequirement>();
                    req->ingredientToAddId = PopFront(PickSource(qa, qb));
                    req->ingredientToAddName = IngredientNameTable::NameOf(req->ingredientToAddId);
                    req->addCount = 1;
                    _cloudRequirements.push_back(req);
                }
                break;
            case Kind::Absent: break;
        }
    }

    // Clouds lengthen the taps; shorten the body so the day's size still holds.
    const int n = FindNewRecipeSize(body, _cloudRequirements);
    // A result below 2 is ignored and the body keeps its full length, so clouds never shrink it to
    // one item or none.
    if (n >= 2 && n < static_cast<int>(body.size())) body.resize(static_cast<size_t>(n));

    using F = FeatureScheme::Feature;
    const auto& scheme = settings.FeatureScheme();
    const bool hiddenActive = scheme.IsActive(F::HIDDEN);
    const bool skinnedOn = scheme.IsActive(F::SKINNED) && !tutorial;
    if ((tutorial || hiddenActive || skinnedOn) && !body.empty()) {
        const float share = settings.AppearenceSwitchingPercent();
        // With both features on the settings decide the split; with one on, that feature gets the
        // whole share.
        const float ratio = skinnedOn && hiddenActive ? settings.SkinnedHiddenRatio : (skinnedOn ? 1.0f : 0.0f);
        // For a share of 0.25 and n = 10, d is 2.5 rounded up to 3. At a ratio of 0.5, e is 1.5
        // rounded to the even 2, which gives two skinned items and one hidden.
        const int d = static_cast<int>(std::ceil(share * static_cast<float>(n)));
        const int e = Utility::RoundHalfEven(ratio * static_cast<float>(d));
        const int switches = tutorial ? 10 : d;
        const int skinnedCount = tutorial ? 0 : e;
        const int looks = tutorial ? 2 : settings.SkinnedQuantity;

        std::deque<F> kinds;
        for (int i = 0; i < skinnedCount; ++i) kinds.push_back(F::SKINNED);
        for (int i = skinnedCount; i < switches; ++i) kinds.push_back(F::HIDDEN);
        Utility::Shuffle(kinds, true);
        EndlessQueue<int> positions(Utility::CreateIntList(0, static_cast<int>(body.size()) - 1), 1, true, false);

        // Drawn from the unlocked ingredients, not just the chosen ones, so an item may take the
        // look of something this recipe does not contain.
        std::vector<int> pool;
        for (int id : _unlockedIngredients)
            if (id != bottom && id != top) pool.push_back(id);

        for (F kind : kinds) {
            const int g = positions.GetNext();
            // Positions count within the body, while the switching lists follow the finished
            // recipe, where the bottom sits at index 0. Body item 0 therefore uses slot 1.
            const size_t at = static_cast<size_t>(g + 1);
            if (at >= _hiddenAppearenceSwitchingData.size()) continue;
            if (kind == F::HIDDEN) {
                _hiddenAppearenceSwitchingData[at] = HiddenAppearenceSwitchingData{true, settings.HiddenSwitchingRate, 0};
            } else {
                SkinnedAppearenceSwitchingData data;
                data.ids = GetSkinnedAppearenceSwitchingIds(pool, body[static_cast<size_t>(g)], looks);
                data.rate = settings.SkinnedSwitchingRate;
                data.counter = 0;
                _skinnedAppearenceSwitchingData[at] = std::move(data);
            }
        }
    }

    // With nothing unlocked there is no bottom, but then the body is empty as well, so the shift
    // by one above is not used.
    if (bottom != NULL_INGREDIENT_ID) _recipe.push_back(bottom);
    _recipe.insert(_recipe.end(), body.begin(), body.end());
    if (top != NULL_INGREDIENT_ID) _recipe.push_back(top);
}

// Held until the next NextRecipe call; a second call before that replaces the first recipe.
void RecipeGenerator::SetNextRecipe(std::vector<int> recipe, CloudRequirementList cloudRequirements,
                                    std::vector<std::optional<HiddenAppearenceSwitchingData>> hidden,
                                    std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned) {
    _nextRecipe = ScriptedRecipe{std::move(recipe), std::move(cloudRequirements), std::move(hidden), std::move(skinned)};
}

void RecipeGenerator::NextRecipe(GameSettings& gameSettings) {
    // A scripted recipe serves one customer and is then cleared. The settings are not consulted
    // for it, so their queues do not advance.
    if (_nextRecipe) {
        SetRecipe(_nextRecipe->recipe, _nextRecipe->cloudRequirements, _nextRecipe->hidden, _nextRecipe->skinned);
        _nextRecipe.reset();
    } else {
        GenerateNewRecipe(gameSettings);
    }
}

// The full recipe length is passed as the number of items left, so a recipe of one item gets no
// added taps.
void RecipeGenerator::StartExtendedRecipe() {
    _extendedRecipe.clear();
    if (!_recipe.empty())
        _extendedRecipe =
            RecipeItemToExtendedRecipeItems(_recipe.front(), _cloudRequirements, static_cast<int>(_recipe.size()));
}

void RecipeGenerator::SetRecipe(const std::vector<int>& recipe, const CloudRequirementList& cloudRequirements,
                                const std::vector<std::optional<HiddenAppearenceSwitchingData>>& hidden,
                                const std::vector<std::optional<SkinnedAppearenceSwitchingData>>& skinned) {
    _recipe = recipe;
    _cloudRequirements = cloudRequirements;
    // The lists are sized by the recipe, whatever was passed in: missing entries mean no switching
    // and surplus ones are ignored.
    _hiddenAppearenceSwitchingData.assign(recipe.size(), std::nullopt);
    _skinnedAppearenceSwitchingData.assign(recipe.size(), std::nullopt);
    for (size_t i = 0; i < recipe.size() && i < hidden.size(); ++i) _hiddenAppearenceSwitchingData[i] = hidden[i];
    for (size_t i = 0; i < recipe.size() && i < skinned.size(); ++i) _skinnedAppearenceSwitchingData[i] = skinned[i];
}

// Runs are judged on the original body, not on the values written so far. A body of 1 1 2 2 3
// becomes D D 2 2 D: the first run is replaced, the second kept, the third replaced.
std::vector<int> RecipeGenerator::ApplyIngredientDay(const std::vector<int>& body, int d) {
    std::vector<int> day(body.size());
    if (body.empty()) return day;
    day[0] = d;
    bool fromRule = true;  // the last value written was D
    for (size_t p = 1; p < body.size(); ++p) {
        const bool sameAsBefore = body[p] == body[p - 1];
        if (fromRule) {
            if (sameAsBefore) {
                day[p] = d;
            } else {
                day[p] = body[p];
                fromRule = false;
            }
        } else if (sameAsBefore) {
            day[p] = body[p];
        } else {
            day[p] = d;
            fromRule = true;
        }
    }
    return day;
}

// Finds how many leading items can stay so that their taps do not exceed the original length. For
// 1 2 1 3 with ingredient 1 doubled, the running sum is 2, 3, 5; 5 exceeds 4 at index 2, so two
// items stay.
int RecipeGenerator::FindNewRecipeSize(const std::vector<int>& recipe, const CloudRequirementList& reqs) {
    const int length = static_cast<int>(recipe.size());
    std::map<int, int> extra;
    int everyItem = 0;
    for (const auto& r : reqs) {
        // These are corrections to a base cost of one tap: a removed item costs 0 and a doubled
        // one 2. Replace swaps one tap for another and needs no entry.
        if (auto rm = r->As<RemoveCloudRequirement>()) extra[rm->ingredientToRemoveId] = -1;
        if (auto mu = r->As<MultiplyCloudRequirement>()) extra[mu->ingredientToMultiplyId] = mu->multCoefficient - 1;
        if (auto ad = r->As<AddCloudRequirement>()) everyItem = ad->addCount;
    }
    int sum = 0;
    for (int i = 0; i < length; ++i) {
        auto it = extra.find(recipe[static_cast<size_t>(i)]);
        sum += 1 + (it == extra.end() ? 0 : it->second) + everyItem;
        if (sum > length) return i;
    }
    return length;
}

// Counts the taps for the whole list without shortening it. For 1 2 1 3 with ingredient 1 removed
// and one item added after each, the result is 4 - 2 + 4 = 6.
int RecipeGenerator::GetRealRecipeSize(const std::vector<int>& recipe, const CloudRequirementList& reqs) {
    const int length = static_cast<int>(recipe.size());
    int size = length;
    for (const auto& r : reqs) {
        if (auto rm = r->As<RemoveCloudRequirement>()) size -= GetIngredientQuantityInRecipe(recipe, rm->ingredientToRemoveId);
        if (auto mu = r->As<MultiplyCloudRequirement>())
            size += GetIngredientQuantityInRecipe(recipe, mu->ingredientToMultiplyId) * (mu->multCoefficient - 1);
        if (auto ad = r->As<AddCloudRequirement>()) size += ad->addCount * length;
    }
    return size;
}

std::vector<int> RecipeGenerator::GetSkinnedAppearenceSwitchingIds(std::vector<int> available, int firstId,
                                                                   int size) {
    // The true ingredient goes back in at the front, so it must leave the list first or it could
    // appear twice.
    RemoveOne(available, firstId);
    Utility::Shuffle(available, true);
    // The size includes firstId, so size 3 keeps two others. If fewer are available the result is
    // shorter, and firstId is present in any case.
    available.resize(static_cast<size_t>(std::clamp(size - 1, 0, static_cast<int>(available.size()))));
    Utility::Shuffle(available, true);
    available.insert(available.begin(), firstId);
    return available;
}

// Builds the taps in a fixed order: multiplied copies, the item itself, then added ingredients.
// Ingredient 5 with a doubling at index 0 and an Add of 8 at index 1 gives 5 (cloud 0), 5 (cloud
// -1), 8 (cloud 1), if another item follows. An id of -1 marks a tap that no cloud caused.
std::deque<ExtendedRecipeItem> RecipeGenerator::RecipeItemToExtendedRecipeItems(int ingredientId,
                                                                                const CloudRequirementList& reqs,
                                                                                int ingredientCount) {
    ExtendedRecipeItem main(ingredientId, false, -1);
    std::deque<ExtendedRecipeItem> before, after;
    for (size_t i = 0; i < reqs.size(); ++i) {
        const int rid = static_cast<int>(i);
        const auto& r = *reqs[i];
        if (auto rm = r.As<RemoveCloudRequirement>()) {
            // A removed ingredient keeps its place in the queue as a negated id instead of
            // vanishing.
            if (rm->ingredientToRemoveId == ingredientId) main = ExtendedRecipeItem(-ingredientId, true, rid);
        } else if (auto mu = r.As<MultiplyCloudRequirement>()) {
            if (mu->ingredientToMultiplyId == ingredientId && mu->multCoefficient > 1)
                for (int k = 1; k < mu->multCoefficient; ++k) before.emplace_back(ingredientId, true, rid);
        } else if (auto rp = r.As<ReplaceCloudRequirement>()) {
            if (rp->ingredientToRemoveId == ingredientId) main = ExtendedRecipeItem(rp->ingredientToAddId, true, rid);
        } else if (auto ad = r.As<AddCloudRequirement>()) {
            // The count includes this item, so nothing is added after the last one.
            if (ingredientCount >= 2 && ad->addCount > 0)
                for (int k = 0; k < ad->addCount; ++k) after.emplace_back(ad->ingredientToAddId, true, rid);
        }
    }
    before.push_back(main);
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void RecipeGenerator::CancelNextLoverRequirements() { CancelNextLoverRequirements(_extendedRecipe, _cloudRequirements); }

// Acts when the front tap comes from an Add, so the item's own tap must already be off the queue.
// It then drops the leading taps that carry the same cloud index and stops at the first that
// differs.
void RecipeGenerator::CancelNextLoverRequirements(std::deque<ExtendedRecipeItem>& queue,
                                                  const CloudRequirementList& reqs) {
    if (queue.empty() || queue.front().cloudRequirementId == -1) return;
    const int rid = queue.front().cloudRequirementId;
    // The range test comes first because the id is used as an index right after it. Taps from
    // other kinds of cloud stay.
    if (rid < 0 || rid >= static_cast<int>(reqs.size()) || reqs[static_cast<size_t>(rid)]->type != Kind::Add) return;
    while (!queue.empty() && queue.front().cloudRequirementId == rid) queue.pop_front();
}

}  // namespace sc
