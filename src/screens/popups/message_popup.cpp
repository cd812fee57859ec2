/*
 * Opens a small paper with a ready-made body text, while the title and button go on as keys to the
 * paper's controller; a scene without a message or controller just skips that part.
 */
#include "screens/popups/message_popup.h"

#include "localization/localization_manager.h"
#include "platform/ui/text.h"
#include "screens/popups/small_paper_controller.h"
#include "widgets/text_button.h"

namespace sc {

void MessagePopup::Show(const std::string& titleText, const std::string& messageText,
                        const std::string& buttonText, float delay) {
    Popup::Show(delay);
    if (message) {
        message->SetText(messageText);
        LocalizationManager::SetLocalizedFont(message);
    }
    if (smallPaperController) smallPaperController->SetData(titleText, buttonText);
}

}  // namespace sc
