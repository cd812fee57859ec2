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

class AchievementManager {
public:
    static AchievementManager& Instance();

    // The game-services identifier of an achievement id (1-21), e.g. "stackchef.discover_pizzeria".
    static std::string ServiceId(int achievementId);

    void AddProgress(int achievementId, long long deltaValue);
    void UpdateLocationAchievements(int locationId, bool isDiscoverAchievement);
    // happiness: 0 failed dish, 1 served with fails, 2 served without fails.
    void UpdateNewDishServedAchievements(int happiness);
    void UpdateSessionEndAchievements(GameSettings::Type sessionType, GameSettings::BonusType bonusType,
                                      const ResultData& resultData, const RewardData& rewardData);
    void UpdateCurrencyAchievements(const RewardData& rewardData);
    void UpdateCollectorAchievements(int rarity);
    void ReportLocationProgress(int locationId);

    void TryReportAchievementScore(int achievementId, long long progress, long long goal);
    void TryUnlockAchievement(int achievementId);
    void TryRevealAchievement(int achievementId);

    // Starts the game services; called once at start-up.
    void InitializeServices();

private:
    std::map<int, AchievementData>* achievements = nullptr;
};

}  // namespace sc
