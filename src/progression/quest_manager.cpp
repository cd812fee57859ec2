/*
 * Draws quest sets, advances their tasks and pays their chest, working on the one set held by
 * DataManager. Session results come in through UpdateQuests and purchases through
 * UpdatePurchaseQuests; both skip completed tasks and leave the arithmetic to Advance. Once the
 * set is complete, ClaimReward takes the chest from Reward, which draws it once and remembers it.
 * ApplyExpiryRule swaps out old sets but waits for an unclaimed chest.
 */
#include "progression/quest_manager.h"

#include <algorithm>
#include <cmath>

#include "localization/localization_manager.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"
#include "platform/core/random.h"
#include "progression/account.h"
#include "session/utility.h"

namespace sc {

// Goals grow with the global level and are rounded down to a step, then raised by one step.
// CLIENTS_SERVED at level 2 starts from 75 to 89, rounds to 75, 80 or 85 and ends as 80, 85 or 90.
// The division must stay integer division, or the rounding is lost.
int QuestManager::DrawGoal(int kind, int gl) {
    switch (kind) {
        case CLIENTS_SERVED:
        case BEST_COMBO: return (Random::Range(0, 15) + 25 * gl + 25) / 5 * 5 + 5;
        case COINS_EARNED:
        case COINS_SPENT: return (10 * Random::Range(0, 35) + 750 * gl + 750) / 50 * 50 + 50;
        case GEMS_EARNED:
        case HAPPY_CLIENTS: return (Random::Range(0, 5) + 10 * gl + 10) / 5 * 5 + 5;
        case COMBO_POINTS: return 10 * Random::Range(0, 5) + 100 * gl + 100;
        case HAPPY_IN_A_ROW: return Random::Range(3, 5);
        case INGREDIENT_PLACED: return (Random::Range(0, 8) + 15 * gl + 15) / 5 * 5 + 5;
        case PLATES_BOUGHT: return gl >= 3 ? 3 : 2;
        default: return 1;
    }
}

QuestMetaData QuestManager::GenerateQuests() {
    QuestMetaData set;
    set.UpdateQuestsCreationTime();
    std::vector<int> kinds(QuestData::KINDS.begin(), QuestData::KINDS.end());
    // Taking the first three of a shuffled list keeps a kind from being drawn twice, as long as
    // KINDS has no repeats.
    Utility::Shuffle(kinds, true);
    std::vector<int> locations;
    for (const auto& l : DataManager::Instance()->GetLocationDataList())
        if (l.isPurchased) locations.push_back(l.id);
    // Keeps the list from being empty, since its size is the divisor of the modulo below.
    if (locations.empty()) locations.push_back(0);
    Utility::Shuffle(locations, true);

    Account* account = Account::Instance();
    int bound = 0;
    for (size_t i = 0; i < 3 && i < kinds.size(); ++i) {
        QuestData q;
        q.id = kinds[i];
        q.progress = 0;
        q.locationId = QuestData::NON_INITIALIZED_ID;
        q.ingredientId = QuestData::NON_INITIALIZED_ID;
        if (q.id < 100) {
            // Location-bound tasks take the shuffled locations in turn: with locations 3 and 1,
            // three such tasks get 3, 1, 3. Kinds from 100 up stay unbound and do not use up a
            // turn.
            q.locationId = locations[static_cast<size_t>(bound) % locations.size()];
            ++bound;
        }
        const int gl = account ? account->GlobalLevel() : 0;
        q.goal = DrawGoal(q.id, gl);
        if (q.id == INGREDIENT_PLACED) {
            const int level = account ? account->LevelAt(q.locationId) : 0;
            // k counts the unlock levels already reached at the task's location; the ingredient is
            // drawn from index 2 to k - 1. With location 3 and k = 6 the id is 32 to 35.
            int k = 0;
            for (int unlock : IngredientNameTable::LevelToUnclockIngredient())
                if (unlock <= level) ++k;
            q.ingredientId = 10 * q.locationId + Random::Range(2, k);
        }
        set.questDataList.push_back(q);
    }
    return set;
}

// Adds the amount, or with isMaximum keeps the better of the old and new values, and stops at the
// goal: 28 of 30 plus 5 gives 30, while a best of 12 is not lowered by a 9. The sum is made in
// long long so that it cannot overflow int before the clamp.
void QuestManager::Advance(QuestData& q, long long amount, bool isMaximum) {
    long long next = isMaximum ? std::max<long long>(q.progress, amount) : q.progress + amount;
    if (next >= q.goal) {
        next = q.goal;
        GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED = true;
    }
    q.progress = static_cast<int>(next);
}

void QuestManager::UpdateQuests(const ResultData& result, const RewardData& reward,
                                const AdditionalQuestData& extra) {
    auto& set = DataManager::Instance()->GetQuestMetaData();
    const int location = Account::Instance() ? Account::Instance()->LocationId() : 0;
    for (auto& q : set.questDataList) {
        if (q.IsCompleted()) continue;
        // A task bound to a location counts only sessions played there; an unbound one passes this
        // test everywhere.
        if (q.locationId != QuestData::NON_INITIALIZED_ID && q.locationId != location) continue;
        switch (q.id) {
            case CLIENTS_SERVED:
                Advance(q, static_cast<long long>(result.happyCount) + result.normalCount + result.sadCount, false);
                break;
            case COINS_EARNED: Advance(q, reward.softCurrency, false); break;
            case GEMS_EARNED: Advance(q, reward.hardCurrency, false); break;
            case COMBO_POINTS: Advance(q, result.comboPoints, false); break;
            case BEST_COMBO: Advance(q, result.comboPoints, true); break;
            case HAPPY_CLIENTS: Advance(q, result.happyCount, false); break;
            case HAPPY_IN_A_ROW: Advance(q, extra.maxHappyClientInARow, true); break;
            case INGREDIENT_PLACED: {
                auto it = result.successfulIngredients.find(q.ingredientId);
                Advance(q, it == result.successfulIngredients.end() ? 0 : it->second, false);
                break;
            }
            // The purchase kinds are unbound and so get this far; UpdatePurchaseQuests is what
            // moves them.
            default: break;
        }
    }
}

void QuestManager::UpdatePurchaseQuests(bool isPlate, const Currency& spent) {
    auto& set = DataManager::Instance()->GetQuestMetaData();
    for (auto& q : set.questDataList) {
        if (q.IsCompleted()) continue;
        if (q.id == PLATES_BOUGHT && isPlate) Advance(q, 1, false);
        // The absolute value lets callers pass a price or a negative balance change: 500 and -500
        // both count as 500 spent. Other currencies do not count.
        if (q.id == COINS_SPENT && spent.Id == Currency::SOFT_CURRENCY)
            Advance(q, std::llabs(static_cast<long long>(spent.Value)), false);
    }
}

bool QuestManager::IsRewardReady() {
    const auto& set = DataManager::Instance()->GetQuestMetaData();
    return set.IsCompleted() && !set.isRewardClaimed;
}

RewardData& QuestManager::Reward(const QuestMetaData& set) {
    // The pointer form of any_cast gives null while the chest is empty, so the first read falls
    // through to the draw. The returned reference points into set.chest and must not outlive the
    // set or a new assignment to chest.
    if (auto* drawn = std::any_cast<RewardData>(&set.chest)) return *drawn;
    if (!set.drawnChest) {
        const int gl = Account::Instance() ? Account::Instance()->GlobalLevel() : 0;
        // At global level 2 this gives 6000 to 6500 coins in steps of 100, and 4 to 6 gems: 0 to 2
        // plus twice the ceiling of 1.5.
        const int coins = 100 * Random::Range(0, 6) + 2000 * gl + 2000;
        const int gems = Random::Range(0, 3) + 2 * static_cast<int>(std::ceil((gl + 1) * 0.5));
        set.drawnChest = QuestMetaData::DrawnChest{coins, gems};
        // Saved as soon as it is drawn: a restart before the chest is opened shows the same one.
        DataManager* data = DataManager::Instance();
        // The address test limits saving to the catalogue's own set; for a copy or a set not yet
        // stored there, SaveQuests is not called.
        if (data && &data->GetQuestMetaData() == &set) data->SaveQuests();
    }
    set.chest = RewardData(set.drawnChest->coins, set.drawnChest->gems, 0, 0);
    return *std::any_cast<RewardData>(&set.chest);
}

static void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the pattern, such
    // as "2990" for "299", is not replaced again without end. An empty pattern would match at
    // every position, hence the early return.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

std::string QuestManager::GetTaskText(const QuestData& q) {
    std::string text = LocalizationManager::GetLocalizedValue("quest_" + std::to_string(q.id));
    // The localized texts carry 299 where the goal belongs. It is replaced before the names go in,
    // so digits in a name are left alone.
    ReplaceAll(text, "299", std::to_string(q.goal));
    if (q.locationId != QuestData::NON_INITIALIZED_ID)
        ReplaceAll(text, "[location_name]",
                   "<#397CAE>" + LocalizationManager::GetLocalizedValue("location_" + std::to_string(q.locationId)) + "</color>");
    if (q.ingredientId != QuestData::NON_INITIALIZED_ID)
        ReplaceAll(text, "[ingredient_name]",
                   LocalizationManager::GetLocalizedValue(DataManager::Instance()->GetIngredientNameById(q.ingredientId)));
    return text;
}

// A finished set with an unclaimed chest stays however old it is; once ClaimReward has marked it,
// the next call after the deadline replaces it.
void QuestManager::ApplyExpiryRule() {
    auto& set = DataManager::Instance()->GetQuestMetaData();
    if (QuestMetaData::IsTimeGone(set.questsCreationTime) && !(set.IsCompleted() && !set.isRewardClaimed))
        DataManager::Instance()->ResetQuests();
}

bool QuestManager::ClaimReward() {
    auto& set = DataManager::Instance()->GetQuestMetaData();
    if (!set.IsCompleted() || set.isRewardClaimed || !Account::Instance()) return false;
    // A copy, so the payment does not depend on what happens to set.chest meanwhile. The flag is
    // set before paying, so code reached from GainReward already finds the chest claimed.
    const RewardData reward = Reward(set);
    set.isRewardClaimed = true;
    Account::Instance()->GainReward(reward);
    // The claim and the payment in one ordered batch: never claimable again once paid.
    DataManager::Instance()->SaveChestClaim();
    return true;
}

}  // namespace sc
