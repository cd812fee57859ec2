// The rules and recipes commands as a designer uses them: the real binary, JSON lines out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/run_stackchef.h"

namespace sc {
namespace {

// Runs the rules and recipes commands with chosen options and checks the JSON they print.
// Stackchef turns each output line into one parsed object and keeps the raw text beside it for
// failure messages. Some tests pin down exact values for a given level, while the recipe tests
// check relations that must hold for each customer whatever the seed drew. SortedInts is for
// queues whose order is left open.
struct CommandRun {
    int code = -1;
    std::vector<nlohmann::json> objects;
    std::string out, err;
};

// Parsing throws on a line that is not JSON, so stray text on standard output fails the calling
// test even when the exit code is right.
CommandRun Stackchef(const std::string& args) {
    const ProcessRun run = RunStackchef(args);
    CommandRun r{run.exitCode, {}, run.out, run.err};
    for (const std::string& line : run.OutLines()) r.objects.push_back(nlohmann::json::parse(line));
    return r;
}

// Sorting a copy compares the values and how often each occurs, but not their order: [2,1,3,2,1]
// and [1,1,2,2,3] count as equal.
std::vector<int> SortedInts(const nlohmann::json& a) {
    std::vector<int> v = a.get<std::vector<int>>();
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST(RulesCommand, WrongOptionsGetOneLineAndExitCodeTwo) {
    // Values out of range, unknown names, a value that is no number, a stray word and an option
    // with its value left off.
    const std::vector<std::string> cases{
        "rules --level 11",          "rules --global-level 9",  "rules --level-progress 2", "rules --bogus",
        "rules --repeat 0",          "rules --tutorials-shown x", "rules extra",            "recipes --session party",
        "recipes --session bonus:Nope", "recipes --unlocked 0",  "recipes --count",         "recipes --location 5",
    };
    for (const auto& c : cases) {
        const CommandRun r = Stackchef(c);
        EXPECT_EQ(r.code, 2) << c;
        EXPECT_TRUE(r.out.empty()) << c;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c << ": " << r.err;
        // The expected start is cut from the case itself: "rules --level 11" must be answered with
        // "stackchef rules: ".
        EXPECT_EQ(r.err.rfind("stackchef " + c.substr(0, c.find(' ')) + ": ", 0), 0u) << r.err;
    }
}

TEST(RulesCommand, PrintsOnePreparationPerRepeat) {
    const CommandRun r = Stackchef("rules --level 3 --level-progress 0.5 --global-level 4 --feature-index 7 --repeat 3 --seed 5");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.objects.size(), 3u);
    for (const auto& j : r.objects) {
        for (const char* field :
             {"sessionType", "bonusType", "gameDuration", "onActionBonusTime", "maxFailCount", "movingButtonsSpeed",
              "availableIdsRepeatCount", "shuffleAvailableIdsOnInit", "appearenceSwitchingPercent",
              "skinnedHiddenRatio", "skinnedQuantity", "hiddenSwitchingRate", "skinnedSwitchingRate",
              "featureScheme", "recipeSizeQueue", "recipePatternQueue", "requirementCountQueue",
              "cloudRequirementQueue", "log"})
            EXPECT_TRUE(j.contains(field)) << field;
        EXPECT_EQ(j["featureScheme"], "110100");
        // The log counts levels from one, so --level 3 reads as 4 and --global-level 4 as 5, while
        // the feature index 7 is shown as given. Progress 0.5 becomes 50%, and the global level,
        // given no progress here, shows 0%.
        EXPECT_EQ(j["log"],
                  "type: Usual | bonus: None | level: 4 (50%) | global level: 5 (0%) | featureSchemeIndex: 7 | "
                  "110100");
        EXPECT_EQ(SortedInts(j["cloudRequirementQueue"]), (std::vector<int>{1, 1, 2, 2, 3}));
        EXPECT_EQ(j["recipePatternQueue"].size(), 12u);
    }
    // Usual days on one level keep their size and pattern cycles.
    EXPECT_EQ(r.objects[0]["recipeSizeQueue"], r.objects[2]["recipeSizeQueue"]);
    EXPECT_EQ(r.objects[0]["recipePatternQueue"], r.objects[1]["recipePatternQueue"]);
}

TEST(RulesCommand, BossRowFromTheCommandLine) {
    const CommandRun r = Stackchef("rules --boss-available --level 0 --global-level 7 --tutorials-shown 4");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.objects.size(), 1u);
    const auto& j = r.objects[0];
    EXPECT_EQ(j["sessionType"], "Boss");
    EXPECT_EQ(j["bonusType"], "MovingButtons");
    EXPECT_EQ(j["gameDuration"], 10.0);
    EXPECT_EQ(j["onActionBonusTime"], 2.0);
    EXPECT_EQ(j["featureScheme"], "110000");
    EXPECT_EQ(SortedInts(j["cloudRequirementQueue"]), (std::vector<int>{1, 2}));
    // Whole arrays are compared here and in the next two checks, so a boss day must have exactly
    // one entry in each of these queues.
    EXPECT_EQ(j["requirementCountQueue"], nlohmann::json::array({3}));
    EXPECT_EQ(j["recipeSizeQueue"], nlohmann::json::array({12}));
    EXPECT_EQ(j["recipePatternQueue"], nlohmann::json::array({"(abaababa, 1, False)  L = 8"}));
    // An exact comparison of doubles. 0.675 has no exact binary form, so a float widened to double
    // before printing in full would not match.
    EXPECT_EQ(j["appearenceSwitchingPercent"], 0.675);
}

TEST(RecipesCommand, PrintsOneCustomerPerCount) {
    const CommandRun r = Stackchef("recipes --level 6 --global-level 7 --feature-index 32 --count 25 --seed 3");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.objects.size(), 25u);
    // Counted over all 25 customers, so the check at the end proves that the requirement branches
    // below were really exercised.
    int clouds = 0;
    for (const auto& j : r.objects) {
        const auto recipe = j["recipe"].get<std::vector<int>>();
        ASSERT_GE(recipe.size(), 2u);
        // No location is given and the ids start at 0: item 0 opens each recipe and item 1 closes
        // it. With location 2 the opening item is 20, as the last test shows.
        EXPECT_EQ(recipe.front(), 0);
        EXPECT_EQ(recipe.back(), 1);
        // Taps run parallel to the recipe: entry i lists the taps belonging to item i, and there
        // may be several.
        ASSERT_EQ(j["taps"].size(), recipe.size());
        for (size_t i = 0; i < recipe.size(); ++i) {
            // Exactly one tap stands for the item itself: plain, or as its Remove or Replace.
            int main = 0;
            for (const auto& t : j["taps"][i]) {
                const int rid = t["cloudRequirementId"];
                // A negative id marks a tap that no requirement caused, and it counts only if it
                // is the item itself. Otherwise the id is an index into the requirements, and only
                // Remove and Replace stand in for the item. For item 4, a plain tap on 4 plus a
                // tap from a requirement of another type gives 1 + 0 = 1.
                if (rid < 0) {
                    main += t["id"] == recipe[i];
                    continue;
                }
                const std::string type = j["requirements"][static_cast<size_t>(rid)]["type"];
                main += type == "Remove" || type == "Replace";
            }
            EXPECT_EQ(main, 1) << j["taps"][i].dump();
        }
        for (const auto& q : j["requirements"]) {
            EXPECT_TRUE(q.contains("type"));
            ++clouds;
        }
        // A negative position would turn into a huge unsigned number, so this one comparison
        // checks both ends of the range.
        for (const auto& h : j["hidden"]) EXPECT_LT(h["position"].get<size_t>(), recipe.size());
        EXPECT_TRUE(j.contains("skinned"));
        EXPECT_TRUE(j["realSize"].is_number_integer());
        EXPECT_FALSE(j["pattern"].get<std::string>().empty());
    }
    EXPECT_GT(clouds, 0);
}

TEST(RecipesCommand, TheSeedMakesARunReproducible) {
    const CommandRun a = Stackchef("recipes --level 8 --count 5 --seed 42 --session bonus:HugeBurger");
    // Each call is a process of its own, so equal output can come only from the arguments and not
    // from state carried over.
    const CommandRun b = Stackchef("recipes --level 8 --count 5 --seed 42 --session bonus:HugeBurger");
    const CommandRun c = Stackchef("recipes --level 8 --count 5 --seed 43 --session bonus:HugeBurger");
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

TEST(RecipesCommand, UnlockedCountAndLocationChooseTheIngredients) {
    const CommandRun r = Stackchef("recipes --location 2 --unlocked 3 --count 10 --level 4");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const auto& j : r.objects) {
        const auto recipe = j["recipe"].get<std::vector<int>>();
        EXPECT_EQ(recipe.front(), 20);
        // Three unlocked ingredients at location 2 are 20, 21 and 22. The loop starts at 1 because
        // 20 is allowed only as the first item.
        for (size_t i = 1; i < recipe.size(); ++i) EXPECT_TRUE(recipe[i] == 21 || recipe[i] == 22) << recipe[i];
    }
}

}  // namespace sc
