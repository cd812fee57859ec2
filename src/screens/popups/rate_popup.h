/*
 * Adapts the general popup to the rating prompt, whose pointer may stay null: each use tests it.
 */
#pragma once
#include "screens/popups/popup.h"

namespace sc {

class RatePaperController;

// Hosts the rating prompt.
class RatePopup : public Popup {
public:
    RatePaperController* ratePaperController = nullptr;
    void Show(float delay) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sc
