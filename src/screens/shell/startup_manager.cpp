/*
 * Runs the start-up steps, waits frame by frame until the texts and the data are ready, then opens
 * the first scene, through the transition overlay if there is one.
 */
#include "screens/shell/startup_manager.h"

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "screens/shell/transition_controller.h"

namespace sc {

void StartupManager::Start() { StartRoutine(Run()); }

Routine StartupManager::Run() {
    Application::SetTargetFrameRate(60);
    // Returning from the steps does not prove the loading done, hence the wait below.
    RunStartupSteps(hooks);
    // The tween pools start with room for 250 tweens and 150 sequences and grow past that.
    while (!(LocalizationManager::GetIsReady() && DataManager::Instance() &&
             DataManager::Instance()->GetIsReady()))
        co_await WaitFrame();
    if (TransitionController* transitions = TransitionController::Instance()) {
        transitions->UpdateIngredientSkinList();
        transitions->GoToFirstScene(firstSceneName, 0.1f);
    } else {
        Log::Warning("No transition controller: the first screen opens without it");
        SceneManager::LoadScene(firstSceneName);
    }
    // Set once the change is requested; the routine does not await its end.
    _isFinished = true;
}

}  // namespace sc
