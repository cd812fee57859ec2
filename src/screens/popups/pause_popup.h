#pragma once
// The pause popup of a day. Leaving goes home at once; the interrupted day records nothing.
#include "screens/popups/popup.h"

namespace sc {

class PausePanelController;

class PausePopup : public Popup {
public:
    PausePanelController* pausePanelController = nullptr;
    void Show(float delay) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
