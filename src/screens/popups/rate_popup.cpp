/*
 * Gives the base popup the prompt's paper as its moving part, refills it on each Show and hides
 * after either answer.
 */
#include "screens/popups/rate_popup.h"

#include "screens/popups/rate_paper_controller.h"

namespace sc {

void RatePopup::Awake() {
    Popup::Awake();
    if (ratePaperController) _popupRect = ratePaperController->rectTransform();
    _backgroundType = BackgroundType::Simple;
}

void RatePopup::OnEnable() {
    Popup::OnEnable();
    // The answer is ignored because the controller saves it itself.
    if (ratePaperController) ratePaperController->OnButtonPressed.Add(this, [this](bool) { Hide(0.2f); });
}

void RatePopup::OnDisable() {
    if (ratePaperController) ratePaperController->OnButtonPressed.Remove(this);
}

void RatePopup::Show(float delay) {
    Popup::Show(delay);
    if (ratePaperController) ratePaperController->SetData();
}

}  // namespace sc
