#include "screens/popups/tutorial_popup.h"

#include "persistence/global_settings.h"
#include "screens/popups/tutorial_paper_controller.h"

namespace sc {

void TutorialPopup::Awake() {
    Popup::Awake();
    if (tutorialPaperController) _popupRect = tutorialPaperController->rectTransform();
    _backgroundType = BackgroundType::Simple;
    // Parked off screen until shown.
    Vector3 p = transform()->localPosition();
    p.x = 9999;
    transform()->SetLocalPosition(p);
}

void TutorialPopup::OnEnable() {
    Popup::OnEnable();
    if (tutorialPaperController)
        tutorialPaperController->CloseButtonPressed.Add(this, [this] { Hide(0.2f); });
}

void TutorialPopup::OnDisable() {
    if (tutorialPaperController) tutorialPaperController->CloseButtonPressed.Remove(this);
}

void TutorialPopup::Show(bool isSpecialMode, float delay) {
    Popup::Show(delay);
    if (tutorialPaperController) {
        tutorialPaperController->SetData(isSpecialMode, delay);
        // The paper's enabling played the clip of the page it had before; the page just loaded plays now.
        tutorialPaperController->PlayVideo();
    }
    Vector3 p = transform()->localPosition();
    p.x = 0;
    transform()->SetLocalPosition(p);
}

}  // namespace sc
