/*
 * Turns the quest controller's button events into payment and closing. Stage 0 claims the reward
 * and hands the top of the screen from the home labels to the popup's own; a later stage, or the
 * close button, leads to one shared closing routine. The controller is filled on each Show, and
 * its events are heard between OnEnable and OnDisable.
 */
#include "screens/popups/quest_popup.h"

#include "persistence/data_manager.h"
#include "progression/account.h"
#include "progression/quest_manager.h"
#include "screens/home/home_screen_controller.h"
#include "screens/popups/quest_controller.h"
#include "screens/top_bar/top_labels_controller.h"

namespace sc {

namespace {
// Null when there is no home screen, so callers test the result.
TopLabelsController* HomeLabels() {
    return HomeScreenController::Instance() ? HomeScreenController::Instance()->topLabelsController : nullptr;
}
}  // namespace

void QuestPopup::Awake() {
    Popup::Awake();
    // Set after the base Awake, so this panel has the last word as the popup's moving part.
    if (paper) _popupRect = paper;
    _backgroundType = BackgroundType::Simple;
}

void QuestPopup::OnEnable() {
    Popup::OnEnable();
    if (questController) {
        questController->ClaimButtonPressed.Add(this, [this](int stage) { OnClaimButtonPressed(stage); });
        questController->CloseButtonPressed.Add(this, [this](int stage) { OnCloseButtonPressed(stage); });
    }
}

void QuestPopup::OnDisable() {
    if (questController) {
        questController->ClaimButtonPressed.Remove(this);
        questController->CloseButtonPressed.Remove(this);
    }
}

void QuestPopup::Show(float delay) {
    Popup::Show(delay);
    if (questController) questController->SetData();
    if (topLabelsController) {
        topLabelsController->gameObject()->SetActive(true);
        topLabelsController->SetData();
    }
}

void QuestPopup::OnClaimButtonPressed(int stage) {
    if (stage == 0) {
        Account* account = Account::Instance();
        DataManager* data = DataManager::Instance();
        if (!account || !data) return;
        // The balance and the reward are both read before ClaimReward, because the labels need the
        // old state to count up from.
        const AccountDataToSave before = account->ToSave();
        const RewardData reward = QuestManager::Reward(data->GetQuestMetaData());
        // A refused claim stops here, before either set of labels moves.
        if (!QuestManager::ClaimReward()) return;
        if (topLabelsController) {
            topLabelsController->SetData(before, reward);
            topLabelsController->Show(0);
            topLabelsController->RunIncomeAnimation(nullptr);
        }
        if (TopLabelsController* home = HomeLabels()) home->AnimateAlpha(0, 0.5f, 0);
        return;
    }
    if (topLabelsController) topLabelsController->Hide(0);
    CloseAndBringHomeLabelsBack();
}

void QuestPopup::OnCloseButtonPressed(int) { CloseAndBringHomeLabelsBack(); }

void QuestPopup::CloseAndBringHomeLabelsBack() {
    // Locked first so that a second press can't close again while the popup is hiding.
    if (questController) questController->SetButtonsInteractable(false);
    Hide(0.2f);
    // Also runs when nothing was claimed and the home labels never faded.
    if (TopLabelsController* home = HomeLabels()) home->AnimateAlpha(1, 0.5f, 0.5f);
}

}  // namespace sc
