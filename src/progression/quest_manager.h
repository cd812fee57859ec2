#pragma once
// Timed quests: three tasks with a common four-hour deadline and one reward chest. The manager
// draws new sets, advances tasks after sessions and purchases, and formats their texts.
#include <cstdint>
#include <optional>
#include <string>

#include "persistence/currency.h"
#include "persistence/quest_data.h"
#include "persistence/quest_meta_data.h"
#include "progression/additional_quest_data.h"
#include "session/result_data.h"
#include "session/reward_data.h"

namespace sc {

// No state of its own: the quest set lives in the data catalogue, so there is nothing to own or
// reset between runs.
class QuestManager {
public:
    // Task kinds.
    static constexpr int CLIENTS_SERVED = 0;
    static constexpr int COINS_EARNED = 1;
    static constexpr int GEMS_EARNED = 2;
    static constexpr int COMBO_POINTS = 3;
    static constexpr int BEST_COMBO = 4;
    static constexpr int HAPPY_CLIENTS = 5;
    static constexpr int HAPPY_IN_A_ROW = 6;
    static constexpr int INGREDIENT_PLACED = 7;
    static constexpr int COINS_SPENT = 100;
    static constexpr int PLATES_BOUGHT = 102;

    // A fresh set of three tasks for the account's global level and purchased locations.
    static QuestMetaData GenerateQuests();
    // The goal of a task kind at a global level (draws from the random source).
    static int DrawGoal(int kind, int globalLevel);

    static void UpdateQuests(const ResultData& resultData, const RewardData& rewardData,
                             const AdditionalQuestData& additionalQuestData);
    static void UpdatePurchaseQuests(bool isPlate, const Currency& spentMoney);
    static bool IsRewardReady();

    // The chest of a set: drawn on the first read from the account's global level, the same
    // object on later reads; it belongs to that set only (kept in QuestMetaData::chest).
    static RewardData& Reward(const QuestMetaData& set);
    // The displayed text of a task in the current language.
    static std::string GetTaskText(const QuestData& quest);
    // Replaces an expired set unless it is complete with its chest still closed.
    static void ApplyExpiryRule();
    // The quest popup's claim: marks the set claimed, pays the chest to the account, saves.
    // Returns false (and changes nothing) when the set is not complete or already claimed.
    static bool ClaimReward();

private:
    static void Advance(QuestData& quest, long long amount, bool isMaximum);
};

}  // namespace sc
