/*
 * Reports a pause panel's exit and resume presses to its listeners as events, leaving the action
 * itself to them.
 */
#include "screens/pause_panel_controller.h"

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

// A press leaves both buttons disabled, so this has to run before the panel is used again.
void PausePanelController::SetData() {
    if (exitButton) exitButton->UpdateInteractable(true, false);
    if (resumeButton) resumeButton->UpdateInteractable(true, false);
}

void PausePanelController::OnResumeButton() {
    // Both buttons are disabled before the event goes out, so one showing of the panel yields one
    // choice, not resume followed by exit.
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
