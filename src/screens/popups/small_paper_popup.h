#pragma once
// A popup on the small paper (a message, a lost boss fight, a new ingredient, a reward), whose
// one button is the way on: pressing it holds the button and hides the popup, unless the
// popup has its own steps.
#include "screens/popups/popup.h"

namespace sc {

class SmallPaperController;

class SmallPaperPopup : public Popup {
public:
    SmallPaperController* smallPaperController = nullptr;

    virtual void OnAcceptButtonPressed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
