#pragma once
// After a won boss fight: the level-up fanfare with the boss reward.
#include "screens/popups/reward_popup.h"

namespace sc {

class NewLevelPopup : public RewardPopup {
public:
    using RewardPopup::Show;
    void Show(const RewardData& reward, const AccountDataToSave& previousAccountState, float delay) override;
    void OnAcceptButtonPressed() override;

protected:
    const char* TitleKey() const override { return "new_level"; }
};

}  // namespace sc
