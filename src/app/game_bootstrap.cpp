/*
 * Owns the single account and starts the managers in dependency order: the quest clock and quest
 * factory are in place before the game data loads, and the settings are read before the texts
 * because they name the language.
 */
#include "app/game_bootstrap.h"

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "platform/services/wall_clock.h"
#include "progression/quest_meta_data.h"
#include "progression/account.h"
#include "progression/achievement_manager.h"
#include "progression/quest_manager.h"

namespace sc {

Account& TheAccount() {
    static Account account;
    return account;
}

void StartManagers() {
    // Called for its effect: the account exists before any manager below runs.
    Account& account = TheAccount();
    (void)account;
    QuestMetaData::SetClock([] { return WallClock::UtcNowTicks(); });
    DataManager::Instance().SetQuestSetFactory([] { return QuestManager::GenerateQuests(); });
    GlobalSettings::Load();
    LocalizationManager::Instance().LoadLocalizedText(GlobalSettings::LANGUAGE_ID);
    DataManager::Instance().LoadData();
    AchievementManager::Instance().InitializeServices();
}

}  // namespace sc
