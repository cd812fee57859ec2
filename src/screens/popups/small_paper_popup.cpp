/*
 * Hosts the small paper: while the popup is enabled, the paper's accept event reaches it and by
 * default closes it.
 */
#include "screens/popups/small_paper_popup.h"

#include "screens/popups/small_paper_controller.h"
#include "widgets/text_button.h"

namespace sc {

void SmallPaperPopup::Awake() {
    Popup::Awake();
    if (smallPaperController) _popupRect = smallPaperController->rectTransform();
    _backgroundType = BackgroundType::Simple;
}

void SmallPaperPopup::OnEnable() {
    Popup::OnEnable();
    // The lambda calls a virtual method, so a subclass's override runs without a subscription of
    // its own.
    if (smallPaperController)
        smallPaperController->OnAcceptButtonPressed.Add(this, [this] { OnAcceptButtonPressed(); });
}

void SmallPaperPopup::OnDisable() {
    if (smallPaperController) smallPaperController->OnAcceptButtonPressed.Remove(this);
}

void SmallPaperPopup::OnAcceptButtonPressed() {
    // Disabled before the hide starts, so a second press cannot run these steps again.
    if (smallPaperController && smallPaperController->button)
        smallPaperController->button->UpdateInteractable(false, true);
    Hide(0.2f);
}

}  // namespace sc
