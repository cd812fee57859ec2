#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "progression/achievement_manager.h"
#include "progression/location_progression.h"
#include "progression_fixture.h"

namespace sc {

using Achievements = FreshPlayer;

TEST_F(Achievements, ScoresNeverClaimCompletion) {
    LogCapture log;
    auto& a = AchievementManager::Instance();
    a.UpdateCollectorAchievements(0);
    EXPECT_EQ(data().GetAchievementDictionary().at(18).progress, 2);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(18) + " progressUpdated: 20%"));
    a.AddProgress(12, 999);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(12) + " progressUpdated: 99%"));
    account().SetLevel(10);
    a.ReportLocationProgress(0);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(6) + " progressUpdated: 99%"));
}

TEST_F(Achievements, CompletingCapsAtTheGoalAndStops) {
    LogCapture log;
    auto& dict = data().GetAchievementDictionary();
    dict.at(15).progress = 999'800;
    AchievementManager::Instance().UpdateCurrencyAchievements(RewardData(500, 0, 0, 0));
    EXPECT_EQ(dict.at(15).progress, 1'000'000);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(15) + " unlocked!"));
    log.Clear();
    AchievementManager::Instance().UpdateCurrencyAchievements(RewardData(500, 0, 0, 0));
    EXPECT_EQ(dict.at(15).progress, 1'000'000);
    EXPECT_FALSE(log.Contains(AchievementManager::ServiceId(15)));
}

TEST_F(Achievements, DiscoveringAPlaceRevealsItsMastery) {
    LogCapture log;
    AchievementManager::Instance().UpdateLocationAchievements(3, true);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(4) + " unlocked!"));
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(9) + " revealed!"));
}

TEST_F(Achievements, MasteryNeedsTheTopLevel) {
    for (int level : {9, 10}) {
        data().GetAchievementDictionary().at(8).progress = 0;
        account().SetLocationId(2);
        account().SetLevel(level);
        ResultData won;
        won.isBossDefeated = true;
        AchievementManager::Instance().UpdateSessionEndAchievements(
            GameSettings::Type::Boss, GameSettings::BonusType::MovingButtons, won, RewardData(0, 0, 0, 0));
        EXPECT_EQ(data().GetAchievementDictionary().at(8).progress, level == 10 ? 1 : 0) << level;
    }
}

TEST(AchievementIds, EveryAchievementHasItsOwnReadableServiceId) {
    std::set<std::string> ids;
    for (int id = 1; id <= 21; ++id) {
        const auto s = AchievementManager::ServiceId(id);
        EXPECT_EQ(s.find("unknown"), std::string::npos);
        ids.insert(s);
    }
    EXPECT_EQ(ids.size(), 21u);
}

}  // namespace sc
