/*
 * Turns a finished day into a reward and the popups that show it. ReportToAccount comes first, as
 * it books the day on the account and collects what the popups need. PopupOrder picks them by
 * session type and outcome, and Show requests them, at once or after a delay, giving each the way
 * home as its callback.
 */
#include "screens/day/session_results.h"

#include "audio/music_manager.h"
#include "platform/tween/tween.h"
#include "progression/account.h"
#include "screens/popups/popup_manager.h"
#include "screens/shell/transition_controller.h"

namespace sc {

SessionResults::DayReport SessionResults::ReportToAccount(const ResultData& result,
                                                          const AdditionalQuestData& questData) {
    DayReport day;
    day.result = result;
    Account* account = Account::Instance();
    // The level is read before NewSessionPlayed runs, so the reward rests on the level before this
    // day is booked; without an account it is 0.
    day.reward = RewardData(day.result, account ? account->Level() : 0);
    if (account) {
        account->NewSessionPlayed(day.result.sessionType, day.result.bonusType, day.result, day.reward,
                                  questData);
        // Read after the call above, so these fields reflect the day just booked.
        day.previousAccountState = account->PreviousAccountState;
        day.unlockedIngredient = account->LastUnlockedIngredient;
        day.locationId = account->LocationId();
    }
    return day;
}

std::vector<std::string> SessionResults::PopupOrder(const ResultData& resultData,
                                                    const std::string& unlockedIngredient) {
    if (resultData.sessionType != GameSettings::Type::Boss) return {"result"};
    if (!resultData.isBossDefeated) return {"fail"};
    // A new ingredient is announced only after a won boss fight, and then behind the new level.
    if (unlockedIngredient.empty()) return {"new_level"};
    return {"new_level", "new_ingredient"};
}

void SessionResults::Show(const ResultData& resultData, const RewardData& rewardData,
                          const AccountDataToSave& previousAccountState,
                          const std::string& unlockedIngredient, int locationId, const Options& options) {
    const std::string home = options.homeScene;
    const float d = options.popupDelay;
    // Captures by copy, because a delayed request can run after the caller's referenced arguments
    // are gone.
    auto request = [=] {
        PopupManager* m = PopupManager::Instance();
        auto goHome = [home] {
            MusicManager::GameScreenExit();
            if (TransitionController::Instance()) TransitionController::Instance()->GoToScene(home, 0);
        };
        // With no manager there is no popup to call goHome later, so the screen is left right
        // away.
        if (!m) {
            goHome();
            return;
        }
        for (const std::string& popup : PopupOrder(resultData, unlockedIngredient)) {
            if (popup == "result")
                m->ShowResultPopup(resultData, rewardData, previousAccountState, d, goHome);
            if (popup == "fail") m->ShowFailPopup(locationId, resultData, rewardData, d, goHome);
            if (popup == "new_level") m->ShowNewLevelPopup(rewardData, previousAccountState, d, goHome);
            if (popup == "new_ingredient") m->ShowNewIngredientPopup(unlockedIngredient, d, goHome);
        }
    };
    // At zero or below, the popups are requested before Show returns.
    if (options.requestDelay > 0)
        Tweens::DelayedCall(options.requestDelay, request);
    else
        request();
}

}  // namespace sc
