#pragma once
// How a finished day ends on screen: the popups its outcome calls for, in order, then home.
// The day's finish sequence calls Show with what the day produced and the account as it was
// before the day was reported.
#include <string>
#include <vector>

#include "persistence/account_data_to_save.h"
#include "progression/additional_quest_data.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

class SessionResults {
public:
    // What a day ended with, handed to whoever shows it (the result popups by default).
    struct DayReport {
        ResultData result;
        RewardData reward;
        AccountDataToSave previousAccountState;
        std::string unlockedIngredient;
        int locationId = 0;
    };
    // Reports the day to the account, when there is one, and gathers what the popups show: the
    // reward at the account's level, the account as it was before, the ingredient it unlocked.
    static DayReport ReportToAccount(const ResultData& result, const AdditionalQuestData& questData);

    struct Options {
        float requestDelay = 0.5f;  // after the day ends, before the popups are asked for
        float popupDelay = 4.0f;    // each popup's own delay (the day's last moments play meanwhile)
        std::string homeScene = "HomeScreen";
    };

    // "result" for usual and bonus days; "new_level" (then "new_ingredient" when one was
    // unlocked) for a won boss fight; "fail" for a lost one.
    static std::vector<std::string> PopupOrder(const ResultData& resultData,
                                               const std::string& unlockedIngredient);

    // Asks the popup manager for those popups; when the last one is gone the day's music leaves
    // (MusicManager::GameScreenExit) and the game goes home.
    static void Show(const ResultData& resultData, const RewardData& rewardData,
                     const AccountDataToSave& previousAccountState, const std::string& unlockedIngredient,
                     int locationId, const Options& options);
    static void Show(const ResultData& resultData, const RewardData& rewardData,
                     const AccountDataToSave& previousAccountState, const std::string& unlockedIngredient,
                     int locationId) {
        Show(resultData, rewardData, previousAccountState, unlockedIngredient, locationId, Options{});
    }
};

}  // namespace sc
