#pragma once
// The result popup of usual and bonus days: the result paper counts the day up, then the income
// flies into the top labels.
#include "persistence/account_data_to_save.h"
#include "screens/popups/popup.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

class ResultPaperController;
class TopLabelsController;

class ResultPopup : public Popup {
public:
    using Popup::Show;
    ResultPaperController* resultPaperController = nullptr;
    TopLabelsController* topLabelsController = nullptr;

    void Show(const ResultData& resultData, const RewardData& rewardData,
              const AccountDataToSave& previousAccountState, float delay);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOkButtonPressed(bool isFirstStageCompleted);
};

}  // namespace sc
