/*
 * Joins the pause panel's two events to the popup: both hide it, and exit also goes to the home
 * scene. The subscriptions last from OnEnable to OnDisable.
 */
#include "screens/popups/pause_popup.h"

#include "audio/music_manager.h"
#include "screens/popups/pause_panel_controller.h"
#include "screens/shell/transition_controller.h"

namespace sc {

void PausePopup::Awake() {
    Popup::Awake();
    // Popup::Show and Popup::Hide move this rect, so it has to be set before the first show.
    if (pausePanelController) _popupRect = pausePanelController->rectTransform();
    _backgroundType = BackgroundType::Simple;
}

void PausePopup::OnEnable() {
    Popup::OnEnable();
    if (!pausePanelController) return;
    pausePanelController->OnResumeButtonPressed.Add(this, [this] { Hide(0.2f); });
    pausePanelController->OnExitButtonPressed.Add(this, [this] {
        Hide(0.2f);
        // Leaving a day pays nothing and counts nothing: straight home.
        MusicManager::GameScreenExit();
        if (TransitionController* t = TransitionController::Instance()) t->GoToScene("HomeScreen", 0);
    });
}

void PausePopup::OnDisable() {
    if (!pausePanelController) return;
    pausePanelController->OnResumeButtonPressed.Remove(this);
    pausePanelController->OnExitButtonPressed.Remove(this);
}

void PausePopup::Show(float delay) {
    Popup::Show(delay);
    // Makes the buttons pressable again, since the press that closed the previous show disabled
    // both.
    if (pausePanelController) pausePanelController->SetData();
}

}  // namespace sc
