/*
 * Checks the developer panel's operations against live player state. Most tests put the account or
 * the quest data into a known state, call one static panel function and read the result back
 * through the same account or data. The last test needs no player, so it uses a plain test case
 * and covers the effect switches and the global time scale instead.
 */
#include "screens/dev_panel/dev_panel.h"

#include <gtest/gtest.h>

#include <limits>

#include "persistence/save_manager.h"
#include "platform/core/time.h"
#include "progression/progression_fixture.h"

namespace sc {

using DevPanelOps = FreshPlayer;

// The level stays within 0 to 10 and the global level within 0 to 7. Experience is cleared even
// when the level cannot move, as with 10 plus 1.
TEST_F(DevPanelOps, LevelChangesStayInTheirRange) {
    struct Case {
        int start, delta, level;
    };
    for (const Case c :
         {Case{0, -1, 0}, Case{0, 3, 3}, Case{9, 1, 10}, Case{10, 1, 10}, Case{4, -20, 0}, Case{2, 50, 10}}) {
        account().SetLevel(c.start);
        account().SetExperiencePoints(5);
        DevPanel::ChangeLevel(c.delta);
        EXPECT_EQ(account().Level(), c.level) << c.start << "+" << c.delta;
        EXPECT_EQ(account().ExperiencePoints(), 0) << c.start << "+" << c.delta;
    }
    // A start of 8 with no change still ends at 7, so the limit holds for a zero step too.
    for (const Case c :
         {Case{0, -1, 0}, Case{0, 2, 2}, Case{6, 1, 7}, Case{7, 1, 7}, Case{8, 0, 7}, Case{3, -9, 0}}) {
        account().SetGlobalLevel(c.start);
        account().SetGlobalExperiencePoints(10);
        // A non-zero index makes the reset to 0 visible below.
        account().FeatureSchemeIndex = 4;
        DevPanel::ChangeGlobalLevel(c.delta);
        EXPECT_EQ(account().GlobalLevel(), c.level) << c.start << "+" << c.delta;
        EXPECT_EQ(account().GlobalExperiencePoints(), 0);
        EXPECT_EQ(account().FeatureSchemeIndex, 0);
    }
}

TEST_F(DevPanelOps, CurrencyAndExperienceChangesRoundHalvesToEven) {
    struct Case {
        double delta;
        int change;
    };
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-1.5, -2}, Case{0.49, 0}, Case{100, 100}}) {
        // Balances carry over from case to case, so each check compares the difference and not the
        // total.
        const int coins = account().SoftCurrency(), gems = account().HardCurrency();
        DevPanel::ChangeCoins(c.delta);
        DevPanel::ChangeGems(c.delta);
        EXPECT_EQ(account().SoftCurrency() - coins, c.change) << c.delta;
        EXPECT_EQ(account().HardCurrency() - gems, c.change) << c.delta;
    }
    // A balance pushed past the 32-bit range stops at its end instead of wrapping round.
    account().SetSoftCurrency(2'000'000'000);
    // The sum would be 3,000,000,000, above the largest int of 2,147,483,647.
    DevPanel::ChangeCoins(1e9);
    EXPECT_EQ(account().SoftCurrency(), std::numeric_limits<int>::max());
    account().SetHardCurrency(-2'000'000'000);
    DevPanel::ChangeGems(-1e9);
    EXPECT_EQ(account().HardCurrency(), std::numeric_limits<int>::min());
    // 60.5 lies halfway between 60 and 61 and goes to the even 60.
    DevPanel::ChangeExperience(60.5);
    EXPECT_EQ(account().ExperiencePoints(), 60);
    DevPanel::ChangeExperience(500);  // capped at the level, which makes a boss fight due
    EXPECT_EQ(account().ExperiencePoints(), 110);
    EXPECT_TRUE(account().IsBossFightAvailable());
    // The text counts levels from 1, while a fresh account is at level 0.
    EXPECT_EQ(DevPanel::LevelText(), "level 1\n(110 / 110)");
    // The whole gain of 500 counted globally: past 187, with the rest lost.
    EXPECT_EQ(DevPanel::GlobalLevelText(), "global 2\n(0 / 288)");
}

TEST_F(DevPanelOps, CompleteQuestFinishesOneOpenTaskAtATime) {
    auto& set = data().GetQuestMetaData();
    // Four rounds against three tasks give 1, 2, 3 and 3 finished, so the last call must cope with
    // nothing left open.
    for (int round = 1; round <= 4; ++round) {
        DevPanel::CompleteQuest();
        int done = 0;
        for (const auto& q : set.questDataList) {
            done += q.IsCompleted();
            EXPECT_LE(q.progress, q.goal);
        }
        EXPECT_EQ(done, std::min(round, 3));
    }
    // This is a copy, not a reference, otherwise the comparison below would check the list against
    // itself.
    const auto tasks = set.questDataList;
    DevPanel::CompleteQuest();
    EXPECT_EQ(set.questDataList, tasks);
}

TEST_F(DevPanelOps, ClearingProgressStartsAFreshPlayer) {
    account().SetSoftCurrency(5000);
    account().SetLevel(3);
    data().GetLocationDataList()[1].isPurchased = true;
    data().SaveData();
    // Without a file on disk first, its absence after the clearing would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(dir() / SaveManager::ACCOUNT));
    DevPanel::ClearGameProgress();
    EXPECT_FALSE(std::filesystem::exists(dir() / SaveManager::ACCOUNT));
    EXPECT_EQ(account().SoftCurrency(), 0);
    EXPECT_EQ(account().Level(), 0);
    // The list is fetched again, since clearing may have replaced it.
    EXPECT_FALSE(data().GetLocationDataList()[1].isPurchased);
    EXPECT_EQ(data().GetQuestMetaData().questDataList.size(), 3u);
}

TEST(DevPanelSwitches, TitlesAndLookUp) {
    const auto& switches = DevPanel::EffectSwitches();
    ASSERT_FALSE(switches.empty());
    EXPECT_STREQ(switches.front().member, "IS_FAST_TRANSITION_ENABLED");
    EXPECT_STREQ(switches.back().member, "IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED");
    const std::pair<const char*, const char*> titles[] = {
        {"IS_AUTO_PLAY_ENABLED", "auto play"},
        {"IS_UI_PAPER_SKELETON_ANIMATION_ENABLED", "ui paper skeleton animation"},
        {"IS_MAP_CLOUDS_POINT_OF_VIEW_REACTOR_ENABLED", "map clouds point of view reactor"},
    };
    for (const auto& [member, title] : titles) {
        // The title drops the leading IS_ and the trailing _ENABLED, turns underscores into spaces
        // and is in lower case.
        EXPECT_EQ(DevPanel::ToggleTitle(member), title);
        const auto* byTitle = DevPanel::FindEffect(title);
        const auto* byMember = DevPanel::FindEffect(member);
        ASSERT_NE(byTitle, nullptr) << title;
        // Both spellings must lead to the same entry, not to equal copies.
        EXPECT_EQ(byTitle, byMember);
        EXPECT_STREQ(byTitle->member, member);
    }
    EXPECT_EQ(DevPanel::FindEffect("auto_play"), DevPanel::FindEffect("IS_AUTO_PLAY_ENABLED"));
    EXPECT_EQ(DevPanel::FindEffect("warp drive"), nullptr);
    DevPanel::ChangeTimeScale(0.25f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    // The time scale is global, so it is put back for whatever test runs next.
    DevPanel::ChangeTimeScale(1.0f);
}

}  // namespace sc
