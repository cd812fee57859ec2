#pragma once
// The quest popup: it fills its controller when shown, pays the chest on the first claim press
// (counting the reward into its own top labels while the home screen's labels step aside), and
// closes on the second press or the close button.
#include "screens/popups/popup.h"

namespace sc {

class QuestController;
class TopLabelsController;

class QuestPopup : public Popup {
public:
    QuestController* questController = nullptr;
    TopLabelsController* topLabelsController = nullptr;
    // The panel that flies in.
    RectTransform* paper = nullptr;

    void Show(float delay) override;
    void OnClaimButtonPressed(int stage);
    void OnCloseButtonPressed(int stage);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CloseAndBringHomeLabelsBack();
};

}  // namespace sc
