#pragma once
#include "screens/popups/popup.h"

namespace sc {

class TutorialPaperController;

// Hosts the tutorial paper; parked off screen until shown.
class TutorialPopup : public Popup {
public:
    using Popup::Show;
    TutorialPaperController* tutorialPaperController = nullptr;
    void Show(bool isSpecialMode, float delay);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
