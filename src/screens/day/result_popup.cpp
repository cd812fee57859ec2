/*
 * Starts the paper's count, the win effect and the ingredient rain from one shared delay, then
 * follows the paper's two button stages. The first (false) stops the rain and runs the income into
 * the top labels; the second (true) hides the labels and the popup.
 */
#include "screens/day/result_popup.h"

#include "audio/haptic_and_sound_manager.h"
#include "platform/tween/tween.h"
#include "screens/day/result_paper_controller.h"
#include "screens/popups/popup_manager.h"
#include "screens/top_bar/top_labels_controller.h"

namespace sc {

void ResultPopup::Awake() {
    Popup::Awake();
    // Set after the base Awake, so nothing done there can overwrite these choices.
    if (resultPaperController) _popupRect = resultPaperController->rectTransform();
    _backgroundType = BackgroundType::Simple;
}

void ResultPopup::OnEnable() {
    Popup::OnEnable();
    if (resultPaperController)
        resultPaperController->OkButtonPressed.Add(this, [this](bool done) { OnOkButtonPressed(done); });
}

void ResultPopup::OnDisable() {
    if (resultPaperController) resultPaperController->OkButtonPressed.Remove(this);
}

void ResultPopup::Show(const ResultData& resultData, const RewardData& rewardData,
                       const AccountDataToSave& previousAccountState, float delay) {
    Popup::Show(delay);
    // A negative delay is raised to 0 for this call only; the others receive it as given.
    Tweens::DelayedCall(std::max(delay, 0.0f), [] { HapticAndSoundManager::Win(); }).SetId(Tag());
    // The labels get the account as it was before the day, leaving the income to be added by the
    // first press.
    if (topLabelsController) topLabelsController->SetData(previousAccountState, rewardData);
    if (resultPaperController) resultPaperController->SetData(resultData, rewardData, delay);
    if (PopupManager* m = PopupManager::Instance()) m->ShowIngredientRain("", delay);
}

void ResultPopup::OnOkButtonPressed(bool isFirstStageCompleted) {
    if (!isFirstStageCompleted) {
        if (PopupManager* m = PopupManager::Instance()) m->HideIngredientRain();
        if (topLabelsController) {
            topLabelsController->Show(0);
            topLabelsController->RunIncomeAnimation(nullptr);
        }
        return;
    }
    if (topLabelsController) topLabelsController->Hide(0);
    Hide(0.2f);
}

}  // namespace sc
