/*
 * Connects the settings paper to the popup around it: showing the popup fills the paper with the
 * same delay, and the paper's close event hides the popup.
 */
#include "screens/popups/settings_popup.h"

#include "screens/popups/settings_paper_controller.h"

namespace sc {

void SettingsPopup::Awake() {
    Popup::Awake();
    if (settingsPaperController) _popupRect = settingsPaperController->rectTransform();
    _backgroundType = BackgroundType::Simple;
}

void SettingsPopup::OnEnable() {
    Popup::OnEnable();
    if (settingsPaperController)
        settingsPaperController->CloseButtonPressed.Add(this, [this] { Hide(0.2f); });
}

// Undoes the Add of OnEnable under the same owner key, so the paper keeps no callback into a
// disabled popup.
void SettingsPopup::OnDisable() {
    if (settingsPaperController) settingsPaperController->CloseButtonPressed.Remove(this);
}

void SettingsPopup::Show(float delay) {
    Popup::Show(delay);
    if (settingsPaperController) settingsPaperController->SetData(delay);
}

}  // namespace sc
