/*
 * Fills a one-button paper from two localization keys and passes the button's press on as its own
 * event, so a host popup need not listen to the button itself.
 */
#include "screens/popups/small_paper_controller.h"

#include "localization/localization_manager.h"
#include "widgets/text_button.h"

namespace sc {

void SmallPaperController::OnEnable() {
    if (button) button->ButtonPressed.Add(this, [this] { OnAcceptButton(); });
}

void SmallPaperController::OnDisable() {
    if (button) button->ButtonPressed.Remove(this);
}

void SmallPaperController::SetData(const std::string& titleKey, const std::string& buttonTextKey) {
    LocalizationManager::SetLocalizedText(titleText, titleKey);
    if (button) {
        button->SetLocalizedText(buttonTextKey);
        // The host may have disabled the button at the last press, so each SetData enables it
        // again.
        button->UpdateInteractable(true, false);
    }
}

void SmallPaperController::OnAcceptButton() { OnAcceptButtonPressed.Invoke(); }

}  // namespace sc
