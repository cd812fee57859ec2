#include "screens/shell/startup_steps.h"

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "progression/achievement_manager.h"

namespace sc {

namespace {

struct Step {
    const char* name;  // for whoever reads the list
    void (*run)(const StartupHooks& hooks);
};

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

// In this order: the texts need the language, the sound managers the account's day, and the
// services the achievements the data brought.
const Step kSteps[] = {
    {"settings", [](const StartupHooks&) { GlobalSettings::Load(); }},
    {"language override", [](const StartupHooks& h) { Call(h.languageOverride); }},
    {"texts",
     [](const StartupHooks&) {
         if (LocalizationManager* texts = LocalizationManager::Instance())
             texts->LoadLocalizedText(GlobalSettings::LANGUAGE_ID);
     }},
    {"data",
     [](const StartupHooks&) {
         if (DataManager* data = DataManager::Instance()) data->LoadData();
     }},
    {"audio", [](const StartupHooks& h) { Call(h.audio); }},
    {"services", [](const StartupHooks&) { AchievementManager::InitializeServices(); }},
};

}  // namespace

void RunStartupSteps(const StartupHooks& hooks) {
    for (const Step& step : kSteps) step.run(hooks);
}

}  // namespace sc
