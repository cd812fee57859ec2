/*
 * Declares a popup that holds no settings logic: its overrides only drive the paper it points to.
 */
#pragma once
#include "screens/popups/popup.h"

namespace sc {

class SettingsPaperController;

// Hosts the settings paper.
class SettingsPopup : public Popup {
public:
    SettingsPaperController* settingsPaperController = nullptr;
    void Show(float delay) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
