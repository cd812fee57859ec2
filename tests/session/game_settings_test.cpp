/*
 * Checks how a day is set up from the player's progress and which tables feed it. Preparing a
 * session picks the kind of day, sets its timing, chooses a feature scheme and fills the queues
 * from which sizes, patterns and cloud kinds are later drawn. The first tests go through a fixture
 * whose settings object may be prepared several times, because some queues carry over from one day
 * to the next. The later ones call the static table functions directly and compare them with a
 * second, more readable copy of the same data.
 */
#include "session/game_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "persistence/global_settings.h"
#include "platform/core/log.h"

namespace sc {

namespace {
using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;

// Copies the queue in its present order, so a snapshot taken before some draws can be compared
// with one taken later.
template <class T>
std::vector<T> Items(const EndlessQueue<T>& q) {
    return {q.Items().begin(), q.Items().end()};
}

// Takes its argument by value, so sorting leaves the caller's list alone. Tests use it where a
// queue may have been shuffled.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Both ends are included: Range(3, 5) stands for 3, 4, 5, the same as \"3-5\" in the size table
// further down.
std::vector<int> Range(int a, int b) { return Utility::CreateIntList(a, b); }

std::vector<int> Concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Repeats the whole list, so {5, 6} twice is 5, 6, 5, 6, while a queue puts equal values side by
// side. Compare the result only after sorting.
std::vector<int> Times(const std::vector<int>& v, int k) {
    std::vector<int> all;
    for (int i = 0; i < k; ++i) all.insert(all.end(), v.begin(), v.end());
    return all;
}

// Holds one settings object per test and fixes the random seed, so shuffled queues come out the
// same on every run.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::Seed(1234);
        // The tutorial flags are global and some tests overwrite them; without the copy and the
        // restore in TearDown they would leak into later tests.
        saved = GlobalSettings::IS_TUTORIAL_SHOWN;
    }
    void TearDown() override { GlobalSettings::IS_TUTORIAL_SHOWN = saved; }
    // Level progress comes last here but goes before the global level in the real call. Global
    // level progress and location are fixed at 0.
    void Prepare(bool boss, int withoutBonus, int bonusIndex, int level, int globalLevel = 0, int featureIndex = 0,
                 float levelProgress = 0.0f) {
        s.PrepareForNextSession(boss, withoutBonus, bonusIndex, level, levelProgress, globalLevel, 0.0f, 0,
                                featureIndex);
    }
    // Marks the first k tutorials as seen and clears the rest, so the outcome does not depend on
    // an earlier call.
    static void ShowTutorials(int k) {
        for (size_t i = 0; i < GlobalSettings::IS_TUTORIAL_SHOWN.size(); ++i)
            GlobalSettings::IS_TUTORIAL_SHOWN[i] = static_cast<int>(i) < k;
    }

    LogCapture log;
    GameSettings s;
    std::vector<bool> saved;
};
}  // namespace

TEST_F(GameSettingsTest, ChoosesTheKindOfDay) {
    struct Case {
        bool boss;
        int withoutBonus, bonusIndex, level;
        Type type;
        Bonus bonus;
    };
    // At levels 0 and 3 one day without a bonus is enough to earn one, while level 5 needs two:
    // the same index 3 gives a usual day after one and OneButton after two. Indexes 3 and 13 give
    // the same bonus because the index wraps around the list of kinds. A boss day wins even when a
    // bonus is due.
    const std::vector<Case> cases{
        {false, 0, 0, 0, Type::Usual, Bonus::None},
        {false, 1, 0, 0, Type::Bonus, Bonus::HugeBurger},
        {false, 1, 1, 0, Type::Bonus, Bonus::ShuffledButtons},
        {false, 1, 7, 3, Type::Bonus, Bonus::IngredientDay},
        {false, 1, 13, 3, Type::Bonus, Bonus::OneButton},
        {false, 1, 3, 5, Type::Usual, Bonus::None},
        {false, 2, 3, 5, Type::Bonus, Bonus::OneButton},
        {true, 5, 0, 4, Type::Boss, Bonus::MovingButtons},
    };
    for (const auto& c : cases) {
        Prepare(c.boss, c.withoutBonus, c.bonusIndex, c.level);
        EXPECT_EQ(s.SessionType, c.type) << c.withoutBonus << "/" << c.bonusIndex << "/" << c.level;
        EXPECT_EQ(s.SessionBonusType, c.bonus) << c.withoutBonus << "/" << c.bonusIndex << "/" << c.level;
    }
}

TEST_F(GameSettingsTest, WritesOneLineAboutThePreparedDay) {
    // Levels count from 0 in code but from 1 in the log, so level 2 prints as 3. Progress is
    // rounded to a whole percent with halves going to the even neighbour: 12.5 becomes 12 and 37.5
    // becomes 38.
    s.PrepareForNextSession(false, 0, 0, 2, 0.125f, 2, 0.375f, 1, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "type: Usual | bonus: None | level: 3 (12%) | global level: 3 (38%) | "
                             "featureSchemeIndex: 1 | 110000"));
}

TEST_F(GameSettingsTest, DurationsFailsAndBonusTime) {
    struct Case {
        bool boss;
        int withoutBonus, bonusIndex, level;
        float duration, bonusTime;
    };
    // At level 9 a huge-burger day runs 75 seconds against 60 on a usual day, and at level 0 bonus
    // index 3 halves the usual 10. The boss rows keep 10 seconds at each level tried, with an
    // action bonus time that shrinks from 2.0 to 1.1 as the level rises.
    const std::vector<Case> cases{
        {false, 0, 0, 0, 10.0f, 0.0f},  {false, 0, 0, 9, 60.0f, 0.0f},  {false, 0, 0, 10, 60.0f, 0.0f},
        {false, 9, 0, 9, 75.0f, 0.0f},  {false, 1, 3, 0, 5.0f, 0.0f},   {false, 1, 1, 0, 10.0f, 0.0f},
        {true, 0, 0, 0, 10.0f, 2.0f},   {true, 0, 0, 1, 10.0f, 1.5f},   {true, 0, 0, 7, 10.0f, 1.1f},
    };
    for (const auto& c : cases) {
        Prepare(c.boss, c.withoutBonus, c.bonusIndex, c.level);
        EXPECT_FLOAT_EQ(s.GameDuration, c.duration) << c.level;
        EXPECT_FLOAT_EQ(s.OnActionBonusTime, c.bonusTime) << c.level;
        EXPECT_EQ(s.MaxFailCount, 2);
        EXPECT_EQ(s.AvailableIdsRepeatCount, 1);
        EXPECT_TRUE(s.ShuffleAvailableIdsOnInit);
        EXPECT_FLOAT_EQ(s.MovingButtonsSpeed, 100.0f);
    }
}

TEST_F(GameSettingsTest, AppearanceSwitchingGrowsWithBothLevels) {
    struct Case {
        bool boss;
        int level, globalLevel;
        float percent;
        int quantity;
    };
    // At level 9 and global level 6 a boss day reaches 0.9 and 7 looks where a usual day has 0.7
    // and 5. The boss rows for global levels 6 and 8 are equal, so growth has stopped by then.
    const std::vector<Case> cases{{false, 0, 0, 0.225f, 2}, {true, 9, 6, 0.9f, 7}, {true, 9, 8, 0.9f, 7},
                                  {false, 9, 6, 0.7f, 5},   {false, 4, 4, 0.40833336f, 3}};
    for (const auto& c : cases) {
        Prepare(c.boss, 0, 0, c.level, c.globalLevel);
        EXPECT_FLOAT_EQ(s.BaseAppearenceSwitchingPercent(), c.percent) << c.level << "/" << c.globalLevel;
        EXPECT_EQ(s.SkinnedQuantity, c.quantity) << c.level << "/" << c.globalLevel;
        EXPECT_FLOAT_EQ(s.SkinnedHiddenRatio, 0.5f);
    }
    // Every read of the share consumes one multiplier of {0.5, 0.75, 1}.
    Prepare(false, 0, 0, 0, 0);
    std::vector<float> shares;
    for (int i = 0; i < 3; ++i) shares.push_back(s.AppearenceSwitchingPercent());
    // The multipliers come in shuffled order, so the three reads are sorted before being matched.
    std::sort(shares.begin(), shares.end());
    // The base share at level 0 is 0.225, which gives 0.225 * 0.5 = 0.1125 here and 0.225 * 0.75 =
    // 0.16875 next.
    EXPECT_NEAR(shares[0], 0.1125f, 1e-6);
    EXPECT_NEAR(shares[1], 0.16875f, 1e-6);
    EXPECT_NEAR(shares[2], 0.225f, 1e-6);
}

TEST_F(GameSettingsTest, UniqueIngredientShareFollowsLevelProgressAndOnlyCountsOnUsualDays) {
    Prepare(false, 0, 0, 2, 0, 0, 0.5f);
    // Gathers one full cycle of eleven shares in two parts, five draws now and six after the days
    // in between. If a bonus or boss day drew from the queue or rebuilt it, the combined set would
    // normally no longer match.
    std::multiset<float> cycle;
    for (int i = 0; i < 5; ++i) cycle.insert(s.NextUniqueIngredientPercent());
    Prepare(false, 9, 0, 2, 0, 0, 0.5f);  // a bonus day draws nothing
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s.NextUniqueIngredientPercent(), 1.0f);
    Prepare(true, 0, 0, 2, 0, 0, 0.5f);
    // A boss day, like a bonus day, answers with the full share and leaves the queue where it was.
    EXPECT_EQ(s.NextUniqueIngredientPercent(), 1.0f);
    Prepare(false, 0, 0, 2, 0, 0, 0.5f);
    for (int i = 0; i < 6; ++i) cycle.insert(s.NextUniqueIngredientPercent());
    EXPECT_EQ(cycle, (std::multiset<float>{0.0f, 0.33f, 0.5f, 0.67f, 1.0f, 0.25f, 0.25f, 0.5f, 0.5f, 1.0f, 1.0f}));
}

TEST_F(GameSettingsTest, RequirementCountsByGlobalLevel) {
    // The row index is the global level. The first part is the sorted queue for usual and bonus
    // days, where repeated counts act as weights; the second is the single count used on a boss
    // day. At level 3, for instance, counts 0, 1 and 2 come up two, four and two times in... the
    // row for index 4.
    const std::vector<std::pair<std::vector<int>, int>> table{
        {{0}, 0},
        {{0, 1, 1}, 1},
        {{0, 0, 1, 1, 1}, 1},
        {{0, 0, 1, 1, 1, 1}, 2},
        {{0, 0, 1, 1, 1, 1, 2, 2}, 2},
        {{0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, 3},
        {{0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}, 3},
        {{0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}, 3},
        {{0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}, 3},  // the last global level plays by level 7's table
    };
    for (int g = 0; g < static_cast<int>(table.size()); ++g) {
        for (Type t : {Type::Usual, Type::Bonus}) {
            EXPECT_EQ(Sorted(Items(GameSettings::GetRequirementCountQueue(t, Bonus::None, 0, g, 0))),
                      table[static_cast<size_t>(g)].first)
                << g;
        }
        EXPECT_EQ(Items(GameSettings::GetRequirementCountQueue(Type::Boss, Bonus::MovingButtons, 0, g, 0)),
                  std::vector<int>{table[static_cast<size_t>(g)].second})
            << g;
    }
    // Global levels outside the table do not fail: a usual day falls back to one requirement and a
    // boss day to none.
    EXPECT_EQ(Items(GameSettings::GetRequirementCountQueue(Type::Usual, Bonus::None, 0, 9, 0)), std::vector<int>{1});
    EXPECT_EQ(Items(GameSettings::GetRequirementCountQueue(Type::Boss, Bonus::None, 0, -1, 0)), std::vector<int>{0});
}

TEST_F(GameSettingsTest, RecipeSizesByLevel) {
    const auto level1 = Sorted(Items(GameSettings::GetRecipeSizeQueue(Type::Usual, Bonus::None, 1)));
    // The count adds up as 5 for 4-8, 6 for 5-7 twice, 3 for the tripled 6 and 4 for 3 and 4
    // twice, 18 in all.
    EXPECT_EQ(level1, Sorted(Concat({Range(4, 8), Times(Range(5, 7), 2), Times({6}, 3), Times({3, 4}, 2)})));
    EXPECT_EQ(level1.size(), 18u);
    EXPECT_EQ(Sorted(Items(GameSettings::GetRecipeSizeQueue(Type::Usual, Bonus::None, 0))), Range(3, 5));
    const auto level9 = Sorted(Items(GameSettings::GetRecipeSizeQueue(Type::Bonus, Bonus::OneButton, 9)));
    // The ranges are nested, which makes the middle sizes likelier: 36 lies in all three, so it is
    // queued 1 + 2 + 3 = 6 times, while 25 is queued once.
    EXPECT_EQ(level9, Sorted(Concat({Range(25, 40), Times(Range(30, 39), 2), Times(Range(35, 37), 3),
                                     Times({10, 15, 20}, 2), Times({3, 4, 5, 7}, 2)})));
    EXPECT_EQ(Sorted(Items(GameSettings::GetRecipeSizeQueue(Type::Bonus, Bonus::HugeBurger, 10))), Range(100, 125));
    EXPECT_EQ(Sorted(Items(GameSettings::GetRecipeSizeQueue(Type::Bonus, Bonus::HugeBurger, 0))), Range(10, 12));
    EXPECT_EQ(Items(GameSettings::GetRecipeSizeQueue(Type::Boss, Bonus::MovingButtons, 6)), std::vector<int>{70});
    // Level 11 is past the last table row. Usual days then get an empty queue, but a boss day
    // still gets one entry, a size of 0.
    EXPECT_TRUE(GameSettings::GetRecipeSizeQueue(Type::Usual, Bonus::None, 11).Empty());
    EXPECT_EQ(Items(GameSettings::GetRecipeSizeQueue(Type::Boss, Bonus::None, 11)), std::vector<int>{0});
}

TEST_F(GameSettingsTest, PatternQueuesByKindOfDay) {
    // Collects texts in a multiset, so the shuffled order is ignored but a pattern queued twice
    // still counts twice.
    auto texts = [](const EndlessQueue<RecipePatternPtr>& q) {
        std::multiset<std::string> t;
        for (const auto& p : q.Items()) t.insert(p->ToString());
        return t;
    };
    const auto level0 = texts(GameSettings::GetUsualRecipePatternsQueue(0));
    EXPECT_EQ(level0, (std::multiset<std::string>{"(_, -1, False)  L = 150", "(a_, -1, False)  L = 150",
                                                  "(ab, -1, False)  L = 150", "(abb, -1, False)  L = 150"}));
    EXPECT_EQ(GameSettings::GetUsualRecipePatternsQueue(2).Count(), 7);
    EXPECT_EQ(GameSettings::GetUsualRecipePatternsQueue(4).Count(), 12);
    EXPECT_TRUE(texts(GameSettings::GetUsualRecipePatternsQueue(4)).count("(aabb, -1, True)  L = 152"));

    // Pairs a level with its number of random variants. From level 5 on, 20 fixed patterns are
    // queued beside them, so level 7 has 10 + 20 = 30.
    const std::vector<std::pair<int, int>> variantCounts{{5, 5}, {6, 7}, {7, 10}, {8, 12}, {9, 15}, {10, 15}};
    for (auto [level, v] : variantCounts) {
        const auto q = GameSettings::GetUsualRecipePatternsQueue(level);
        EXPECT_EQ(q.Count(), v + 20) << level;
        int fixed = 0;
        // The fixed patterns are told from the variants by the -1 in their text; each match adds 1
        // to the sum.
        for (const auto& p : q.Items()) fixed += p->ToString().find("-1") != std::string::npos;
        EXPECT_EQ(fixed, 20) << level;
    }

    auto huge0 = GameSettings::GetBonusRecipePatternsQueue(0);
    ASSERT_EQ(huge0.Count(), 1);
    // A single run of 150 equal letters is far longer than the largest level 0 size of 12, so
    // however the recipe is cut it stays one ingredient.
    EXPECT_EQ(huge0.Items()[0]->SubPatterns[0]->pattern, std::string(150, 'a'));
    const std::vector<std::pair<int, int>> hugeCounts{{1, 5}, {2, 11}, {3, 11}, {4, 11}, {5, 13},
                                                      {6, 20}, {7, 20}, {8, 22}, {9, 25}, {10, 25}};
    for (auto [level, n] : hugeCounts) EXPECT_EQ(GameSettings::GetBonusRecipePatternsQueue(level).Count(), n) << level;

    // Queued copies are one object.
    auto huge1 = GameSettings::GetBonusRecipePatternsQueue(1);
    // Counts by address, not by text: five queued entries over four objects mean that one pattern
    // is shared by two entries.
    std::map<const RecipePattern*, int> copies;
    for (const auto& p : huge1.Items()) ++copies[p.get()];
    EXPECT_EQ(copies.size(), 4u);

    auto boss = GameSettings::GetBossRecipePatternsQueue(3);
    ASSERT_EQ(boss.Count(), 1);
    EXPECT_EQ(boss.Items()[0]->ToString(), "(abccadbdacdcbcabbdcacaddacbc, 1, False)  L = 28");
    EXPECT_EQ(GameSettings::GetRecipePatternsQueue(Type::Boss, Bonus::MovingButtons, 10).Items()[0]->Length(), 68);
    // Only the huge burger has its own patterns. A TwoButtons day at level 0 gets the four usual
    // ones, where the huge burger would have one.
    EXPECT_EQ(GameSettings::GetRecipePatternsQueue(Type::Bonus, Bonus::TwoButtons, 0).Count(), 4);
}

TEST_F(GameSettingsTest, UsualDaysOnOneLevelContinueTheirQueuesAndOtherDaysRebuild) {
    Prepare(false, 0, 0, 3);
    // This copy also keeps the old pattern objects alive, so a rebuilt queue cannot reuse their
    // addresses and the pointer comparisons below stay meaningful.
    const auto pattern = s.RecipePatternsQueue().Items();
    s.NextRecipeSize();
    s.NextRecipeSize();
    // Taken after two draws have rotated the queue, so a rebuild would show up as a different
    // order.
    const auto sizesAfterDraws = Items(s.RecipeSizeQueue());
    auto firstPattern = s.RecipePattern();
    // The global level and feature index change but the day stays usual on level 3, which is what
    // lets the queues continue.
    Prepare(false, 0, 0, 3, 1, 2);
    EXPECT_EQ(Items(s.RecipeSizeQueue()), sizesAfterDraws);
    // A draw moves the front item to the back, so the pattern just drawn must still be last after
    // the new preparation.
    EXPECT_EQ(s.RecipePatternsQueue().Items().back(), firstPattern);

    Prepare(false, 1, 0, 3);  // bonus day: rebuilt
    // Compares pointers. A rebuilt queue may hold patterns with the same text, but they are new
    // objects.
    EXPECT_NE(s.RecipePatternsQueue().Items().front(), firstPattern);
    const auto bonusPatterns = s.RecipePatternsQueue().Items();
    Prepare(false, 1, 2, 3);  // another bonus day: rebuilt again, new pattern objects
    EXPECT_NE(s.RecipePatternsQueue().Items().front(), bonusPatterns.front());
    Prepare(false, 0, 0, 3);  // kind changed back to usual
    EXPECT_NE(s.RecipePatternsQueue().Items().front(), pattern.front());
}

TEST_F(GameSettingsTest, FeatureSchemeListWrapsOverOneShuffledOrder) {
    const auto table = GameSettings::GetFeatureSchemeList(2);
    ASSERT_EQ(table.size(), 7u);
    // Index 6 is the last of the seven entries, so the list is still used in its written order.
    Prepare(false, 0, 0, 1, 2, 6);
    EXPECT_EQ(s.FeatureScheme().ToString(), "000000");
    EXPECT_FALSE(s.IsFeatureSchemeListExtended());
    // Index 9 runs past the seven entries and wraps to 9 - 7 = 2, now counted in a shuffled copy
    // of the list.
    Prepare(false, 0, 0, 1, 2, 9);
    EXPECT_TRUE(s.IsFeatureSchemeListExtended());
    std::vector<std::shared_ptr<FeatureScheme>> shuffled = s.FeatureSchemeList();
    EXPECT_EQ(s.FeatureScheme().ToString(), shuffled[2]->ToString());
    Prepare(false, 0, 0, 1, 2, 10);
    // Compares the shared pointers in order, so a second shuffle between index 9 and index 10
    // would fail here.
    EXPECT_EQ(s.FeatureSchemeList(), shuffled);
    EXPECT_EQ(s.FeatureScheme().ToString(), shuffled[3]->ToString());
    // Shuffling may change the order only; equal multisets show that no scheme was lost or
    // doubled.
    std::multiset<std::string> a, b;
    for (const auto& f : table) a.insert(f->ToString());
    for (const auto& f : shuffled) b.insert(f->ToString());
    EXPECT_EQ(a, b);
    Prepare(false, 0, 0, 1, 3, 0);  // a new global level starts from its own list again
    EXPECT_FALSE(s.IsFeatureSchemeListExtended());
    EXPECT_EQ(s.FeatureScheme().ToString(), "001000");
}

TEST_F(GameSettingsTest, SchemeListsAndTheirSizes) {
    const std::vector<size_t> counts{1, 3, 7, 12, 19, 33, 40, 40, 40};
    for (int g = 0; g < 9; ++g) EXPECT_EQ(GameSettings::GetFeatureSchemeList(g).size(), counts[static_cast<size_t>(g)]);
    // Unlike the requirement counts, a global level past the table has no fallback and gives an
    // empty list.
    EXPECT_TRUE(GameSettings::GetFeatureSchemeList(9).empty());
    auto seven = GameSettings::GetFeatureSchemeList(7), eight = GameSettings::GetFeatureSchemeList(8);
    for (size_t i = 0; i < seven.size(); ++i) EXPECT_EQ(seven[i]->ToString(), eight[i]->ToString());
    EXPECT_EQ(GameSettings::GetFeatureSchemeList(4)[7]->ToString(), "110100");
    EXPECT_EQ(GameSettings::GetFeatureSchemeList(6)[32]->ToString(), "111111");
}

TEST_F(GameSettingsTest, GlobalLevelZeroHasNoClouds) {
    // The list at global level 0 has a single empty scheme, so feature index 5 has to wrap back
    // onto it.
    Prepare(false, 0, 0, 0, 0, 5);
    EXPECT_EQ(s.FeatureScheme().ToString(), "000000");
    EXPECT_EQ(s.CloudRequirementQueueSize(), 0);
    // With no clouds queued the answer is type 0, the base requirement, whereas drawing from an
    // empty EndlessQueue throws.
    EXPECT_EQ(s.NextCloudRequirementType(), 0);
    EXPECT_EQ(Items(s.RequirementCountQueue()), std::vector<int>{0});
}

TEST_F(GameSettingsTest, BonusDaysDropAddAndAppearanceSwitchingButKeepTheList) {
    struct Case {
        int featureIndex;
        const char* listScheme;
        const char* bonusScheme;
        std::vector<int> clouds;
    };
    // SKINNED, HIDDEN and ADD are removed on a bonus day, so 001011 loses all it had. Remove and
    // Multiply are queued twice each and Replace once.
    const std::vector<Case> cases{
        {9, "000101", "000100", {3}},
        {16, "001011", "000000", {}},
        {17, "110101", "110100", {1, 1, 2, 2, 3}},
        {32, "111111", "110100", {1, 1, 2, 2, 3}},
    };
    for (const auto& c : cases) {
        // Two days without a bonus are what level 5 asks for, so this prepares a bonus day.
        Prepare(false, 2, 0, 5, 6, c.featureIndex);
        EXPECT_EQ(s.FeatureScheme().ToString(), c.bonusScheme) << c.featureIndex;
        EXPECT_EQ(Sorted(Items(s.CloudRequirementQueue())), c.clouds) << c.featureIndex;
        // The list entry must keep its full scheme; if the bonus day cleared features in the
        // shared object, the usual day prepared next would miss them.
        EXPECT_EQ(s.FeatureSchemeList()[static_cast<size_t>(c.featureIndex)]->ToString(), c.listScheme);
        Prepare(false, 0, 0, 5, 6, c.featureIndex);
        EXPECT_EQ(s.FeatureScheme().ToString(), c.listScheme);
    }
}

TEST_F(GameSettingsTest, BossFightsUseOnlyFeaturesWhoseTutorialsWereSeen) {
    struct Case {
        int tutorials, globalLevel;
        const char* scheme;
        std::vector<int> clouds;
        int shown;
    };
    // The first two tutorials introduce no feature, so 4 seen means 2 features and 8 means 6. The
    // smaller of that number and the global level is how many features are taken in order of
    // arrival. With 8 seen at global level 7 that is all six, but SKINNED, HIDDEN and ADD are left
    // out of boss fights, which leaves 110100. Each cloud kind is queued once here, not twice.
    const std::vector<Case> cases{
        {4, 7, "110000", {1, 2}, 2},       {8, 7, "110100", {1, 2, 3}, 6}, {8, 2, "110000", {1, 2}, 6},
        {8, 8, "110100", {1, 2, 3}, 6},    {2, 7, "000000", {}, 0},        {5, 1, "100000", {2}, 3},
    };
    for (const auto& c : cases) {
        ShowTutorials(c.tutorials);
        // Several cases log the same numbers, so a line left from an earlier case could satisfy
        // the check below.
        log.Clear();
        Prepare(true, 0, 0, 4, c.globalLevel, 3);
        EXPECT_EQ(s.FeatureScheme().ToString(), c.scheme) << c.tutorials << "/" << c.globalLevel;
        EXPECT_EQ(Sorted(Items(s.CloudRequirementQueue())), c.clouds) << c.tutorials << "/" << c.globalLevel;
        const int n = std::min(c.globalLevel, c.shown);
        EXPECT_TRUE(log.Contains("*** BOSS! shownTutors: " + std::to_string(c.shown) + " | " + std::to_string(n)));
    }
    ShowTutorials(4);
    Prepare(true, 0, 0, 4, 7, 0);
    // The count still comes from global level 7, even though only two cloud kinds are available
    // with four tutorials seen.
    EXPECT_EQ(Items(s.RequirementCountQueue()), std::vector<int>{3});
}

}  // namespace sc

namespace sc {

namespace {
// "4-8" or "3,4,5" or "6" or "-" (nothing) as the list of values it names.
std::vector<int> ValuesOf(const std::string& text) {
    std::vector<int> values;
    // Has to come before the parsing: a lone dash would be taken for a range with empty ends, and
    // std::stoi throws on empty text.
    if (text == "-") return values;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        // A dash is always read as a range, so the notation has no negative numbers.
        const size_t dash = part.find('-');
        if (dash == std::string::npos) {
            values.push_back(std::stoi(part));
        } else {
            for (int v = std::stoi(part.substr(0, dash)); v <= std::stoi(part.substr(dash + 1)); ++v)
                values.push_back(v);
        }
        // Steps over the comma. After the last part this lands past the end of the text and stops
        // the loop.
        at = end + 1;
    }
    return values;
}

std::vector<int> SortedItems(const EndlessQueue<int>& q) {
    return Sorted({q.Items().begin(), q.Items().end()});
}
}  // namespace

TEST(GameSettingsTables, RecipeSizesOfEveryLevel) {
    // Written as the designers' size sheet reads: base x1, middle x2, core x3, short x2,
    // very short x2, huge-burger range, boss size.
    struct Row {
        int level;
        const char *base, *middle, *core, *shortSizes, *veryShort, *huge;
        int boss;
    };
    const std::vector<Row> rows{
        {0, "3-5", "-", "-", "-", "-", "10-12", 12},
        {1, "4-8", "5-7", "6", "-", "3,4", "16-20", 20},
        {2, "6-12", "7-11", "9-10", "-", "3,4,5", "26-30", 30},
        {3, "9-17", "12-16", "14-15", "6,8", "3,4,5", "34-40", 40},
        {4, "12-20", "15-19", "17", "7,10", "3,4,5", "42-50", 50},
        {5, "15-22", "18-21", "20", "7,10", "3,4,5", "50-60", 60},
        {6, "17-25", "20-24", "22-23", "10,15", "3,4,5,7", "60-70", 70},
        {7, "20-30", "24-29", "26-28", "10,15", "3,4,5,7", "70-80", 80},
        {8, "22-35", "27-34", "31-33", "10,15,20", "3,4,5,7", "80-90", 90},
        {9, "25-40", "30-39", "35-37", "10,15,20", "3,4,5,7", "100-125", 125},
        {10, "25-40", "30-39", "35-37", "10,15,20", "3,4,5,7", "100-125", 125},
    };
    for (const auto& r : rows) {
        // Rebuilds the weighted list from the row. At level 4 the size 17 is in the base, middle
        // and core columns, so it is expected 1 + 2 + 3 = 6 times.
        const auto usual =
            Sorted(Concat({ValuesOf(r.base), Times(ValuesOf(r.middle), 2), Times(ValuesOf(r.core), 3),
                           Times(ValuesOf(r.shortSizes), 2), Times(ValuesOf(r.veryShort), 2)}));
        // These four bonus kinds must share the usual sizes; only the huge burger has a range of
        // its own.
        for (Bonus b : {Bonus::ShuffledButtons, Bonus::TwoButtons, Bonus::OneButton, Bonus::IngredientDay})
            EXPECT_EQ(SortedItems(GameSettings::GetRecipeSizeQueue(Type::Bonus, b, r.level)), usual)
                << r.level;
        EXPECT_EQ(SortedItems(GameSettings::GetRecipeSizeQueue(Type::Usual, Bonus::None, r.level)), usual)
            << r.level;
        EXPECT_EQ(SortedItems(GameSettings::GetRecipeSizeQueue(Type::Bonus, Bonus::HugeBurger, r.level)),
                  ValuesOf(r.huge))
            << r.level;
        EXPECT_EQ(SortedItems(GameSettings::GetRecipeSizeQueue(Type::Boss, Bonus::MovingButtons, r.level)),
                  std::vector<int>{r.boss})
            << r.level;
    }
}

TEST(GameSettingsTables, EachGlobalLevelIntroducesOneFeature) {
    // Global level g knows the first g features of the order in which they arrive; its list
    // opens with the newcomer alone, pairs the newcomer with each older feature somewhere, and
    // mixes in days with nothing active.
    const std::vector<int> arrival{0, 1, 2, 3, 4, 5};  // MULTIPLY, REMOVE, SKINNED, REPLACE, HIDDEN, ADD
    for (int g = 1; g <= 8; ++g) {
        // There are six features, so global levels 7 and 8 know no more than level 6 and still
        // have ADD as their newcomer.
        const int known = std::min(g, 6);
        const auto list = GameSettings::GetFeatureSchemeList(g);
        ASSERT_FALSE(list.empty()) << g;
        const int newcomer = arrival[static_cast<size_t>(known - 1)];
        std::string alone(6, '0');
        // At global level 3 the newcomer is feature 2, so the list must open with 001000.
        alone[static_cast<size_t>(newcomer)] = '1';
        EXPECT_EQ(list[0]->ToString(), alone) << g;
        // For global level 3 this looks for 101000 and 011000. Level 1 has no older feature to
        // pair, and levels past 6 are not held to this rule.
        for (int older = 0; older + 1 < known && g <= 6; ++older) {
            std::string pair = alone;
            pair[static_cast<size_t>(arrival[static_cast<size_t>(older)])] = '1';
            bool found = false;
            for (const auto& s : list) found = found || s->ToString() == pair;
            EXPECT_TRUE(found) << g << " misses " << pair;
        }
        bool hasEmpty = false;
        for (const auto& s : list) {
            const std::string t = s->ToString();
            // Features arrive in the order of their positions, so those not yet known form the
            // tail of the text, which must be all zeros. With six known, both sides are empty.
            EXPECT_EQ(t.substr(static_cast<size_t>(known)), std::string(static_cast<size_t>(6 - known), '0'))
                << g << " uses a feature it does not know yet: " << t;
            hasEmpty = hasEmpty || t == "000000";
        }
        EXPECT_TRUE(hasEmpty) << g;
    }
    EXPECT_EQ(GameSettings::GetFeatureSchemeList(0).size(), 1u);
    EXPECT_EQ(GameSettings::GetFeatureSchemeList(0)[0]->ToString(), "000000");
}

TEST(GameSettingsTables, BossPatternOfEveryLevel) {
    struct Row {
        int level;
        int length;
        const char* letters;
    };
    const std::vector<Row> rows{{0, 8, "ab"},        {1, 13, "abc"},      {2, 20, "abc"},
                                {3, 28, "abcd"},     {4, 33, "abcd"},     {5, 38, "abcde"},
                                {6, 43, "abcde"},    {7, 50, "abcdef"},   {8, 58, "abcdefg"},
                                {9, 68, "abcdefgh"}, {10, 68, "abcdefgh"}};
    for (const auto& r : rows) {
        const auto q = GameSettings::GetBossRecipePatternsQueue(r.level);
        ASSERT_EQ(q.Count(), 1) << r.level;
        const auto& p = *q.Items()[0];
        ASSERT_EQ(p.SubPatterns.size(), 1u) << r.level;
        const std::string& text = p.SubPatterns[0]->pattern;
        EXPECT_EQ(static_cast<int>(text.size()), r.length) << r.level;
        // A set drops repeats and sorts, so the comparison shows that exactly the expected letters
        // occur, with no gap in the alphabet.
        const std::set<char> letters(text.begin(), text.end());
        EXPECT_EQ(std::string(letters.begin(), letters.end()), r.letters) << r.level;
        EXPECT_EQ(p.ToString(), "(" + text + ", 1, False)  L = " + std::to_string(r.length));
    }
    EXPECT_EQ(GameSettings::GetBossRecipePatternsQueue(0).Items()[0]->SubPatterns[0]->pattern, "abaababa");
    EXPECT_EQ(GameSettings::GetBossRecipePatternsQueue(9).Items()[0]->SubPatterns[0]->pattern,
              "abbccabbccadeffdeffdefdedaeecaaeecaeghbadghbadghcabhgcabhgcabhgabbcc");
    EXPECT_TRUE(GameSettings::GetBossRecipePatternsQueue(11).Empty());
}

TEST(GameSettingsTables, RandomVariantsOfUsualDays) {
    // Variants are the patterns not built from a single filling Add: 2 or 3 components, each
    // followed by a run of wildcards from the level's delimiter set.
    struct Row {
        int level, variants;
        std::set<size_t> delimiters;
    };
    const std::vector<Row> rows{{5, 5, {1, 2, 3}},     {6, 7, {2, 3, 4}},  {7, 10, {3, 4, 5}},
                                {8, 12, {4, 5, 6, 7}}, {9, 15, {7, 8, 9}}, {10, 15, {7, 8, 9}}};
    for (const auto& r : rows) {
        // A seed per level makes the random variants repeatable, so the full delimiter set checked
        // at the end is either found every time or never.
        Random::Seed(static_cast<std::uint64_t>(r.level));
        const auto q = GameSettings::GetUsualRecipePatternsQueue(r.level);
        int variants = 0;
        std::set<size_t> seen;
        for (const auto& p : q.Items()) {
            if (p->InputData().find("-1") != std::string::npos) continue;
            ++variants;
            int components = 0;
            // True while the sub-patterns just read belong to a component whose delimiter has not
            // come yet.
            bool afterComponent = false;
            for (const auto& sub : p->SubPatterns) {
                const bool wildcards = sub->pattern.find_first_not_of('_') == std::string::npos;
                // A wildcard run counts as a delimiter only right after a component; a leading run
                // is skipped.
                if (wildcards && afterComponent) {
                    EXPECT_TRUE(r.delimiters.count(sub->pattern.size())) << r.level << ": " << p->ToString();
                    seen.insert(sub->pattern.size());
                    afterComponent = false;
                } else if (!wildcards) {
                    // Counts a component at its first sub-pattern only, so one split over several
                    // is not counted again.
                    if (!afterComponent) ++components;
                    afterComponent = true;  // a shifted component spans several sub-patterns
                }
            }
            EXPECT_FALSE(afterComponent) << "the last component lacks its delimiter: " << p->ToString();
            EXPECT_TRUE(components >= 2 && components <= 3) << p->ToString();
        }
        EXPECT_EQ(variants, r.variants) << r.level;
        // Every size in the level's set must turn up at least once, which also catches a set that
        // is wider than what the variants use.
        EXPECT_EQ(seen, r.delimiters) << r.level;
    }
}

TEST(GameSettingsTables, RandomVariantsOfHugeBurgerDays) {
    // Huge-burger variants alternate component runs and delimiter runs, one of each per component.
    struct Row {
        int level, variants, minComponents, maxComponents;
        std::set<size_t> delimiters, components;
    };
    const std::vector<Row> rows{
        {4, 5, 4, 4, {2, 3, 4}, {3, 4, 5, 6, 7, 8}},
        {5, 7, 4, 4, {2, 3, 4}, {3, 4, 5, 6, 7, 8, 9}},
        {6, 10, 4, 5, {1, 2, 3, 4}, {3, 4, 5, 6, 7, 8, 9, 10}},
        {7, 10, 6, 6, {1, 2, 3, 4}, {3, 4, 5, 6, 7, 8, 9, 10}},
        {8, 12, 7, 8, {1, 2, 3}, {3, 4, 5, 6, 7, 8, 9, 10}},
        {9, 15, 10, 10, {1, 2, 3}, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& r : rows) {
        Random::Seed(static_cast<std::uint64_t>(r.level) + 100);
        const auto q = GameSettings::GetBonusRecipePatternsQueue(r.level);
        int variants = 0;
        for (const auto& p : q.Items()) {
            // The smallest variant has 4 components with 4 delimiters, or 8 runs, so this filter
            // cannot drop one.
            if (p->SubPatterns.size() < 6) continue;  // the fixed burgers have at most four runs
            if (p->InputData().find("-1") != std::string::npos) continue;
            ++variants;
            const size_t n = p->SubPatterns.size();
            EXPECT_EQ(n % 2, 0u) << p->ToString();
            EXPECT_GE(static_cast<int>(n / 2), r.minComponents) << r.level;
            EXPECT_LE(static_cast<int>(n / 2), r.maxComponents) << r.level;
            for (size_t i = 0; i < n; ++i) {
                // Runs alternate starting with a component, so even positions are checked against
                // component sizes and odd ones against delimiter sizes.
                const auto& set = i % 2 == 0 ? r.components : r.delimiters;
                EXPECT_TRUE(set.count(p->SubPatterns[i]->pattern.size())) << r.level << ": " << p->ToString();
            }
        }
        EXPECT_EQ(variants, r.variants) << r.level;
    }
}

}  // namespace sc
