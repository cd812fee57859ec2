// The start-up steps run in their order, whoever runs them: the language override sees the
// settings read, the texts come in the language it chose, the sound managers find the data.
#include "screens/shell/startup_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "progression/progression_fixture.h"

namespace sc {
namespace {

using StartupStepsTest = FreshPlayer;

TEST_F(StartupStepsTest, EachStepFindsWhatTheStepsBeforeItBrought) {
    // A player who chose French, started with a language given on the command line (German).
    GlobalSettings::LANGUAGE_ID = 1;
    GlobalSettings::Save();
    GlobalSettings::LANGUAGE_ID = 0;
    StopManagers();
    CreateManagers();

    std::vector<std::string> seen;
    StartupHooks hooks;
    hooks.languageOverride = [&] {
        seen.push_back("override after settings in language " + std::to_string(GlobalSettings::LANGUAGE_ID));
        GlobalSettings::LANGUAGE_ID = 2;
    };
    hooks.audio = [&] {
        seen.push_back(
            std::string("audio with data ") +
            (DataManager::Instance() && DataManager::Instance()->GetIsReady() ? "ready" : "missing"));
    };
    RunStartupSteps(hooks);

    EXPECT_EQ(seen,
              (std::vector<std::string>{"override after settings in language 1", "audio with data ready"}));
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("settings"), "Einstellungen");
}

}  // namespace
}  // namespace sc
