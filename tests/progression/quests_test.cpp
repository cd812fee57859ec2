/*
 * Follows a quest set through its life: goals are drawn, three tasks are generated, sessions and
 * purchases advance them, the set expires or its chest is claimed, and all of it survives a
 * restart. The tests work on the live set in DataManager, reached by reference, and call the
 * static functions of QuestManager, which change that set and the account. Sessions and purchases
 * advance separate kinds of task. The last tests read the files back to check that chest, progress
 * and coins stay consistent on disk.
 */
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
    // The range depends on the kind and the global level. Kind 102 has a single goal at each level
    // tested, 2 at level 2 and 3 at level 3, while kind 100 at level 0 runs from 800 to 1100 in
    // steps of 50.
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
        // With at most seven possible goals, 400 draws are ample to meet each of them. Comparing
        // whole sets then catches goals outside the range as well as goals never drawn. The fixed
        // seed makes the outcome repeatable.
        for (int i = 0; i < 400; ++i) seen.insert(QuestManager::DrawGoal(c.kind, c.globalLevel));
        EXPECT_EQ(seen, c.allowed) << "kind " << c.kind << " at global level " << c.globalLevel;
    }
}

using Quests = FreshPlayer;

TEST_F(Quests, FreshSetHasThreeTasksBoundToBoughtPlaces) {
    // Generation is random, so the rules are checked on 30 sets instead of one.
    for (int round = 0; round < 30; ++round) {
        auto set = QuestManager::GenerateQuests();
        ASSERT_EQ(set.questDataList.size(), 3u);
        std::set<int> kinds;
        for (const auto& q : set.questDataList) {
            kinds.insert(q.id);
            EXPECT_EQ(q.progress, 0);
            // Kinds below 100 belong to a place, and a fresh player has only place 0. Kinds from
            // 100 up are tied to no place.
            if (q.id < 100) EXPECT_EQ(q.locationId, 0);
            else EXPECT_EQ(q.locationId, QuestData::NON_INITIALIZED_ID);
            if (q.id == QuestManager::INGREDIENT_PLACED) {
                // Only these two ingredients can be drawn for a new player, so the task can be
                // done at once.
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
    // The fields are kind, progress, goal, place and ingredient. The second task belongs to place
    // 1 while the day is played at place 0.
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
    QuestManager::UpdateQuests(result, RewardData(500, 0, 0, 0), AdditionalQuestData{});
    // 20 + 8 + 4 makes 32 clients, cut to the goal of 30. The combo of 25 would beat 10, but it
    // was scored at another place.
    EXPECT_EQ(set.questDataList[0].progress, 30);
    EXPECT_EQ(set.questDataList[1].progress, 10);
    EXPECT_EQ(set.questDataList[2].progress, 0);
    EXPECT_TRUE(GlobalSettings::IS_QUEST_BUTTON_UPDATE_DOT_ENABLED);

    // A purchase arrives as a negative change of balance. Its size counts, 2500 here, and is cut
    // to the goal of 900.
    QuestManager::UpdatePurchaseQuests(true, Currency(-2500, Currency::SOFT_CURRENCY));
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
    // The miss in third position ends a run of two, and the last client starts a new run of one,
    // so the best run is 2.
    for (bool happy : {true, true, false, true}) extra.OnNewClient(happy);
    EXPECT_EQ(extra.maxHappyClientInARow, 2);
    QuestManager::UpdateQuests(result, RewardData(0, 0, 0, 0), extra);
    // Only ingredient 3 counts: 1 + 6 = 7, and the nine placements of ingredient 2 are ignored.
    // The run task keeps the larger of 2 and 2 instead of adding them.
    EXPECT_EQ(set.questDataList[0].progress, 7);
    EXPECT_EQ(set.questDataList[1].progress, 2);
    QuestManager::UpdatePurchaseQuests(false, Currency(-100, Currency::SOFT_CURRENCY));
    EXPECT_EQ(set.questDataList[2].progress, 0);
}

TEST_F(Quests, ExpiredSetSurvivesOnlyWhileItsChestIsClosed) {
    struct Case {
        bool complete, claimed, replaced;
    };
    // Only a finished set with an unclaimed chest outlives its time, so the player can still
    // collect it. A claimed or unfinished set is replaced.
    for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
        data().ResetQuests();
        // Fetched after the reset and only used up to the expiry rule, which may put another set
        // in its place; the check below asks for the current one again.
        auto& set = data().GetQuestMetaData();
        for (auto& q : set.questDataList) q.progress = c.complete ? q.goal : 0;
        set.isRewardClaimed = c.claimed;
        const auto created = set.questsCreationTime;
        // One second past the four hours a set lasts. The clock keeps moving from case to case, so
        // each new set counts from its own creation time.
        WallClock::Advance(4 * 3600 + 1);
        QuestManager::ApplyExpiryRule();
        EXPECT_EQ(data().GetQuestMetaData().questsCreationTime != created, c.replaced)
            << c.complete << c.claimed;
    }
}

TEST_F(Quests, ClaimPaysTheChestOnce) {
    auto& set = data().GetQuestMetaData();
    // The tasks are not done yet, so the claim is refused.
    EXPECT_FALSE(QuestManager::ClaimReward());
    for (auto& q : set.questDataList) q.progress = q.goal;
    ASSERT_TRUE(QuestManager::IsRewardReady());
    // Kept as a copy, so the amounts stay comparable after the claim has changed the set.
    const RewardData reward = QuestManager::Reward(set);
    EXPECT_GE(reward.softCurrency, 2000);
    EXPECT_LE(reward.softCurrency, 2500);
    EXPECT_GE(reward.hardCurrency, 2);
    EXPECT_LE(reward.hardCurrency, 4);
    ASSERT_TRUE(QuestManager::ClaimReward());
    EXPECT_EQ(account().SoftCurrency(), reward.softCurrency);
    // The second claim must be refused and leave the balance as it was.
    EXPECT_FALSE(QuestManager::ClaimReward());
    EXPECT_EQ(account().SoftCurrency(), reward.softCurrency);
}

TEST_F(Quests, TaskTextsFillTheirPlaceholders) {
    QuestData q{QuestManager::INGREDIENT_PLACED, 0, 25, 0, 3};
    const std::string text = QuestManager::GetTaskText(q);
    // The goal 25 has to appear in the text, while neither the bracketed token nor the number 299
    // may be left in it.
    EXPECT_NE(text.find("25"), std::string::npos) << text;
    EXPECT_EQ(text.find("299"), std::string::npos) << text;
    EXPECT_EQ(text.find("[ingredient_name]"), std::string::npos) << text;
    QuestData served{QuestManager::CLIENTS_SERVED, 0, 30, 1, QuestData::NON_INITIALIZED_ID};
    EXPECT_NE(QuestManager::GetTaskText(served).find("<#397CAE>"), std::string::npos);
}

}  // namespace sc

namespace sc {

// One day at the burger diner advances each kind of task by its own measure.
TEST_F(Quests, EveryTaskKindAdvancesByItsOwnMeasure) {
    struct Case {
        int kind, ingredient, start, expected;
    };
    // The counting kinds add to their start: 4 + 3 + 2 clients turn 1 into 10, and 12 combo points
    // turn 5 into 17. The best-of kinds keep the larger value, so 12 replaces 5 but not 20.
    const Case cases[] = {
        {QuestManager::CLIENTS_SERVED, QuestData::NON_INITIALIZED_ID, 1, 10},    // + happy, normal, sad
        {QuestManager::COINS_EARNED, QuestData::NON_INITIALIZED_ID, 0, 150},     // + reward coins
        {QuestManager::GEMS_EARNED, QuestData::NON_INITIALIZED_ID, 0, 3},        // + reward gems
        {QuestManager::COMBO_POINTS, QuestData::NON_INITIALIZED_ID, 5, 17},      // + combo points
        {QuestManager::BEST_COMBO, QuestData::NON_INITIALIZED_ID, 5, 12},        // best of one day
        {QuestManager::BEST_COMBO, QuestData::NON_INITIALIZED_ID, 20, 20},
        {QuestManager::HAPPY_CLIENTS, QuestData::NON_INITIALIZED_ID, 0, 4},
        {QuestManager::HAPPY_IN_A_ROW, QuestData::NON_INITIALIZED_ID, 1, 3},     // best run of the day
        {QuestManager::INGREDIENT_PLACED, 5, 2, 9},
        {QuestManager::INGREDIENT_PLACED, 8, 2, 2},                              // not placed this day
        {QuestManager::COINS_SPENT, QuestData::NON_INITIALIZED_ID, 0, 0},        // purchases only
        {QuestManager::PLATES_BOUGHT, QuestData::NON_INITIALIZED_ID, 0, 0},
    };
    ResultData result;
    result.happyCount = 4;
    result.normalCount = 3;
    result.sadCount = 2;
    result.comboPoints = 12;
    result.successfulIngredients.Add(5, 7);
    AdditionalQuestData extra;
    // The runs are one and three happy clients long, so the task for clients in a row goes from 1
    // to 3, although four were happy in total.
    for (bool happy : {true, false, true, true, true, false}) extra.OnNewClient(happy);
    auto& set = data().GetQuestMetaData();
    for (const auto& c : cases) {
        const bool bound = c.kind < 100;
        // The goal of 1000 lies far above every result, so the cap can't hide a wrong sum.
        set.questDataList = {{c.kind, c.start, 1000, bound ? 0 : QuestData::NON_INITIALIZED_ID, c.ingredient}};
        QuestManager::UpdateQuests(result, RewardData(150, 3, 0, 12), extra);
        EXPECT_EQ(set.questDataList[0].progress, c.expected) << "kind " << c.kind << " from " << c.start;
    }
}

TEST_F(Quests, PurchasesAdvancePlateAndSpendingTasks) {
    struct Case {
        bool isPlate;
        Currency spent;
        int coinsSpent, platesBought;
    };
    // A plate counts whichever currency paid for it, but only coins count as spent. The sign is
    // ignored, so -15000 and 15000 both add 15000.
    const Case cases[] = {
        {true, Currency(-2500, Currency::SOFT_CURRENCY), 2500, 1},
        {true, Currency(-25, Currency::HARD_CURRENCY), 0, 1},
        {false, Currency(-15000, Currency::SOFT_CURRENCY), 15000, 0},
        {false, Currency(15000, Currency::SOFT_CURRENCY), 15000, 0},
    };
    auto& set = data().GetQuestMetaData();
    for (const auto& c : cases) {
        // Rebuilt for each purchase so that amounts don't add up. The clients task is there to
        // show that shopping leaves session tasks alone.
        set.questDataList = {
            {QuestManager::COINS_SPENT, 0, 50000, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
            {QuestManager::PLATES_BOUGHT, 0, 3, QuestData::NON_INITIALIZED_ID, QuestData::NON_INITIALIZED_ID},
            {QuestManager::CLIENTS_SERVED, 0, 30, 0, QuestData::NON_INITIALIZED_ID},
        };
        QuestManager::UpdatePurchaseQuests(c.isPlate, c.spent);
        EXPECT_EQ(set.questDataList[0].progress, c.coinsSpent) << c.spent.Value;
        EXPECT_EQ(set.questDataList[1].progress, c.platesBought) << c.spent.Value;
        EXPECT_EQ(set.questDataList[2].progress, 0);
    }
}

TEST_F(Quests, TimeLeftCountsDownToTheDeadline) {
    struct Case {
        double after;  // seconds since the set was made; negative: the clock was set back
        const char* text;
    };
    // Fractions of a second are cut off: 14399.5 seconds left read as 03:59:59. The text stops at
    // zero after the deadline, but a clock set back may show more than four hours.
    const Case cases[] = {
        {0, "04:00:00"},       {0.5, "03:59:59"},   {1, "03:59:59"},     {3600 + 61, "02:58:59"},
        {14399, "00:00:01"},   {14400, "00:00:00"}, {90000, "00:00:00"}, {-3600, "05:00:00"},
    };
    QuestMetaData set;
    set.UpdateQuestsCreationTime();
    const std::int64_t created = set.questsCreationTime;
    for (const auto& c : cases) {
        WallClock::SetFixed(created + static_cast<std::int64_t>(c.after * QuestMetaData::TICKS_PER_SECOND));
        EXPECT_EQ(set.GetFormattedTimeLeft(), c.text) << c.after;
        // The deadline itself already counts as over: 14400 seconds is gone, 14399 is not.
        EXPECT_EQ(QuestMetaData::IsTimeGone(created), c.after >= 14400) << c.after;
    }
}

// The chest grows with the global level; it is drawn once per set, and a new set draws its own
// even when it is made in the same instant.
TEST_F(Quests, ChestFollowsTheGlobalLevelAndBelongsToItsSet) {
    struct Case {
        int globalLevel, coinsFrom, gemsFrom;
    };
    // Coins start at 2000 times the global level plus one. Gems start at 2 and gain 2 for every
    // two levels, so level 7 gives 16000 and 8.
    for (const Case c : {Case{0, 2000, 2}, Case{1, 4000, 2}, Case{2, 6000, 4}, Case{3, 8000, 4}, Case{7, 16000, 8}}) {
        account().SetGlobalLevel(c.globalLevel);
        std::set<int> coins, gems;
        for (int i = 0; i < 200; ++i) {
            data().ResetQuests();
            // The reference points into the current set and is valid only until the next reset, so
            // it is used within the round.
            const RewardData& r = QuestManager::Reward(data().GetQuestMetaData());
            // The same address both times shows that the chest is stored with the set and not
            // drawn again on each call.
            EXPECT_EQ(&r, &QuestManager::Reward(data().GetQuestMetaData()));
            EXPECT_EQ(r.experience, 0);
            EXPECT_EQ(r.comboPoints, 0);
            coins.insert(r.softCurrency);
            gems.insert(r.hardCurrency);
        }
        std::set<int> wantCoins, wantGems;
        // Six coin amounts in steps of 100 and three gem amounts are possible, so level 0 ranges
        // from 2000 to 2500 coins and 2 to 4 gems. 200 sets are enough to meet them all.
        for (int k = 0; k < 6; ++k) wantCoins.insert(c.coinsFrom + 100 * k);
        for (int k = 0; k < 3; ++k) wantGems.insert(c.gemsFrom + k);
        EXPECT_EQ(coins, wantCoins) << "global level " << c.globalLevel;
        EXPECT_EQ(gems, wantGems) << "global level " << c.globalLevel;
    }
}

TEST_F(Quests, PlaceBoundTasksTakeTheBoughtPlacesInTurn) {
    auto& locations = data().GetLocationDataList();
    locations[1].isPurchased = true;
    locations[3].isPurchased = true;
    account().SetLocationId(3);
    account().SetLevel(5);  // positions 0-6 are unlocked at the taco stand
    // Back at place 0, so tasks for place 3 must come from the purchase and the level kept there,
    // not from where the player stands.
    account().SetLocationId(0);
    std::set<int> ingredients;
    // Ingredients are gathered over 300 sets because few tasks are both of the ingredient kind and
    // bound to place 3.
    for (int round = 0; round < 300; ++round) {
        const auto set = QuestManager::GenerateQuests();
        std::vector<int> bound;
        for (const auto& q : set.questDataList) {
            if (q.id >= 100) continue;
            bound.push_back(q.locationId);
            EXPECT_TRUE(q.locationId == 0 || q.locationId == 1 || q.locationId == 3) << q.locationId;
            if (q.id == QuestManager::INGREDIENT_PLACED && q.locationId == 3) ingredients.insert(q.ingredientId);
        }
        // Neighbouring bound tasks must differ in place. The first and third are not compared with
        // each other.
        if (bound.size() >= 2) {
            EXPECT_NE(bound[0], bound[1]);
        }
        if (bound.size() == 3) {
            EXPECT_NE(bound[2], bound[1]);
        }
    }
    // The ids fit 30 plus positions 2 to 6. The first two unlocked positions are never asked for,
    // just as a new player at place 0 gets only 2 or 3.
    EXPECT_EQ(ingredients, (std::set<int>{32, 33, 34, 35, 36}));
}

}  // namespace sc

namespace sc {

TEST_F(Quests, TaskTextsInEnglish) {
    struct Case {
        QuestData task;
        const char* text;
    };
    const int unset = QuestData::NON_INITIALIZED_ID;
    // Expects language 0, which the fixture sets. Tasks without a place leave out the coloured
    // place name, and only the ingredient kind names an ingredient.
    const Case cases[] = {
        {{0, 0, 35, 0, unset}, "Serve 35 customers at <#397CAE>Burger Bistro</color>"},
        {{4, 0, 299, 2, unset}, "Score 299 combo points in one day at <#397CAE>Pizza Piazza</color>"},
        {{7, 0, 20, 0, 3}, "Stack Lettuce 20 times at <#397CAE>Burger Bistro</color>"},
        {{7, 0, 25, 0, 2}, "Stack Beef patty 25 times at <#397CAE>Burger Bistro</color>"},
        {{100, 0, 900, unset, unset}, "Spend 900 coins in the shops"},
        {{102, 0, 3, unset, unset}, "Buy 3 plates"},
    };
    for (const auto& c : cases) EXPECT_EQ(QuestManager::GetTaskText(c.task), c.text);
}

}  // namespace sc

#include <sys/wait.h>
#include <unistd.h>

#include "persistence/save_manager.h"
#include "progression/additional_quest_data.h"

namespace sc {

// The drawn chest is saved with its set: a restart (another random draw, a higher global level
// by then) shows the same chest, and a new set draws its own.
TEST_F(Quests, TheDrawnChestIsTheSameAfterARestart) {
    auto& set = data().GetQuestMetaData();
    for (auto& q : set.questDataList) q.progress = q.goal;
    // No other save happens between the draw below and LoadData, so the chest has to be on disk by
    // the time Reward returns.
    ASSERT_TRUE(data().SaveData());
    const RewardData drawn = QuestManager::Reward(set);
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // A fresh draw would be easy to spot: another seed, and at global level 5 a chest of at
        // least 12000 coins instead of 2000 to 2500.
        Random::Seed(seed);
        data().LoadData();
        account().SetGlobalLevel(5);
        const RewardData shown = QuestManager::Reward(data().GetQuestMetaData());
        EXPECT_EQ(shown.softCurrency, drawn.softCurrency);
        EXPECT_EQ(shown.hardCurrency, drawn.hardCurrency);
    }
    // A chest file of another set is not taken for this one.
    data().ResetQuests();
    // The fixed clock would give both sets the same creation time. One tick more makes this a
    // different set, which the chest already on disk doesn't belong to.
    data().GetQuestMetaData().questsCreationTime += 1;
    ASSERT_TRUE(data().SaveData());
    data().LoadData();
    EXPECT_FALSE(data().GetQuestMetaData().drawnChest.has_value());
}

// A finished day's quest and achievement progress is on disk as soon as the day ends, with its
// coins, not only at the next change of screen.
TEST_F(Quests, ADaysProgressIsSavedWithItsCoinsAtTheDaysEnd) {
    auto& set = data().GetQuestMetaData();
    set.questDataList = {{QuestManager::CLIENTS_SERVED, 0, 30, 0, QuestData::NON_INITIALIZED_ID}};
    ResultData result;
    result.happyCount = 6;
    result.successfulCount = 10;
    // No SaveData call follows in this test, so whatever the files hold was written by
    // NewSessionPlayed itself.
    account().NewSessionPlayed(GameSettings::Type::Usual, GameSettings::BonusType::None, result,
                               RewardData(result, 0), AdditionalQuestData{});
    // Reads the file instead of the set in memory, which would show the 6 clients even if nothing
    // had been saved.
    const auto quests = SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS);
    ASSERT_TRUE(quests.has_value());
    EXPECT_EQ(quests->questDataList.at(0).progress, 6);
    const auto saved = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->softCurrency, account().SoftCurrency());
    const auto achievements = SaveManager::LoadData<AchievementDictionary>(SaveManager::ACHIEVEMENTS);
    ASSERT_TRUE(achievements.has_value());
    EXPECT_EQ(achievements->at(21).progress, 1);  // days played
}

// The process dies at every step of a chest's claim: the chest is never claimable again once
// the account holds its coins.
TEST_F(Quests, AClaimInterruptedAnywhereNeverPaysTwice) {
    auto& set = data().GetQuestMetaData();
    for (auto& q : set.questDataList) q.progress = q.goal;
    // Drawn before the save and the forks, so each child pays the same chest and the parent knows
    // its amount.
    const RewardData reward = QuestManager::Reward(set);
    ASSERT_TRUE(data().SaveData());
    const int coins = account().SoftCurrency();
    bool sawEveryStep = false;
    // Each round lets the claim get one save step further. The loop ends when a child gets through
    // the whole claim, or after 40 rounds.
    for (int dieAt = 1; dieAt <= 40 && !sawEveryStep; ++dieAt) {
        SCOPED_TRACE(dieAt);
        // The child works on a copy of the memory but on the same files. The parent keeps its
        // state from before the claim and sees only what reached the disk.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            SaveManager::SetFaultHook([&](SaveManager::SaveStep) {
                // _exit runs no destructors and no TearDown, so the files stay as the interrupted
                // step left them. Status 0 means stopped at a step, 3 that the claim was
                // completed.
                if (++seen == dieAt) ::_exit(0);
                return false;
            });
            QuestManager::ClaimReward();
            ::_exit(3);  // the claim ran to its end before this step
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        sawEveryStep = WEXITSTATUS(status) == 3;
        const auto quests = SaveManager::LoadData<QuestMetaData>(SaveManager::QUESTS);
        const auto saved = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
        // Both files have to load after every interruption, so a save broken off midway must not
        // leave an unreadable file.
        ASSERT_TRUE(quests && saved);
        // The balance is either the old one or the old one plus the whole chest; the next check
        // allows nothing in between.
        const bool paid = saved->softCurrency == coins + reward.softCurrency;
        EXPECT_TRUE(paid || saved->softCurrency == coins);
        // Marked as claimed but not yet paid is accepted, while paid and still claimable is not.
        // The claim therefore has to reach the disk no later than the coins.
        EXPECT_FALSE(paid && !quests->isRewardClaimed);
        if (sawEveryStep) {
            EXPECT_TRUE(paid && quests->isRewardClaimed);
        }
        // Back to before the claim for the next round.
        ASSERT_TRUE(data().SaveData());
    }
    // Fails if the claim takes 40 save steps or more, because the last steps would then go
    // untested. Raise the loop limit in that case.
    EXPECT_TRUE(sawEveryStep);
}

}  // namespace sc
