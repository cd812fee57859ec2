/*
 * Tests how recipes are built and how cloud requirements turn recipe items into taps. The first
 * half feeds hand-made requirement lists to static helpers that expand items, measure sizes and
 * choose looks. The second half uses a fixture: Start initialises the settings and hands the
 * location and unlocked ingredients to the generator, and each generation then replaces the
 * recipe, its requirements and its switching lists. Recipes are random, so those tests generate
 * many and check bounds and membership, not exact contents.
 */
#include "session/recipe_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/log.h"

namespace sc {

namespace {
using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;

// This and the next three builders set ids and amounts but leave ingredient names at their
// defaults, which the expansion and size tests do not look at.
std::shared_ptr<RemoveCloudRequirement> Remove(int id) {
    auto r = std::make_shared<RemoveCloudRequirement>();
    r->ingredientToRemoveId = id;
    return r;
}
std::shared_ptr<MultiplyCloudRequirement> Multiply(int id, int k) {
    auto r = std::make_shared<MultiplyCloudRequirement>();
    r->ingredientToMultiplyId = id;
    r->multCoefficient = k;
    return r;
}
std::shared_ptr<ReplaceCloudRequirement> Replace(int from, int to) {
    auto r = std::make_shared<ReplaceCloudRequirement>();
    r->ingredientToRemoveId = from;
    r->ingredientToAddId = to;
    return r;
}
std::shared_ptr<AddCloudRequirement> Add(int id, int count) {
    auto r = std::make_shared<AddCloudRequirement>();
    r->ingredientToAddId = id;
    r->addCount = count;
    return r;
}

using Item = ExtendedRecipeItem;
// The last argument is the number of recipe items still to come, this one included, so 1 means the
// last item.
std::vector<Item> Taps(int id, const CloudRequirementList& reqs, int left) {
    auto q = RecipeGenerator::RecipeItemToExtendedRecipeItems(id, reqs, left);
    return {q.begin(), q.end()};
}

// Ingredient ids are numbered by location: location 1 with a count of 5 gives 10 to 14.
std::vector<int> Ids(int location, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(10 * location + i);
    return ids;
}

// Saves and restores the global tutorial flags and mode, since tests here change them and later
// tests would otherwise inherit the changes.
class RecipeGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(77);
        savedShown = GlobalSettings::IS_TUTORIAL_SHOWN;
        savedMode = GlobalSettings::IS_TUTORIAL_MODE_ON;
    }
    void TearDown() override {
        GlobalSettings::IS_TUTORIAL_SHOWN = savedShown;
        GlobalSettings::IS_TUTORIAL_MODE_ON = savedMode;
    }
    // Does not touch currentLocation. A test at a location other than 0 has to set that itself, or
    // Body strips the wrong ends.
    void Start(Type type, Bonus bonus, int level, int globalLevel, int featureIndex, int location,
               std::vector<int> unlocked, float levelProgress = 0.0f) {
        settings.Initialize(type, bonus, level, levelProgress, globalLevel, 0.0f, location, featureIndex);
        generator.SetLocationId(location);
        generator.SetUnlockedIngredients(unlocked);
    }
    // Cuts off the fixed bottom ingredient and, at locations 0 and 1, the fixed top one. The
    // recipe must not be empty; the size check keeps a one-item recipe from being cut twice.
    std::vector<int> Body() const {
        const auto& r = generator.Recipe();
        const int top = r.size() > 1 && (location() == 0 || location() == 1) ? 1 : 0;
        return {r.begin() + 1, r.end() - top};
    }
    int location() const { return currentLocation; }

    LogCapture log;
    GameSettings settings;
    RecipeGenerator generator;
    int currentLocation = 0;
    std::vector<bool> savedShown;
    bool savedMode = false;
};
}  // namespace

TEST(RecipeItemExpansion, EachRequirementKindShapesTheTaps) {
    struct Case {
        const char* what;
        int id;
        CloudRequirementList reqs;
        int left;
        std::vector<Item> taps;
    };
    // An expected tap holds the id, whether a requirement caused it, and that requirement's index
    // in the list, or -1 for none. Multiplying by k puts k - 1 marked taps before the plain one. A
    // removed item becomes its negated id, and added items follow the main one unless it is the
    // last of the recipe.
    const std::vector<Case> cases{
        {"plain", 5, {}, 3, {{5, false, -1}}},
        {"multiply", 5, {Multiply(5, 2)}, 3, {{5, true, 0}, {5, false, -1}}},
        {"multiply by three", 5, {Remove(7), Multiply(5, 3)}, 3, {{5, true, 1}, {5, true, 1}, {5, false, -1}}},
        {"multiply by one", 5, {Multiply(5, 1)}, 3, {{5, false, -1}}},
        {"multiply of another", 6, {Multiply(5, 2)}, 3, {{6, false, -1}}},
        {"remove", 5, {Remove(5)}, 3, {{-5, true, 0}}},
        {"replace", 5, {Replace(5, 8)}, 3, {{8, true, 0}}},
        {"add", 5, {Add(9, 1)}, 2, {{5, false, -1}, {9, true, 0}}},
        {"add on the last item", 5, {Add(9, 1)}, 1, {{5, false, -1}}},
        {"add twice", 5, {Add(9, 2)}, 4, {{5, false, -1}, {9, true, 0}, {9, true, 0}}},
        {"multiply and add", 5, {Add(9, 1), Multiply(5, 2)}, 4, {{5, true, 1}, {5, false, -1}, {9, true, 0}}},
        {"remove then add", 5, {Remove(5), Add(9, 1)}, 4, {{-5, true, 0}, {9, true, 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Taps(c.id, c.reqs, c.left), c.taps) << c.what;
}

TEST(RecipeItemExpansion, AnAddGivesEveryItemButTheLastAnExtraTap) {
    const std::vector<int> recipe{1, 2, 3, 4};
    const CloudRequirementList reqs{Add(7, 1)};
    std::vector<size_t> counts;
    // The number left runs 4, 3, 2, 1, and only the final 1 suppresses the added tap.
    for (size_t i = 0; i < recipe.size(); ++i)
        counts.push_back(Taps(recipe[i], reqs, static_cast<int>(recipe.size() - i)).size());
    EXPECT_EQ(counts, (std::vector<size_t>{2, 2, 2, 1}));
}

TEST(RecipeSizes, FitAndRealSize) {
    struct Case {
        const char* what;
        std::vector<int> recipe;
        CloudRequirementList reqs;
        int fit, real;
    };
    // The fit is the longest prefix whose taps do not exceed the original length. For 1, 2, 1, 1,
    // 3, 1 with 1 doubled, three items need 2 + 1 + 2 = 5 taps and a fourth would make 7, over the
    // limit of 6; the whole recipe needs 4 * 2 + 2 = 10. When two clouds share an id, the fit uses
    // the later one, while the real size sums both: 3 + 6 - 3 = 6.
    const std::vector<Case> cases{
        {"no clouds", {1, 2, 3, 4}, {}, 4, 4},
        {"remove", {1, 2, 1, 3}, {Remove(1)}, 4, 2},
        {"multiply a frequent one", {1, 2, 1, 1, 3, 1}, {Multiply(1, 2)}, 3, 10},
        {"replace", {1, 2, 3}, {Replace(2, 5)}, 3, 3},
        {"add", {1, 2, 3, 4, 5, 6}, {Add(9, 1)}, 3, 12},
        {"multiply and add", {1, 2, 1, 2}, {Multiply(1, 2), Add(9, 1)}, 1, 10},
        {"the fit keeps the later cloud of one id", {1, 1, 1}, {Multiply(1, 3), Remove(1)}, 3, 6},
        {"empty", {}, {Add(1, 1)}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecipeGenerator::FindNewRecipeSize(c.recipe, c.reqs), c.fit) << c.what;
        EXPECT_EQ(RecipeGenerator::GetRealRecipeSize(c.recipe, c.reqs), c.real) << c.what;
    }
}

TEST(RecipeSizes, IngredientDayKeepsRunsWhole) {
    const int D = 9;
    // Every other run of equal ids, beginning with the first, becomes the day ingredient. In the
    // first row the runs are 1, 2 2, 3 and 4, so 1 and 3 are replaced and the run 2 2 stays whole.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> cases{
        {{1, 2, 2, 3, 4}, {D, 2, 2, D, 4}},
        {{1, 1, 2}, {D, D, 2}},
        {{1, 2, 3, 3, 3, 4, 4}, {D, 2, D, D, D, 4, 4}},
        {{5}, {D}},
        {{}, {}},
    };
    for (const auto& [body, expected] : cases) EXPECT_EQ(RecipeGenerator::ApplyIngredientDay(body, D), expected);
}

TEST(SkinnedLooks, FirstIsTheRealIngredientAndTheRestComeFromThePool) {
    Random::Seed(3);
    for (int size : {1, 3, 7, 20}) {
        auto ids = RecipeGenerator::GetSkinnedAppearenceSwitchingIds({2, 3, 4, 5, 6, 7}, 4, size);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids[0], 4);
        // The pool has six ids, so asking for 7 or 20 looks still yields six.
        EXPECT_EQ(ids.size(), static_cast<size_t>(std::min(size, 6)));
        std::set<int> rest(ids.begin() + 1, ids.end());
        // A set of the same size as the remaining list means that no look is repeated.
        EXPECT_EQ(rest.size(), ids.size() - 1);
        EXPECT_FALSE(rest.count(4));
    }
}

TEST(CancelNextLoverRequirements, DropsOnlyTheAddedItemsOfTheHead) {
    const CloudRequirementList reqs{Multiply(3, 3), Add(8, 2)};
    struct Case {
        const char* what;
        std::deque<Item> queue;
        size_t left;
    };
    // Index 0 is the Multiply and index 1 the Add. Items are dropped from the head while they come
    // from an Add, so an added item behind a main one stays, and so does one whose index lies
    // outside the list.
    const std::vector<Case> cases{
        {"added items", {{8, true, 1}, {8, true, 1}}, 0},
        {"multiplied items stay", {{3, true, 0}, {3, false, -1}}, 2},
        {"main item stays", {{3, false, -1}, {8, true, 1}}, 2},
        {"empty", {}, 0},
        {"unknown requirement", {{8, true, 5}}, 1},
    };
    // Each case is copied, because the call shortens the queue it is given.
    for (auto c : cases) {
        RecipeGenerator::CancelNextLoverRequirements(c.queue, reqs);
        EXPECT_EQ(c.queue.size(), c.left) << c.what;
    }
}

TEST_F(RecipeGeneratorTest, LocationsPutTheirFixedIngredientsAround) {
    struct Case {
        int location;
        int first, last;
        std::set<int> bodyIds;
    };
    // A last id of -1 marks a location without a fixed top ingredient. Location 1 uses the same id
    // at both ends.
    const std::vector<Case> cases{
        {0, 0, 1, {2, 3, 4}},
        {1, 10, 10, {11, 12, 13, 14}},
        {3, 30, -1, {31, 32, 33, 34}},
    };
    for (const auto& c : cases) {
        currentLocation = c.location;
        Start(Type::Usual, Bonus::None, 3, 0, 0, c.location, Ids(c.location, 5));
        for (int i = 0; i < 40; ++i) {
            generator.GenerateNewRecipe(settings);
            const auto& r = generator.Recipe();
            ASSERT_GE(r.size(), 3u);
            EXPECT_EQ(r.front(), c.first);
            if (c.last >= 0) {
                EXPECT_EQ(r.back(), c.last);
            }
            for (int id : Body()) EXPECT_TRUE(c.bodyIds.count(id)) << id;
            // 17 is the largest usual size at level 3, and it includes the fixed ingredients.
            EXPECT_LE(r.size(), 17u);
            EXPECT_TRUE(generator.CloudRequirements().empty());
        }
        // Both arguments are overwritten by the call: the top id is filled in where there is one,
        // and the special count goes from 1 to 2.
        int special = 1, top = -1;
        generator.SetSpecialIngredientIds(c.location, special, top);
        EXPECT_EQ(top, c.last);
        EXPECT_EQ(special, c.last >= 0 ? 2 : 1);
    }
}

TEST_F(RecipeGeneratorTest, WithoutCloudsTheRecipeHasTheDrawnSize) {
    // Global level 0 has no clouds, so nothing shortens the recipe and its length must lie in the
    // level 9 range of 100 to 125.
    Start(Type::Bonus, Bonus::HugeBurger, 9, 0, 0, 0, Ids(0, 10));
    for (int i = 0; i < 30; ++i) {
        generator.GenerateNewRecipe(settings);
        EXPECT_GE(generator.Recipe().size(), 100u);
        EXPECT_LE(generator.Recipe().size(), 125u);
    }
}

TEST_F(RecipeGeneratorTest, LevelZeroHugeBurgerIsOneIngredient) {
    Start(Type::Bonus, Bonus::HugeBurger, 0, 0, 0, 0, Ids(0, 4));
    for (int i = 0; i < 10; ++i) {
        generator.GenerateNewRecipe(settings);
        const auto body = Body();
        // Drawn sizes of 10 to 12 include the bottom and top, which leaves 8 to 10 for the body.
        EXPECT_GE(body.size(), 8u);
        EXPECT_LE(body.size(), 10u);
        EXPECT_EQ(std::set<int>(body.begin(), body.end()).size(), 1u);
    }
}

TEST_F(RecipeGeneratorTest, NoLevelProgressOftenLimitsTheRecipeToTwoIngredients) {
    // With no level progress six of the eleven unique-ingredient shares are 0: two candidates only.
    Start(Type::Usual, Bonus::None, 9, 0, 0, 2, Ids(2, 8));
    currentLocation = 2;
    for (int cycle = 0; cycle < 5; ++cycle) {
        int narrow = 0;
        // Eleven recipes use up one full cycle of shares, so all six zeros fall inside it. More
        // than six narrow recipes are possible, since a short recipe can also end up with two
        // ingredients.
        for (int i = 0; i < 11; ++i) {
            generator.GenerateNewRecipe(settings);
            const auto body = Body();
            narrow += std::set<int>(body.begin(), body.end()).size() <= 2;
        }
        EXPECT_GE(narrow, 6);
    }
}

TEST_F(RecipeGeneratorTest, OnlyAddActiveGivesAtMostOneAdd) {
    Start(Type::Usual, Bonus::None, 5, 6, 0, 0, Ids(0, 7));  // scheme 000001
    int withAdd = 0;
    for (int i = 0; i < 60; ++i) {
        generator.GenerateNewRecipe(settings);
        const auto& reqs = generator.CloudRequirements();
        ASSERT_LE(reqs.size(), 1u);
        for (const auto& r : reqs) {
            ASSERT_EQ(r->type, CloudRequirement::Type::Add);
            const auto* add = r->As<AddCloudRequirement>();
            EXPECT_EQ(add->addCount, 1);
            EXPECT_EQ(add->ingredientToAddName, IngredientNameTable::NameOf(add->ingredientToAddId));
            EXPECT_FALSE(add->ingredientToAddName.empty());
        }
        withAdd += !reqs.empty();
    }
    // Two of the twelve requirement counts at global level 6 are 0, so some recipes rightly come
    // without an add.
    EXPECT_GT(withAdd, 20);
}

TEST_F(RecipeGeneratorTest, CloudsTargetTheRecipeAndKeepTapsNearTheDrawnSize) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(GlobalSettings::IS_TUTORIAL_SHOWN.size(), true);
    Start(Type::Usual, Bonus::None, 9, 7, 32, 0, Ids(0, 10));  // every feature
    std::set<CloudRequirement::Type> kinds;
    for (int i = 0; i < 200; ++i) {
        generator.GenerateNewRecipe(settings);
        const auto& r = generator.Recipe();
        const auto body = Body();
        const std::set<int> bodyIds(body.begin(), body.end());
        int adds = 0, replaces = 0;
        // A set, so two clouds aimed at the same ingredient would make it smaller than the number
        // of clouds compared below.
        std::set<int> targeted;
        for (const auto& q : generator.CloudRequirements()) {
            kinds.insert(q->type);
            if (auto rm = q->As<RemoveCloudRequirement>()) {
                targeted.insert(rm->ingredientToRemoveId);
            } else if (auto mu = q->As<MultiplyCloudRequirement>()) {
                targeted.insert(mu->ingredientToMultiplyId);
                EXPECT_EQ(mu->multCoefficient, 2);
            } else if (auto rp = q->As<ReplaceCloudRequirement>()) {
                targeted.insert(rp->ingredientToRemoveId);
                EXPECT_NE(rp->ingredientToAddId, rp->ingredientToRemoveId);
                ++replaces;
            } else if (q->As<AddCloudRequirement>()) {
                ++adds;
            }
        }
        EXPECT_LE(adds, 1);
        EXPECT_LE(replaces, 1);
        // 3 is the highest requirement count in the tables for usual days.
        EXPECT_LE(generator.CloudRequirements().size(), 3u);
        // Each target is a distinct ingredient of the recipe (the cut may drop it from the end).
        EXPECT_EQ(targeted.size(), generator.CloudRequirements().size() - adds);
        const int real = RecipeGenerator::GetRealRecipeSize(r, generator.CloudRequirements());
        // 40 is the largest usual size at level 9, so the limit is twice that plus four taps.
        EXPECT_LE(real, 2 * 40 + 4) << "recipe " << i;
    }
    // 200 recipes with every feature active must produce all four cloud kinds at least once.
    EXPECT_EQ(kinds.size(), 4u);
}

TEST_F(RecipeGeneratorTest, AppearanceSwitchingMarksBodyPositions) {
    struct Case {
        int globalLevel, featureIndex;
        bool hidden, skinned;
    };
    // 0010 at global level 4 is SKINNED alone; 00001 at global level 5 is HIDDEN alone;
    // 001010 at global level 6 is both.
    const std::vector<Case> cases{{4, 6, false, true}, {5, 0, true, false}, {6, 6, true, true}, {0, 0, false, false}};
    for (const auto& c : cases) {
        Start(Type::Usual, Bonus::None, 9, c.globalLevel, c.featureIndex, 0, Ids(0, 10));
        bool sawHidden = false, sawSkinned = false;
        for (int i = 0; i < 30; ++i) {
            generator.GenerateNewRecipe(settings);
            const auto& r = generator.Recipe();
            const auto& h = generator.HiddenSwitching();
            const auto& s = generator.SkinnedSwitching();
            // The switching lists are indexed by recipe position, and an empty entry means the
            // item keeps its look.
            for (size_t p = 0; p < h.size(); ++p) {
                if (!h[p]) continue;
                sawHidden = true;
                // The first and last positions hold the fixed ingredients, which must not switch.
                EXPECT_GE(p, 1u);
                EXPECT_LT(p, r.size() - 1);
                EXPECT_TRUE(h[p]->isHidden);
                EXPECT_EQ(h[p]->rate, 1);
            }
            for (size_t p = 0; p < s.size(); ++p) {
                if (!s[p]) continue;
                sawSkinned = true;
                // Asserted, not just expected, because the position is used to index the recipe
                // below.
                ASSERT_GE(p, 1u);
                ASSERT_LT(p, r.size() - 1);
                EXPECT_EQ(s[p]->ids.front(), r[p]);
                EXPECT_EQ(static_cast<int>(s[p]->ids.size()), settings.SkinnedQuantity);
                // 0 and 1 are the bottom and top at location 0, so neither may appear as a look
                // for a body item.
                for (int id : s[p]->ids) EXPECT_TRUE(id != 0 && id != 1);
            }
        }
        EXPECT_EQ(sawHidden, c.hidden) << c.globalLevel;
        EXPECT_EQ(sawSkinned, c.skinned) << c.globalLevel;
    }
}

TEST_F(RecipeGeneratorTest, IngredientDayStartsTheBodyWithTheDayIngredient) {
    Start(Type::Bonus, Bonus::IngredientDay, 5, 0, 0, 0, Ids(0, 7));
    const int d = generator.IngredientDayIngredientId();
    // Ids 0 and 1 are taken by the bottom and top, which leaves 2 to 6 as the day's choice.
    EXPECT_GE(d, 2);
    EXPECT_LT(d, 7);
    for (int i = 0; i < 20; ++i) {
        generator.GenerateNewRecipe(settings);
        // Position 0 is the bottom, so position 1 opens the first run of the body, the one an
        // ingredient day replaces.
        EXPECT_EQ(generator.Recipe()[1], d);
    }
}

TEST_F(RecipeGeneratorTest, TutorialModeUsesFixedSizeAddsAndHiddenLooks) {
    // Set before Start, so the settings and the generator are both prepared with the mode on.
    GlobalSettings::IS_TUTORIAL_MODE_ON = true;
    Start(Type::Usual, Bonus::None, 3, 4, 6, 0, Ids(0, 6));  // SKINNED in the scheme is ignored
    for (int i = 0; i < 10; ++i) {
        generator.GenerateNewRecipe(settings);
        // Usual sizes at level 3 go up to 17, so this limit would not hold for normal draws.
        EXPECT_LE(generator.Recipe().size(), 12u);
        EXPECT_FALSE(generator.CloudRequirements().empty());
        for (const auto& q : generator.CloudRequirements()) EXPECT_EQ(q->type, CloudRequirement::Type::Add);
        int hidden = 0;
        for (const auto& h : generator.HiddenSwitching()) hidden += h.has_value();
        // The scheme contains neither ADD nor HIDDEN, so both effects come from the mode itself.
        EXPECT_GT(hidden, 0);
        for (const auto& s : generator.SkinnedSwitching()) EXPECT_FALSE(s.has_value());
    }
}

TEST_F(RecipeGeneratorTest, FewUnlockedIngredientsStillMakeARecipe) {
    for (int n : {0, 1, 2}) {
        Start(Type::Bonus, Bonus::IngredientDay, 0, 6, 0, 0, Ids(0, n));
        // With one or two ids unlocked the day ingredient is the last of them, and with none it is
        // -1.
        EXPECT_EQ(generator.IngredientDayIngredientId(), n ? n - 1 : -1);
        generator.GenerateNewRecipe(settings);
        // No ingredient is left for the body, so the recipe is just the fixed ones: nothing, 0
        // alone, or 0 and 1.
        EXPECT_EQ(generator.Recipe(), Ids(0, n));
    }
}

}  // namespace sc
