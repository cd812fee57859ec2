/*
 * Ties a one-button paper to the Popup base. The accept listener lives from enable to disable, and
 * Show fills in the texts once the base has started showing.
 */
#include "screens/message_popup.h"

#include "localization/localization_manager.h"
#include "platform/ui/text.h"
#include "screens/small_paper_controller.h"
#include "widgets/text_button.h"

namespace sc {

void MessagePopup::Awake() {
    Popup::Awake();
    // The base works on _popupRect, so it is pointed at the paper and not at the whole popup
    // object.
    if (smallPaperController) _popupRect = smallPaperController->rectTransform();
    _backgroundType = BackgroundType::Simple;
}

void MessagePopup::OnEnable() {
    Popup::OnEnable();
    if (smallPaperController)
        smallPaperController->OnAcceptButtonPressed.Add(this, [this] {
            // Disabled before hiding, so the button does not take another press during the 0.2
            // hide.
            if (smallPaperController->button) smallPaperController->button->UpdateInteractable(false, true);
            Hide(0.2f);
        });
}

void MessagePopup::OnDisable() {
    if (smallPaperController) smallPaperController->OnAcceptButtonPressed.Remove(this);
}

void MessagePopup::Show(const std::string& titleText, const std::string& messageText,
                        const std::string& buttonText, float delay) {
    Popup::Show(delay);
    if (message) {
        message->SetText(messageText);
        // The message is not a key, so only its font is fitted to the language.
        LocalizationManager::SetLocalizedFont(message);
    }
    if (smallPaperController) smallPaperController->SetData(titleText, buttonText);
}

}  // namespace sc
