#include <gtest/gtest.h>

#include <set>

#include "progression/quest_manager.h"
#include "progression_fixture.h"

namespace sc {

TEST(QuestGoals, GoalsFollowTheGlobalLevel) {
    struct Case {
        int kind, globalLevel;
        std::set<int> allowed;
    };
    const std::vector<Case> cases{
        {0, 0, {30, 35, 40}},
        {6, 0, {3, 4}},
        {100, 0, {800, 850, 900, 950, 1000, 1050, 1100}},
        {102, 2, {2}},
        {102, 3, {3}},
        {2, 1, {25}},
        {7, 0, {20, 25}},
        {3, 2, {300, 310, 320, 330, 340}},
    };
    Random::Seed(5);
    for (const auto& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(QuestManager::DrawGoal(c.kind, c.globalLevel));
        EXPECT_EQ(seen, c.allowed) << "kind " << c.kind << " at global level " << c.globalLevel;
    }
}

using Quests = FreshPlayer;

TEST_F(Quests, FreshSetHasThreeTasksBoundToBoughtPlaces) {
    for (int round = 0; round < 30; ++round) {
        auto set = QuestManager::GenerateQuests();
        ASSERT_EQ(set.questDataList.size(), 3u);
        std::set<int> kinds;
        for (const auto& q : set.questDataList) {
            kinds.insert(q.id);
            EXPECT_EQ(q.progress, 0);
            if (q.id < 100) EXPECT_EQ(q.locationId, 0);
            else EXPECT_EQ(q.locationId, QuestData::NON_INITIALIZED_ID);
            if (q.id == QuestManager::INGREDIENT_PLACED) {
                EXPECT_TRUE(q.ingredientId == 2 || q.ingredientId == 3) << q.ingredientId;
            } else {
                EXPECT_EQ(q.ingredientId, QuestData::NON_INITIALIZED_ID);
            }
        }
        EXPECT_EQ(kinds.size(), 3u);
    }
}

TEST_F(Quests, SessionsAdvanceOnlyTasksOfTheirPlaceAndCapAtTheGoal) {
    auto& set = data().GetQuestMetaData();
    set.questDataList = {
        {QuestManager::CLIENTS_SERVED, 0, 30, 0, QuestData::NON_INITIALIZED_ID},
        {QuestManager::BEST_COMBO, 10, 40, 1, QuestData::NON_INITIALIZED_ID},
        {QuestManager::COINS_SPENT, 0, 900, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
    };
    ResultData result;
    result.happyCount = 20;
    result.normalCount = 8;
    result.sadCount = 4;
    result.comboPoints = 25;
    QuestManager::Instance().UpdateQuests(result, RewardData(500, 0, 0, 0), AdditionalQuestData{});
    EXPECT_EQ(set.questDataList[0].progress, 30);
    EXPECT_EQ(set.questDataList[1].progress, 10);
    EXPECT_EQ(set.questDataList[2].progress, 0);
    EXPECT_TRUE(GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED);

    QuestManager::Instance().UpdatePurchaseQuests(true, Currency(-2500, Currency::SOFT_CURRENCY));
    EXPECT_EQ(set.questDataList[2].progress, 900);
}

TEST_F(Quests, IngredientAndInARowTasks) {
    auto& set = data().GetQuestMetaData();
    set.questDataList = {
        {QuestManager::INGREDIENT_PLACED, 1, 20, 0, 3},
        {QuestManager::HAPPY_IN_A_ROW, 2, 4, 0, QuestData::NON_INITIALIZED_ID},
        {QuestManager::PLATES_BOUGHT, 0, 2, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
    };
    ResultData result;
    result.successfulIngredients.Add(3, 6);
    result.successfulIngredients.Add(2, 9);
    AdditionalQuestData extra;
    for (bool happy : {true, true, false, true}) extra.OnNewClient(happy);
    EXPECT_EQ(extra.maxHappyClientInARow, 2);
    QuestManager::Instance().UpdateQuests(result, RewardData(0, 0, 0, 0), extra);
    EXPECT_EQ(set.questDataList[0].progress, 7);
    EXPECT_EQ(set.questDataList[1].progress, 2);
    QuestManager::Instance().UpdatePurchaseQuests(false, Currency(-100, Currency::SOFT_CURRENCY));
    EXPECT_EQ(set.questDataList[2].progress, 0);
}

TEST_F(Quests, ExpiredSetSurvivesOnlyWhileItsChestIsClosed) {
    struct Case {
        bool complete, claimed, replaced;
    };
    for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        data().ResetQuests();
        auto& set = data().GetQuestMetaData();
        for (auto& q : set.questDataList) q.progress = c.complete ? q.goal : 0;
        set.isRewardClaimed = c.claimed;
        const auto created = set.questsCreationTime;
        WallClock::Advance(4 * 3600 + 1);
        QuestManager::ApplyExpiryRule();
        EXPECT_EQ(data().GetQuestMetaData().questsCreationTime != created, c.replaced)
            << c.complete << c.claimed;
    }
}

TEST_F(Quests, ClaimPaysTheChestOnce) {
    auto& set = data().GetQuestMetaData();
    EXPECT_FALSE(QuestManager::ClaimReward());
    for (auto& q : set.questDataList) q.progress = q.goal;
    ASSERT_TRUE(QuestManager::Instance().IsRewardReady());
    const RewardData reward = QuestManager::Instance().Reward(set);
    EXPECT_GE(reward.softCurrency, 2000);
    EXPECT_LE(reward.softCurrency, 2500);
    EXPECT_GE(reward.hardCurrency, 2);
    EXPECT_LE(reward.hardCurrency, 4);
    ASSERT_TRUE(QuestManager::ClaimReward());
    EXPECT_EQ(account().SoftCurrency(), reward.softCurrency);
    EXPECT_FALSE(QuestManager::ClaimReward());
    EXPECT_EQ(account().SoftCurrency(), reward.softCurrency);
}

TEST_F(Quests, TaskTextsFillTheirPlaceholders) {
    QuestData q{QuestManager::INGREDIENT_PLACED, 0, 25, 0, 3};
    const std::string text = QuestManager::GetTaskText(q);
    EXPECT_NE(text.find("25"), std::string::npos) << text;
    EXPECT_EQ(text.find("299"), std::string::npos) << text;
    EXPECT_EQ(text.find("[ingredient_name]"), std::string::npos) << text;
    QuestData served{QuestManager::CLIENTS_SERVED, 0, 30, 1, QuestData::NON_INITIALIZED_ID};
    EXPECT_NE(QuestManager::GetTaskText(served).find("<#397CAE>"), std::string::npos);
}

}  // namespace sc
