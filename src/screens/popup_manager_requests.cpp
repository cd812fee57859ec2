/*
 * Turns each call for a popup with its own data into a request for HandleNewPopup. A request is a
 * lambda that carries everything the popup's Show needs, paired with the caller's end callback,
 * which is moved along rather than copied. The delay is not waited for here; it travels with the
 * data and is handed to Show.
 */
#include "screens/fail_popup.h"
#include "screens/message_popup.h"
#include "screens/new_ingredient_popup.h"
#include "screens/new_level_popup.h"
#include "screens/popup_manager.h"
#include "screens/result_popup.h"
#include "screens/reward_popup.h"
#include "screens/tutorial_popup.h"

// The requests of the popups that take their own data.
namespace sc {

void PopupManager::ShowResultPopup(const ResultData& resultData, const RewardData& rewardData,
                                   const AccountDataToSave& previousAccountState, float delay,
                                   Callback onQueueEndCallback) {
    // The request keeps a handle and tests it when it runs, not when it is made, so a popup that
    // has gone in the meantime is never called.
    Handle<ResultPopup> p(resultPopup);
    // The result, reward and account data are captured by value: the parameters are references,
    // and the caller's objects may no longer exist when the request runs.
    HandleNewPopup(
        [p, resultData, rewardData, previousAccountState, delay] {
            if (!p) return SkipMissingPopup();
            p->Show(resultData, rewardData, previousAccountState, delay);
        },
        std::move(onQueueEndCallback));
}

void PopupManager::ShowNewLevelPopup(const RewardData& rewardData,
                                     const AccountDataToSave& previousAccountState, float delay,
                                     Callback onQueueEndCallback) {
    Handle<NewLevelPopup> p(newLevelPopup);
    HandleNewPopup(
        [p, rewardData, previousAccountState, delay] {
            // The lambda does not capture this, so SkipMissingPopup must stay callable without a
            // PopupManager object.
            if (!p) return SkipMissingPopup();
            p->Show(rewardData, previousAccountState, delay);
        },
        std::move(onQueueEndCallback));
}

void PopupManager::ShowRewardPopup(const RewardData& rewardData,
                                   const AccountDataToSave& previousAccountState, float delay,
                                   Callback onQueueEndCallback) {
    Handle<RewardPopup> p(rewardPopup);
    // The account state is copied as it stands at the time of the call, so later changes to the
    // caller's object do not reach the popup.
    HandleNewPopup(
        [p, rewardData, previousAccountState, delay] {
            if (!p) return SkipMissingPopup();
            p->Show(rewardData, previousAccountState, delay);
        },
        std::move(onQueueEndCallback));
}

void PopupManager::ShowNewIngredientPopup(const std::string& ingredientName, float delay,
                                          Callback onQueueEndCallback) {
    Handle<NewIngredientPopup> p(newIngredientPopup);
    // The captured name is a string of its own, so the caller may pass a temporary.
    HandleNewPopup(
        [p, ingredientName, delay] {
            if (!p) return SkipMissingPopup();
            p->Show(ingredientName, delay);
        },
        std::move(onQueueEndCallback));
}

void PopupManager::ShowFailPopup(int locationId, float delay, Callback onQueueEndCallback) {
    Handle<FailPopup> p(failPopup);
    HandleNewPopup(
        [p, locationId, delay] {
            // A missing popup still makes a request, and that request calls SkipMissingPopup in
            // place of Show.
            if (!p) return SkipMissingPopup();
            p->Show(locationId, delay);
        },
        std::move(onQueueEndCallback));
}

void PopupManager::ShowTutorialPopup(bool isSpecialMode, float delay, Callback onQueueEndCallback) {
    Handle<TutorialPopup> p(tutorialPopup);
    HandleNewPopup(
        [p, isSpecialMode, delay] {
            if (!p) return SkipMissingPopup();
            p->Show(isSpecialMode, delay);
        },
        std::move(onQueueEndCallback));
}

void PopupManager::ShowMessagePopup(const std::string& titleText, const std::string& messageText,
                                    const std::string& buttonText, float delay, Callback onQueueEndCallback) {
    Handle<MessagePopup> p(messagePopup);
    // All three texts are copied into the request, so they may be built on the spot by the caller.
    HandleNewPopup(
        [p, titleText, messageText, buttonText, delay] {
            if (!p) return SkipMissingPopup();
            p->Show(titleText, messageText, buttonText, delay);
        },
        std::move(onQueueEndCallback));
}

}  // namespace sc
