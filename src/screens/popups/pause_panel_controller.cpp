#include "screens/popups/pause_panel_controller.h"

#include "widgets/text_button.h"

namespace sc {

void PausePanelController::OnEnable() {
    if (exitButton) exitButton->ButtonPressed.Add(this, [this] { OnExitButton(); });
    if (resumeButton) resumeButton->ButtonPressed.Add(this, [this] { OnResumeButton(); });
}

void PausePanelController::OnDisable() {
    if (exitButton) exitButton->ButtonPressed.Remove(this);
    if (resumeButton) resumeButton->ButtonPressed.Remove(this);
}

void PausePanelController::SetData() {
    // The captions are looked up on every show: the panel is built before the texts load, and
    // the language may have changed since.
    if (exitButton) {
        exitButton->SetLocalizedText("exit");
        exitButton->UpdateInteractable(true, false);
    }
    if (resumeButton) {
        resumeButton->SetLocalizedText("resume");
        resumeButton->UpdateInteractable(true, false);
    }
}

void PausePanelController::OnResumeButton() {
    if (exitButton) exitButton->UpdateInteractable(false, true);
    if (resumeButton) resumeButton->UpdateInteractable(false, true);
    OnResumeButtonPressed.Invoke();
}

void PausePanelController::OnExitButton() {
    if (exitButton) exitButton->UpdateInteractable(false, true);
    if (resumeButton) resumeButton->UpdateInteractable(false, true);
    OnExitButtonPressed.Invoke();
}

}  // namespace sc
