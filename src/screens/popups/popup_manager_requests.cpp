/*
 * Queues the popups that need more than a delay. Each method hands its popup, callback and
 * arguments to QueueShow, which keeps copies of the arguments in the waiting step and passes them
 * to the popup's Show when its turn comes. The order of the arguments therefore has to match one
 * of that popup's Show overloads.
 */
#include "screens/day/result_popup.h"
#include "screens/popups/fail_popup.h"
#include "screens/popups/message_popup.h"
#include "screens/popups/new_ingredient_popup.h"
#include "screens/popups/new_level_popup.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/reward_popup.h"
#include "screens/popups/tutorial_popup.h"

// The requests of the popups that take their own data.
namespace sc {

void PopupManager::ShowResultPopup(const ResultData& resultData, const RewardData& rewardData,
                                   const AccountDataToSave& previousAccountState, float delay,
                                   Callback onQueueEndCallback) {
    // The structures are copied now, so previousAccountState keeps the values it had at the
    // request, however long the popups ahead of it take.
    QueueShow(resultPopup, std::move(onQueueEndCallback), resultData, rewardData, previousAccountState,
              delay);
}

void PopupManager::ShowNewLevelPopup(const RewardData& rewardData,
                                     const AccountDataToSave& previousAccountState, float delay,
                                     Callback onQueueEndCallback) {
    // Reaches the Show that NewLevelPopup overrides, so the sound and the fanfare wait for the
    // popup's turn as well.
    QueueShow(newLevelPopup, std::move(onQueueEndCallback), rewardData, previousAccountState, delay);
}

void PopupManager::ShowRewardPopup(const RewardData& rewardData,
                                   const AccountDataToSave& previousAccountState, float delay,
                                   Callback onQueueEndCallback) {
    QueueShow(rewardPopup, std::move(onQueueEndCallback), rewardData, previousAccountState, delay);
}

void PopupManager::ShowNewIngredientPopup(const std::string& ingredientName, float delay,
                                          Callback onQueueEndCallback) {
    // The step holds its own copy of the string, so the caller may pass a temporary.
    QueueShow(newIngredientPopup, std::move(onQueueEndCallback), ingredientName, delay);
}

void PopupManager::ShowFailPopup(int locationId, float delay, Callback onQueueEndCallback) {
    QueueShow(failPopup, std::move(onQueueEndCallback), locationId, delay);
}

void PopupManager::ShowFailPopup(int locationId, const ResultData& result, const RewardData& reward,
                                 float delay, Callback onQueueEndCallback) {
    // Takes just what the popup needs out of the two structures: a sadCount of 0 gives false, 3
    // gives true, and the two currency amounts follow.
    QueueShow(failPopup, std::move(onQueueEndCallback), locationId, result.sadCount > 0, reward.softCurrency,
              reward.hardCurrency, delay);
}

void PopupManager::ShowTutorialPopup(bool isSpecialMode, float delay, Callback onQueueEndCallback) {
    // Bool and float convert silently, so swapped arguments would still compile. The request also
    // carries the popup's id, by which DropRequestsFor finds it.
    QueueShow(tutorialPopup, std::move(onQueueEndCallback), isSpecialMode, delay);
}

void PopupManager::ShowMessagePopup(const std::string& titleText, const std::string& messageText,
                                    const std::string& buttonText, float delay, Callback onQueueEndCallback) {
    // Three strings in a row: the compiler cannot catch a wrong order of title, message and
    // button.
    QueueShow(messagePopup, std::move(onQueueEndCallback), titleText, messageText, buttonText, delay);
}

}  // namespace sc
