#pragma once
// The reward popup (a day's boss reward, a quest chest): coins and gems count up on a small paper,
// then fly into the top labels. The new-level popup is the same with trumpets and its own title.
#include "persistence/account_data_to_save.h"
#include "screens/popups/small_paper_popup.h"
#include "session/reward_data.h"

namespace sc {

class TopLabelsController;
class CounterLabel;

class RewardPopup : public SmallPaperPopup {
public:
    using Popup::Show;
    TopLabelsController* topLabelsController = nullptr;
    CounterLabel* softCurrency = nullptr;
    CounterLabel* hardCurrency = nullptr;

    RewardData rewardData;
    bool isFirstStageCompleted = false;

    virtual void Show(const RewardData& reward, const AccountDataToSave& previousAccountState, float delay);
    void OnAcceptButtonPressed() override;
    void SkipAnimations(const RewardData& reward);

protected:
    // The small paper's title key.
    virtual const char* TitleKey() const { return "your_reward"; }
};

}  // namespace sc
