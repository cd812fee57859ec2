/*
 * Checks how a pattern text such as "ab__" becomes sub-patterns, and how those become a list of
 * ingredient ids. The first tests look at RecipePattern alone. The fixture then passes patterns to
 * RecipeGenerator and mostly compares positions of the result with each other, not with fixed ids,
 * so the checks hold whichever id a letter gets.
 */
#include "session/recipe_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "session/game_settings.h"
#include "session/recipe_generator.h"

namespace sc {

// A repeat of -1 adds whole copies until at least 150 items are reached: "abb" fits exactly with
// 50 copies, "abcd" needs 38 and ends at 152. Wildcards together count as one unique character, so
// "ab__" has 3.
TEST(RecipePattern, FillingRepeatCoversTheLargestRecipe) {
    struct Case {
        const char* pattern;
        bool shift;
        size_t subPatterns;
        int length;
        int unique;
    };
    const std::vector<Case> cases{
        {"_", false, 1, 150, 1},  {"abb", false, 1, 150, 2}, {"abcd", false, 1, 152, 4},
        {"ab__", false, 1, 152, 3}, {"abb", true, 50, 150, 2}, {"aa___", true, 30, 150, 2},
    };
    for (const auto& c : cases) {
        RecipePattern p(10);
        p.Add(c.pattern, -1, c.shift);
        ASSERT_EQ(p.SubPatterns.size(), c.subPatterns) << c.pattern;
        EXPECT_EQ(p.Length(), c.length) << c.pattern;
        EXPECT_EQ(p.SubPatterns[0]->uniqueCharCount, c.unique) << c.pattern;
        // Without shift the copies are joined into one sub-pattern. With shift each copy stays
        // separate, so the first one is shorter than the whole.
        if (!c.shift) {
            EXPECT_EQ(static_cast<int>(p.SubPatterns[0]->pattern.size()), c.length) << c.pattern;
        }
    }
}

TEST(RecipePattern, TextFormRecordsHowItWasBuilt) {
    RecipePattern p(10);
    p.Add("aa", 3, true).Add("_", 2, false);
    // Three shifted copies of "aa" make 6 items in three sub-patterns, and the unshifted "_" adds
    // a fourth with 2 items, hence L = 8.
    EXPECT_EQ(p.ToString(), "(aa, 3, True) (_, 2, False)  L = 8");
    EXPECT_EQ(p.SubPatterns.size(), 4u);
    EXPECT_EQ(p.SubPatterns[3]->pattern, "__");

    RecipePattern whole(10);
    whole.Add("ab", -1, false);
    // The text keeps the -1 that was passed in, while L shows the length it led to.
    EXPECT_EQ(whole.ToString(), "(ab, -1, False)  L = 150");
}

TEST(RecipePattern, CombineSharesSubPatternsAndKeepsItsOwnBound) {
    RecipePattern a(10), b(4);
    a.Add("ab", 1, false);
    b.Add("a__", 2, true);
    a.Combine(b);
    ASSERT_EQ(a.SubPatterns.size(), 3u);
    // Equal pointers: combining shares the sub-patterns of b instead of copying them.
    EXPECT_EQ(a.SubPatterns[1].get(), b.SubPatterns[0].get());
    EXPECT_EQ(a.Length(), 8);
    EXPECT_EQ(a.MaxUniqueIngredientCount, 10);
    EXPECT_EQ(a.ToString(), "(ab, 1, False) (a__, 2, True)  L = 8");
}

// Each component and the delimiter here consist of exactly one sub-pattern, so 2 or 3 components
// give 4 or 6 entries with the delimiters at odd indices. A component with more sub-patterns would
// break this pairing.
TEST(RecipePattern, RandomVariantsFollowEveryComponentWithADelimiter) {
    Random::Seed(9);
    auto comp = [](const char* s, int r, bool shift) {
        auto p = std::make_shared<RecipePattern>(10);
        p->Add(s, r, shift);
        return p;
    };
    const std::vector<std::vector<RecipePatternPtr>> lists{{comp("a_", 2, false)}, {comp("aa", 1, true)},
                                                           {comp("ab", 3, false)}};
    EndlessQueue<RecipePatternPtr> delimiters(true);
    delimiters.Enqueue(comp("_", 3, false));
    auto variants = RecipePattern::GetRandomVariants(20, 2, 3, delimiters, lists);
    ASSERT_EQ(variants.size(), 20u);
    std::set<size_t> sizes;
    for (const auto& v : variants) {
        const auto& subs = v->SubPatterns;
        ASSERT_EQ(subs.size() % 2, 0u);
        sizes.insert(subs.size() / 2);
        for (size_t i = 0; i < subs.size(); i += 2) {
            EXPECT_NE(subs[i]->pattern, "___");
            EXPECT_EQ(subs[i + 1]->pattern, "___");
        }
        EXPECT_EQ(v->MaxUniqueIngredientCount, 10);
    }
    // Both bounds are inclusive, and 20 variants must be enough to meet each of them.
    EXPECT_EQ(sizes, (std::set<size_t>{2, 3}));
}

class PatternToRecipeTest : public ::testing::Test {
protected:
    // Seeding before each test keeps its draws independent of the tests that ran earlier.
    void SetUp() override { Random::Seed(17); }
    static RecipePattern Make(const char* p, int repeat, bool shift) {
        RecipePattern pattern(10);
        pattern.Add(p, repeat, shift);
        return pattern;
    }
    std::vector<int> Expand(const RecipePattern& p, int size, std::vector<int> ids) {
        return generator.PatternToRecipe(p, size, std::move(ids), settings);
    }
    static std::set<int> Distinct(const std::vector<int>& v) { return {v.begin(), v.end()}; }

    LogCapture log;
    GameSettings settings;
    RecipeGenerator generator;
};

TEST_F(PatternToRecipeTest, OneLongSubPatternRepeatsTheSameIngredients) {
    for (int i = 0; i < 20; ++i) {
        auto r = Expand(Make("ab", -1, false), 12, {1, 2, 3, 4, 5});
        ASSERT_EQ(r.size(), 12u);
        EXPECT_NE(r[0], r[1]);
        for (size_t k = 2; k < r.size(); ++k) EXPECT_EQ(r[k], r[k - 2]);
    }
}

// The pattern is 6 items long, so 12 items pass through it twice: 0, 2 and 4 start the three
// pairs, and 6 starts the second pass.
TEST_F(PatternToRecipeTest, ShiftedRepetitionsTakeNewIngredients) {
    for (int i = 0; i < 20; ++i) {
        auto r = Expand(Make("aa", 3, true), 12, {1, 2, 3, 4, 5});
        ASSERT_EQ(r.size(), 12u);
        for (size_t k = 0; k < 12; k += 2) EXPECT_EQ(r[k], r[k + 1]);
        EXPECT_EQ(Distinct({r[0], r[2], r[4]}).size(), 3u);
        EXPECT_NE(r[4], r[6]);  // the pattern starts over without repeating the last ingredient
    }
}

// The letter takes one of the three ids, which leaves two to share the 15 wildcard slots.
TEST_F(PatternToRecipeTest, WildcardsCycleThroughTheIdsNoLetterUses) {
    for (int i = 0; i < 20; ++i) {
        auto r = Expand(Make("a_", -1, false), 30, {1, 2, 3});
        const int letter = r[0];
        std::set<int> wild;
        for (size_t k = 0; k < r.size(); ++k) {
            if (k % 2 == 0) {
                EXPECT_EQ(r[k], letter);
            } else {
                wild.insert(r[k]);
            }
        }
        EXPECT_EQ(wild.size(), 2u);
        EXPECT_FALSE(wild.count(letter));
    }
}

TEST_F(PatternToRecipeTest, ShortSizesTruncateThePattern) {
    // The 150-item pattern is cut to a b c a b.
    auto r = Expand(Make("abc", 50, false), 5, {1, 2, 3, 4});
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(Distinct({r[0], r[1], r[2]}).size(), 3u);
    EXPECT_EQ(r[3], r[0]);
    EXPECT_EQ(r[4], r[1]);
    EXPECT_TRUE(Expand(Make("abc", 50, false), 0, {1, 2, 3}).empty());
    EXPECT_EQ(Expand(Make("aabb", 1, false), 3, {1, 2}).size(), 3u);
}

TEST_F(PatternToRecipeTest, LongIdListsAreThinnedOut) {
    const std::vector<std::pair<int, size_t>> cases{{9, 9}, {10, 9}, {12, 10}, {15, 12}, {3, 3}};
    for (auto [n, kept] : cases) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) ids.push_back(100 + i);
        // With 150 wildcard slots each kept id has room to appear, so the distinct count is the
        // number kept. 15 ids keep 12, so the 10 given to the pattern does not cap this count.
        auto r = Expand(Make("_", -1, false), 150, ids);
        EXPECT_EQ(Distinct(r).size(), kept) << n << " ids";
    }
}

TEST_F(PatternToRecipeTest, RunsNeverContinueTheIngredientBefore) {
    RecipePattern runs(10);
    // One pass is 9 items, so 40 items hold four passes (12 runs), a run of 3 and a cut run of 1:
    // 14 runs, 13 changes.
    runs.Add("a", 3, false).Add("a", 4, false).Add("a", 2, false);
    for (int i = 0; i < 50; ++i) {
        auto r = Expand(runs, 40, {1, 2, 3});
        int changes = 0;
        for (size_t k = 1; k < r.size(); ++k) changes += r[k] != r[k - 1];
        // 40 items in runs of 3, 4, 2, 3, 4, 2, ...: a new ingredient at every run start.
        EXPECT_EQ(changes, 13);
    }
}

TEST_F(PatternToRecipeTest, LogsThePatternAndKeepsItForTheDeveloperPanel) {
    Expand(Make("ab", 2, false), 4, {1, 2});
    // The log line also carries the expanded pattern; the string kept below leaves it out.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Recipe Pattern: (ab, 2, False)  L = 4  |  abab"));
    EXPECT_EQ(generator.DEBUG_LastRecipeDebugInfo, "(ab, 2, False)  L = 4");
}

TEST_F(PatternToRecipeTest, QuantityInRecipe) {
    EXPECT_EQ(RecipeGenerator::GetIngredientQuantityInRecipe({1, 2, 1, 1}, 1), 3);
    EXPECT_EQ(RecipeGenerator::GetIngredientQuantityInRecipe({}, 1), 0);
}

}  // namespace sc
