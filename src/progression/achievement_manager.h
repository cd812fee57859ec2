#pragma once
// Twenty-one achievements: progress is counted here, kept in the data catalogue's table and
// mirrored to the platform's game services as percentages, unlocks and reveals.
#include <map>
#include <string>

#include "persistence/achievement_data.h"
#include "session/game_settings.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

// No state of its own: the progress lives in the data catalogue, so there is nothing to own or
// reset between runs.
class AchievementManager {
public:
    // The game-services identifier of an achievement id (1-21), e.g. "stackchef.discover_pizzeria".
    static std::string ServiceId(int achievementId);

    static void AddProgress(int achievementId, long long deltaValue);
    static void UpdateLocationAchievements(int locationId, bool isDiscoverAchievement);
    // happiness: 0 failed dish, 1 served with fails, 2 served without fails.
    static void UpdateNewDishServedAchievements(int happiness);
    static void UpdateSessionEndAchievements(GameSettings::Type sessionType,
                                             GameSettings::BonusType bonusType, const ResultData& resultData,
                                             const RewardData& rewardData);
    static void UpdateCurrencyAchievements(const RewardData& rewardData);
    static void UpdateCollectorAchievements(int rarity);
    static void ReportLocationProgress(int locationId);

    static void TryReportAchievementScore(int achievementId, long long progress, long long goal);
    static void TryUnlockAchievement(int achievementId);
    static void TryRevealAchievement(int achievementId);

    // Starts the game services; called once at start-up.
    static void InitializeServices();
};

}  // namespace sc
