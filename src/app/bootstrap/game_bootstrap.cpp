/*
 * Owns the single set of long-lived managers and prepares it for the start-up steps. The set is
 * built on first use; CreateManagers then gives the quest data its clock and quest generator, and
 * StartManagers runs the steps after that. The language override is kept outside the set, so
 * StopManagers does not clear it.
 */
#include "app/bootstrap/game_bootstrap.h"

#include <memory>

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/quest_meta_data.h"
#include "platform/services/wall_clock.h"
#include "progression/account.h"
#include "progression/quest_manager.h"
#include "screens/shell/startup_steps.h"

namespace sc {

namespace {
// The long-lived managers, made in the order they need each other.
struct Managers {
    DataManager data;
    LocalizationManager texts;
    Account account;
};
std::unique_ptr<Managers>& Slot() {
    static std::unique_ptr<Managers> managers;
    return managers;
}
Managers& TheManagers() {
    auto& m = Slot();
    // The slot is filled only after all three constructors return, so none of them may call
    // TheAccount: that would start building another set, without end.
    if (!m) m = std::make_unique<Managers>();
    return *m;
}
}  // namespace

Account& TheAccount() { return TheManagers().account; }

void StopManagers() { Slot().reset(); }

namespace {
int g_languageOverride = -1;
}

void SetLanguageOverride(int languageId) { g_languageOverride = languageId; }

void ApplyLanguageOverride() {
    if (g_languageOverride >= 0) GlobalSettings::LANGUAGE_ID = g_languageOverride;
}

void CreateManagers() {
    TheManagers();
    QuestMetaData::SetClock([] { return WallClock::UtcNowTicks(); });
    DataManager::Instance()->SetQuestSetFactory([] { return QuestManager::GenerateQuests(); });
}

StartupHooks GameStartupHooks() {
    StartupHooks hooks;
    hooks.languageOverride = [] { ApplyLanguageOverride(); };
    return hooks;
}

void StartManagers() {
    CreateManagers();
    RunStartupSteps(GameStartupHooks());
}

}  // namespace sc
