/*
 * Counts achievement progress in the data catalogue's dictionary and mirrors it to the platform's
 * game services. Game events arrive at the Update methods, which turn them into an id and a delta
 * for AddProgress; that stores the new value and goes on to either a percentage report or an
 * unlock. Location progress takes a second path that reports a percentage without touching the
 * stored count. While the services are not initialized their calls are skipped, but stored
 * progress and log lines still move on.
 */
#include "progression/achievement_manager.h"

#include <algorithm>
#include <cmath>

#include "persistence/data_manager.h"
#include "platform/core/log.h"
#include "platform/services/game_services.h"
#include "progression/account.h"

namespace sc {

// Ids 1-5 and 6-10 share the place table, so 8 gives "stackchef.master_pizzeria". The order of
// both tables is tied to the ids; an id outside 1-21 gets an "unknown_" name instead of reading
// past a table.
std::string AchievementManager::ServiceId(int id) {
    static const char* const kPlaces[5] = {"burger_diner", "sandwich_shop", "pizzeria", "taco_stand",
                                           "sushi_bar"};
    static const char* const kOthers[] = {
        "flawless_dish",    // 11
        "happy_thousand",   // 12
        "first_flop",       // 13
        "hundred_flops",    // 14
        "coin_millionaire", // 15
        "gem_hoard",        // 16
        "thousand_dishes",  // 17
        "common_collector", // 18
        "rare_collector",   // 19
        "legend_collector", // 20
        "year_of_days",     // 21
    };
    std::string name;
    if (id >= 1 && id <= 5)
        name = std::string("discover_") + kPlaces[id - 1];
    else if (id >= 6 && id <= 10)
        name = std::string("master_") + kPlaces[id - 6];
    else if (id >= 11 && id <= 21)
        name = kOthers[id - 11];
    else
        name = "unknown_" + std::to_string(id);
    return "stackchef." + name;
}

void AchievementManager::InitializeServices() { GameServices::Instance().Initialize(); }

// Progress stops at the goal: 95 of 100 plus 10 is stored as 100 and unlocks. A completed entry
// returns early, so later deltas neither report nor unlock it again. A delta of zero still sends a
// report.
void AchievementManager::AddProgress(int id, long long delta) {
    std::map<int, AchievementData>* achievements = &DataManager::Instance()->GetAchievementDictionary();
    auto it = achievements->find(id);
    if (it == achievements->end()) {
        Log::Error("Unknown achievement " + std::to_string(id));
        return;
    }
    AchievementData& a = it->second;
    if (a.IsCompleted()) return;
    const long long next = static_cast<long long>(a.progress) + delta;
    if (next < a.goal) {
        a.progress = static_cast<int>(next);
        TryReportAchievementScore(id, a.progress, a.goal);
    } else {
        a.progress = a.goal;
        TryUnlockAchievement(id);
    }
}

// Location ids count from 0: location 2 moves achievement 3 when discovered and 8 when mastered.
void AchievementManager::UpdateLocationAchievements(int locationId, bool isDiscover) {
    AddProgress((isDiscover ? 1 : 6) + locationId, 1);
}

void AchievementManager::UpdateNewDishServedAchievements(int happiness) {
    if (happiness == 0) AddProgress(13, 1);
    else if (happiness == 2) AddProgress(11, 1);
}

void AchievementManager::UpdateSessionEndAchievements(GameSettings::Type sessionType, GameSettings::BonusType,
                                                      const ResultData& result, const RewardData& reward) {
    Account* account = Account::Instance();
    const int location = account ? account->LocationId() : 0;
    // The level is read at the moment of this call, so the mastery step needs the account to show
    // level 10 for its current location by then.
    if (sessionType == GameSettings::Type::Boss && result.isBossDefeated && account && account->Level() == 10)
        AddProgress(6 + location, 1);
    UpdateCurrencyAchievements(reward);
    AddProgress(21, 1);
    AddProgress(12, result.happyCount);
    AddProgress(14, result.sadCount);
    AddProgress(17, static_cast<long long>(result.happyCount) + result.normalCount);
    ReportLocationProgress(location);
}

void AchievementManager::UpdateCurrencyAchievements(const RewardData& reward) {
    AddProgress(15, reward.softCurrency);
    AddProgress(16, reward.hardCurrency);
}

// Rarity runs from 0 to 2; a 3 would land on 21, which counts sessions.
void AchievementManager::UpdateCollectorAchievements(int rarity) { AddProgress(18 + rarity, 1); }

void AchievementManager::ReportLocationProgress(int locationId) {
    Account* account = Account::Instance();
    const float progress = account ? account->GetLocationProgress(locationId) : 0.0f;
    TryReportAchievementScore(6 + locationId, static_cast<long long>(std::nearbyint(progress * 100.0f)), 100);
}

// 1 of 8 is 12.5 and goes out as 12; 999 of 1000 rounds to 100 and is held at 99. A goal of zero
// reports 0 instead of dividing by it.
void AchievementManager::TryReportAchievementScore(int id, long long progress, long long goal) {
    const double exact = goal != 0 ? static_cast<double>(progress) * 100.0 / static_cast<double>(goal) : 0.0;
    // Halves go to the even neighbour; a score report never claims completion.
    const int percent = static_cast<int>(std::clamp(std::nearbyint(exact), 0.0, 99.0));
    Log::Info(ServiceId(id) + " progressUpdated: " + std::to_string(percent) + "%");
    auto& services = GameServices::Instance();
    if (services.IsInitialized()) services.ReportProgress(ServiceId(id), percent);
}

void AchievementManager::TryUnlockAchievement(int id) {
    Log::Info(ServiceId(id) + " unlocked!");
    auto& services = GameServices::Instance();
    if (services.IsInitialized()) services.Unlock(ServiceId(id));
    // Discovering a place reveals its mastery achievement five ids on: 3 reveals 8.
    if (id <= 5) TryRevealAchievement(id + 5);
}

void AchievementManager::TryRevealAchievement(int id) {
    Log::Info(ServiceId(id) + " revealed!");
    auto& services = GameServices::Instance();
    if (services.IsInitialized()) services.Reveal(ServiceId(id));
}

}  // namespace sc
