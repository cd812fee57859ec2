/*
 * Presents a reward in two presses. Show counts the coins and then the gems on the paper; the
 * first accept press hurries those counts and plays the income into the top labels, and the second
 * closes the popup.
 */
#include "screens/popups/reward_popup.h"

#include "screens/popups/small_paper_controller.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/counter_label.h"
#include "widgets/text_button.h"

namespace sc {

void RewardPopup::Show(const RewardData& reward, const AccountDataToSave& previousAccountState, float delay) {
    Popup::Show(delay);
    rewardData = reward;
    if (softCurrency) softCurrency->ResetData();
    if (hardCurrency) hardCurrency->ResetData();
    // Gems wait for the coins. With a delay of 0.2 the coins start at 0.9, and if their count
    // returns 1.0 the gems start at 1.9; without a coin label they start at 0.9.
    const float coinsAt = delay + 0.7f;
    float coinsDuration = 0;
    if (softCurrency)
        coinsDuration = softCurrency->UpdateValue(static_cast<float>(reward.softCurrency), coinsAt, 1.0f);
    if (hardCurrency)
        hardCurrency->UpdateValue(static_cast<float>(reward.hardCurrency), coinsAt + coinsDuration, 1.0f);
    if (smallPaperController) smallPaperController->SetData(TitleKey(), "collect");
    // Takes the account as it was before the reward, so there is an old value to count from.
    if (topLabelsController) topLabelsController->SetData(previousAccountState, reward);
    // Lets a reused popup begin at the first press again.
    isFirstStageCompleted = false;
}

void RewardPopup::SkipAnimations(const RewardData& reward) {
    if (softCurrency) softCurrency->UpdateValue(static_cast<float>(reward.softCurrency), 0, 0.2f, true);
    if (hardCurrency) hardCurrency->UpdateValue(static_cast<float>(reward.hardCurrency), 0, 0.2f, true);
}

void RewardPopup::OnAcceptButtonPressed() {
    TextButton* button = smallPaperController ? smallPaperController->button : nullptr;
    if (!isFirstStageCompleted) {
        isFirstStageCompleted = true;
        SkipAnimations(rewardData);
        if (topLabelsController) {
            topLabelsController->Show(0);
            topLabelsController->RunIncomeAnimation(nullptr);
        }
        if (button) button->SetLocalizedText("continue");
        return;
    }
    // Keeps a third press from hiding the popup twice.
    if (button) button->UpdateInteractable(false, true);
    if (topLabelsController) topLabelsController->Hide(0);
    Hide(0.2f);
}

}  // namespace sc
