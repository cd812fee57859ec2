/*
 * Feeds AchievementManager with dishes, sessions, rewards and discoveries, and checks the two
 * places where progress goes. The game's own dictionary holds counts capped at each goal, while
 * the log and the platform services receive percentages, unlocks and reveals under a service id.
 * LogCapture shows the reports, and a LocalGameServices instance shows what is mirrored once the
 * services have been started.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/game_services.h"
#include "progression/achievement_manager.h"
#include "progression/location_progression.h"
#include "progression_fixture.h"

namespace sc {

using Achievements = FreshPlayer;

TEST_F(Achievements, ScoresNeverClaimCompletion) {
    LogCapture log;
    using a = AchievementManager;
    a::UpdateCollectorAchievements(0);
    EXPECT_EQ(data().GetAchievementDictionary().at(18).progress, 2);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(18) + " progressUpdated: 20%"));
    // 999 of 1000 is 99.9 percent and is reported as 99, since 100 would stand for completion.
    a::AddProgress(12, 999);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(12) + " progressUpdated: 99%"));
    // Level 10 makes the location progress 1.0, and the progress report still stops at 99.
    account().SetLevel(10);
    a::ReportLocationProgress(0);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(6) + " progressUpdated: 99%"));
}

TEST_F(Achievements, CompletingCapsAtTheGoalAndStops) {
    LogCapture log;
    auto& dict = data().GetAchievementDictionary();
    // Starts 200 short, so a reward of 500 would overshoot to 1,000,300 and has to be cut to the
    // goal.
    dict.at(15).progress = 999'800;
    AchievementManager::UpdateCurrencyAchievements(RewardData(500, 0, 0, 0));
    EXPECT_EQ(dict.at(15).progress, 1'000'000);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(15) + " unlocked!"));
    // Without clearing, the first unlock line would still be found. After completion the id must
    // not be logged again.
    log.Clear();
    AchievementManager::UpdateCurrencyAchievements(RewardData(500, 0, 0, 0));
    EXPECT_EQ(dict.at(15).progress, 1'000'000);
    EXPECT_FALSE(log.Contains(AchievementManager::ServiceId(15)));
}

// Discovering place 3 unlocks achievement 4 and reveals achievement 9, an offset of one and of six
// from the place number.
TEST_F(Achievements, DiscoveringAPlaceRevealsItsMastery) {
    LogCapture log;
    AchievementManager::UpdateLocationAchievements(3, true);
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(4) + " unlocked!"));
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(9) + " revealed!"));
}

TEST_F(Achievements, MasteryNeedsTheTopLevel) {
    for (int level : {9, 10}) {
        // Cleared for each level, so a count from one round can't pass for the other.
        data().GetAchievementDictionary().at(8).progress = 0;
        // The manager is called directly here, so the level is not raised by the win. It is read
        // from the account as set for place 2.
        account().SetLocationId(2);
        account().SetLevel(level);
        ResultData won;
        won.isBossDefeated = true;
        AchievementManager::UpdateSessionEndAchievements(
            GameSettings::Type::Boss, GameSettings::BonusType::MovingButtons, won, RewardData(0, 0, 0, 0));
        EXPECT_EQ(data().GetAchievementDictionary().at(8).progress, level == 10 ? 1 : 0) << level;
    }
}

TEST(AchievementIds, EveryAchievementHasItsOwnReadableServiceId) {
    std::set<std::string> ids;
    // Ids run from 1 to 21 inclusive. The set drops duplicates, so its size proves that no two
    // share a service id.
    for (int id = 1; id <= 21; ++id) {
        const auto s = AchievementManager::ServiceId(id);
        EXPECT_EQ(s.find("unknown"), std::string::npos);
        ids.insert(s);
    }
    EXPECT_EQ(ids.size(), 21u);
}

}  // namespace sc

namespace sc {

TEST_F(Achievements, ServedDishesCountByHappiness) {
    struct Case {
        int happiness, flawless, flop;  // progress of 11 and 13 afterwards
    };
    // Happiness 2 counts as flawless and 0 as a flop; 1 moves neither count.
    for (const Case c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{2, 1, 0}}) {
        auto& dict = data().GetAchievementDictionary();
        dict.at(11).progress = 0;
        dict.at(13).progress = 0;
        AchievementManager::UpdateNewDishServedAchievements(c.happiness);
        EXPECT_EQ(dict.at(11).progress, c.flawless) << c.happiness;
        EXPECT_EQ(dict.at(13).progress, c.flop) << c.happiness;
    }
}

TEST_F(Achievements, EndOfADayCountsClientsCurrenciesAndDays) {
    LogCapture log;
    ResultData result;
    result.happyCount = 3;
    result.normalCount = 2;
    result.sadCount = 1;
    account().SetLevel(3);
    account().SetExperiencePoints(account().ExperienceToGetLevel(0, 3) / 2);
    AchievementManager::UpdateSessionEndAchievements(GameSettings::Type::Usual, GameSettings::BonusType::None,
                                                     result, RewardData(100, 2, 0, 0));
    const auto& dict = data().GetAchievementDictionary();
    // Achievement 17 takes happy and normal clients together, 3 + 2 = 5, while 12 counts only the
    // happy ones and 14 the sad one. Number 11 stays at 0 because dishes are counted when served,
    // not at the end of the day.
    const std::pair<int, int> expected[] = {{21, 1},   {12, 3}, {14, 1}, {17, 5},
                                            {15, 100}, {16, 2}, {6, 0},  {11, 0}};
    for (const auto& [id, progress] : expected) EXPECT_EQ(dict.at(id).progress, progress) << id;
    // The percentage comes from the location progress, level 3 with half a bar, although the
    // stored count of achievement 6 is still 0.
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(6) + " progressUpdated: 35%"));
    EXPECT_TRUE(log.Contains(AchievementManager::ServiceId(21) + " progressUpdated: 0%"));
}

// What reaches the platform's services: nothing before they start, then percentages, unlocks and
// reveals; the game keeps its own progress either way.
TEST_F(Achievements, GameServicesMirrorOnlyOnceStarted) {
    auto owned = std::make_unique<LocalGameServices>();
    // Ownership moves to GameServices on the next line. This pointer only observes and must not be
    // used after another instance is installed.
    LocalGameServices* services = owned.get();
    GameServices::SetInstance(std::move(owned));
    using manager = AchievementManager;
    manager::AddProgress(12, 500);
    manager::UpdateLocationAchievements(1, true);
    EXPECT_TRUE(services->List().empty());
    EXPECT_EQ(data().GetAchievementDictionary().at(2).progress, 1);

    manager::InitializeServices();
    // The 500 from before the start still count in the game: 625 of 1000 makes 62.5 percent. What
    // was unlocked earlier, such as achievement 2, is not sent again.
    manager::AddProgress(12, 125);
    manager::UpdateLocationAchievements(2, true);
    std::map<std::string, LocalGameServices::Entry> byId;
    for (const auto& e : services->List()) byId[e.serviceId] = e;
    EXPECT_EQ(byId[AchievementManager::ServiceId(12)].percent, 62);  // 62.5 goes to the even neighbour
    EXPECT_FALSE(byId[AchievementManager::ServiceId(12)].unlocked);
    EXPECT_TRUE(byId[AchievementManager::ServiceId(3)].unlocked);
    EXPECT_TRUE(byId[AchievementManager::ServiceId(8)].revealed);
    EXPECT_FALSE(byId[AchievementManager::ServiceId(8)].unlocked);
    // Uses count because operator[] would insert the missing id and spoil the size check that
    // follows.
    EXPECT_EQ(byId.count(AchievementManager::ServiceId(2)), 0u);
    EXPECT_EQ(byId.size(), 3u);

    // The instance is static, so a started one is left behind for the tests that run later.
    auto fresh = std::make_unique<LocalGameServices>();
    fresh->Initialize();
    GameServices::SetInstance(std::move(fresh));
}

}  // namespace sc
