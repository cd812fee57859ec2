/*
 * Drives Account through level, currency, session and saving rules, comparing stored values,
 * events and files on disk with worked numbers. Apart from the table test, which needs only a bare
 * Account, the tests use the FreshPlayer fixture, whose managers share one account and one
 * temporary data folder. A typical test brings the account to an edge with setters, passes a
 * RewardData or a finished session through it, then reads the balance, level or save file. Setup
 * order matters: the level goes in before the experience, because the cap depends on the level and
 * changing the level drops the points already held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "progression/account_lifecycle.h"
#include "progression/additional_quest_data.h"
#include "progression_fixture.h"

namespace sc {

// Pins the thresholds as literal numbers, so a change of formula or rounding shows up here. The
// rows are locations and the columns levels. The values fit 110 * 1.25^location * 1.35^level
// rounded up: location 1, level 1 gives 185.6, hence 186.
TEST(AccountTables, ExperienceTablesMatchTheDesignedCurve) {
    Account a;
    a.Init(std::nullopt);
    const std::int64_t expected[5][11] = {
        {110, 149, 201, 271, 366, 494, 666, 899, 1214, 1639, 2212},
        {138, 186, 251, 339, 457, 617, 833, 1124, 1517, 2048, 2765},
        {172, 233, 314, 423, 571, 771, 1041, 1405, 1897, 2560, 3456},
        {215, 291, 392, 529, 714, 964, 1301, 1756, 2371, 3200, 4320},
        {269, 363, 490, 661, 893, 1205, 1626, 2195, 2963, 4000, 5400},
    };
    // Level 10 is read as well, so the table must have eleven entries per location although no
    // level comes after the tenth.
    for (int l = 0; l < 5; ++l)
        for (int v = 0; v <= 10; ++v) EXPECT_EQ(a.ExperienceToGetLevel(l, v), expected[l][v]) << l << "," << v;
    // Indexed by the current global level: 187 leads from 0 to 1 and 1047 from 3 to 4. Eight
    // thresholds mean that global level 8 is the last and has none of its own.
    const std::array<std::int64_t, 8> global{187, 288, 518, 1047, 2265, 5066, 11509, 26328};
    EXPECT_EQ(a.GlobalExperienceToGetGlobalLevel(), global);
}

using AccountRules = FreshPlayer;

// The best combo starts at 1 rather than 0, unlike the currencies and levels.
TEST_F(AccountRules, NewAccountStartsEmpty) {
    EXPECT_EQ(account().SoftCurrency(), 0);
    EXPECT_EQ(account().HardCurrency(), 0);
    EXPECT_EQ(account().ComboPoints(), 1);
    EXPECT_EQ(account().Level(), 0);
    EXPECT_EQ(account().GlobalLevel(), 0);
    EXPECT_FLOAT_EQ(account().LevelProgress(), 0.0f);
    EXPECT_FALSE(account().IsBossFightAvailable());
}

// At location 0, level 0 the cap is 110. From 100 points a gain of 30 stores 110, yet all 30 count
// globally. Once the level is full, a further gain counts nowhere until a boss fight is won.
TEST_F(AccountRules, ExperienceCapsAtTheLevelButTheGainCountsGlobally) {
    account().SetExperiencePoints(100);
    // Taken after the setter, because SetExperiencePoints passes its gain on to the global
    // experience too.
    const auto globalBefore = account().GlobalExperiencePoints();
    std::vector<std::int64_t> events;
    // Attached after the setup, so only the reward is recorded. The event must carry the stored
    // 110, not the unclamped 130.
    account().ExperiencePointsChanged.Add([&](std::int64_t v) { events.push_back(v); });
    account().HandleRewardData(RewardData(0, 0, 30, 0));
    EXPECT_EQ(account().ExperiencePoints(), 110);
    EXPECT_EQ(account().GlobalExperiencePoints(), globalBefore + 30);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], 110);
    EXPECT_TRUE(account().IsBossFightAvailable());

    account().HandleRewardData(RewardData(0, 0, 50, 0));
    EXPECT_EQ(account().ExperiencePoints(), 110);
    EXPECT_EQ(account().GlobalExperiencePoints(), globalBefore + 30);
}

// From 180 points, 190 passes the threshold of 187. The three points above it are dropped, not
// carried into global level 1.
TEST_F(AccountRules, GlobalLevelUpLosesTheCarry) {
    account().SetGlobalExperiencePoints(180);
    // Any value but 0 would do: it makes the reset to 0 on a global level-up visible.
    account().FeatureSchemeIndex = 5;
    account().SetGlobalExperiencePoints(190);
    EXPECT_EQ(account().GlobalLevel(), 1);
    EXPECT_EQ(account().GlobalExperiencePoints(), 0);
    EXPECT_EQ(account().FeatureSchemeIndex, 0);
}

TEST_F(AccountRules, WonBossFightAtLevelThreeOpensTheMapDotOnlyWhereANextPlaceExists) {
    struct Case {
        int location;
        bool dot;
    };
    for (const Case c : {Case{1, true}, Case{3, false}}) {
        // The flag is static and outlives Account::Init, so a dot left by the first case would
        // spoil the second.
        GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED = false;
        account().Init(std::nullopt);
        // Level and experience are held per location, so the location has to be chosen before
        // either is set.
        account().SetLocationId(c.location);
        account().SetLevel(3);
        // A boss fight belongs to a full level, so the experience is filled to the cap of this
        // location and level.
        account().SetExperiencePoints(account().ExperienceToGetLevel(c.location, 3));
        const int days = account().DayNumber();
        ResultData result;
        result.isBossDefeated = true;
        result.sessionType = GameSettings::Type::Boss;
        // Built from the level before the win, because NewSessionPlayed moves the account from 3
        // to 4.
        RewardData reward(result, account().Level());
        account().NewSessionPlayed(GameSettings::Type::Boss, GameSettings::BonusType::MovingButtons, result, reward,
                                   AdditionalQuestData{});
        EXPECT_EQ(account().Level(), 4);
        // The win uses up the full bar: the new level starts with no experience.
        EXPECT_EQ(account().ExperiencePoints(), 0);
        EXPECT_EQ(account().SessionsWithoutBonusLevel, 0);
        EXPECT_EQ(account().DayNumber(), days + 1);
        EXPECT_TRUE(Account::IS_BOSSFIGHT_WON_RIGHT_NOW);
        EXPECT_EQ(GlobalSettings::IS_MAP_BUTTON_UPDATE_DOT_ENABLED, c.dot) << "location " << c.location;
    }
}

// Level 10 has no further level to fill. It keeps its experience at 0 and reports full progress
// instead of 0 out of a threshold.
TEST_F(AccountRules, WonBossFightAtLevelNineReachesTheTop) {
    account().SetLevel(9);
    account().SetExperiencePoints(account().ExperienceToGetLevel(0, 9));
    const auto globalBefore = account().GlobalExperiencePoints();
    ResultData result;
    result.isBossDefeated = true;
    result.sessionType = GameSettings::Type::Boss;
    RewardData reward(result, account().Level());
    // With no experience in the reward, any change in the global total below could only come from
    // the session handling itself.
    EXPECT_EQ(reward.experience, 0);
    account().NewSessionPlayed(GameSettings::Type::Boss, GameSettings::BonusType::MovingButtons, result, reward,
                               AdditionalQuestData{});
    EXPECT_EQ(account().Level(), 10);
    EXPECT_EQ(account().LastUnlockedIngredient, "");
    EXPECT_EQ(account().GlobalExperiencePoints(), globalBefore);
    // At the top level even a large gain is ignored, so the points stay at 0 while both progress
    // values read 1.
    account().HandleRewardData(RewardData(0, 0, 500, 0));
    EXPECT_EQ(account().ExperiencePoints(), 0);
    EXPECT_FLOAT_EQ(account().LevelProgress(), 1.0f);
    EXPECT_FLOAT_EQ(account().GetLocationProgress(0), 1.0f);
}

// A lost fight at level 2 still pays 3000 coins, but the level stays and the won flag is not
// raised.
TEST_F(AccountRules, LostBossFightOnlyPaysTheReward) {
    account().SetLevel(2);
    account().SetExperiencePoints(account().ExperienceToGetLevel(0, 2));
    ResultData result;
    result.isBossDefeated = false;
    result.sadCount = 1;
    result.sessionType = GameSettings::Type::Boss;
    RewardData reward(result, account().Level());
    account().NewSessionPlayed(GameSettings::Type::Boss, GameSettings::BonusType::MovingButtons, result, reward,
                               AdditionalQuestData{});
    EXPECT_EQ(account().Level(), 2);
    EXPECT_EQ(account().SoftCurrency(), 3000);
    EXPECT_FALSE(Account::IS_BOSSFIGHT_WON_RIGHT_NOW);
}

TEST_F(AccountRules, DaysSteerTheNextKindOfSession) {
    ResultData result;
    // An empty reward keeps the level from filling. A full level would make the next session a
    // boss fight and hide the change from usual to bonus.
    RewardData reward(0, 0, 0, 0);
    account().NewSessionPlayed(GameSettings::Type::Usual, GameSettings::BonusType::None, result, reward, {});
    EXPECT_EQ(account().SessionsWithoutBonusLevel, 1);
    EXPECT_EQ(account().FeatureSchemeIndex, 1);
    EXPECT_EQ(account().GameSettings().SessionType, GameSettings::Type::Bonus);
    account().NewSessionPlayed(GameSettings::Type::Bonus, GameSettings::BonusType::HugeBurger, result, reward, {});
    // Playing the bonus session clears the counter that called for it and moves on to the next
    // bonus index. The feature scheme index advances after both kinds of session.
    EXPECT_EQ(account().SessionsWithoutBonusLevel, 0);
    EXPECT_EQ(account().BonusLevelIndex, 1);
    EXPECT_EQ(account().FeatureSchemeIndex, 2);
    EXPECT_EQ(account().DayNumber(), 2);
}

// Combo points keep the highest value, so 30 after 40 changes nothing and raises no event. Coins
// may go below zero: 2000 - 2500 leaves -500.
TEST_F(AccountRules, ComboIsABestAndBalancesHaveNoFloor) {
    account().HandleRewardData(RewardData(2000, 0, 0, 40));
    int comboEvents = 0;
    account().ComboPointsChanged.Add([&](std::int64_t) { ++comboEvents; });
    account().HandleRewardData(RewardData(0, 0, 0, 30));
    EXPECT_EQ(account().ComboPoints(), 40);
    EXPECT_EQ(comboEvents, 0);
    account().ChangeBalance(-2500, Currency::SOFT_CURRENCY);
    EXPECT_EQ(account().SoftCurrency(), -500);
    // A currency index that the account doesn't know fails the check, and changing it leaves the
    // coins alone instead of falling back to them.
    EXPECT_FALSE(account().CheckBalance(1, 7));
    account().ChangeBalance(100, 7);
    EXPECT_EQ(account().SoftCurrency(), -500);
}

// Money stops at the Int32 limits the account file holds, whichever way it is added: three
// rewards of a billion used to wrap to -1,294,967,296 and be saved so.
TEST_F(AccountRules, MoneyStopsAtTheInt32LimitsInsteadOfWrapping) {
    // Two additions of a billion still fit below 2,147,483,647. The third would reach three
    // billion, so it is the one that has to stop at the limit.
    constexpr int top = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        std::function<void(Account&)> addBillion;
        std::function<int(const Account&)> balance;
    };
    const Case cases[] = {
        {"rewards of coins", [](Account& a) { a.NewRewardGained(RewardData(1'000'000'000, 0, 0, 0)); },
         [](const Account& a) { return a.SoftCurrency(); }},
        {"rewards of gems", [](Account& a) { a.NewRewardGained(RewardData(0, 1'000'000'000, 0, 0)); },
         [](const Account& a) { return a.HardCurrency(); }},
        {"a changed balance", [](Account& a) { a.ChangeBalance(1'000'000'000, Currency::SOFT_CURRENCY); },
         [](const Account& a) { return a.SoftCurrency(); }},
        {"a day's pay",
         [](Account& a) {
             // This case strains the reward's own arithmetic as well. Ten successes pay 30 coins
             // elsewhere in these tests, so a billion of them exceed Int32 before the account adds
             // anything.
             ResultData result;
             result.softCurrency = 1'000'000'000;
             result.successfulCount = 1'000'000'000;
             a.HandleRewardData(RewardData(result, 0));
         },
         [](const Account& a) { return a.SoftCurrency(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from zero, otherwise a balance left at the limit by the case before
        // would pass without testing its own path.
        account().SetSoftCurrency(0);
        account().SetHardCurrency(0);
        for (int k = 0; k < 3; ++k) c.addBillion(account());
        EXPECT_EQ(c.balance(account()), top);
    }
    // Saved and loaded again at the limit, not refused.
    ASSERT_TRUE(data().SaveData());
    const auto saved = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->softCurrency, top);
    // The sum of these two doesn't fit in 64 bits either, so widening to long long and clamping
    // afterwards would not be enough. The next check does the same at the lower end.
    EXPECT_EQ(Account::MovedBalance(top, std::numeric_limits<long long>::max()), top);
    EXPECT_EQ(Account::MovedBalance(-5, std::numeric_limits<long long>::min()),
              std::numeric_limits<int>::min());
    EXPECT_EQ(Account::MovedBalance(100, -30), 70);
}

// Each level is worth a tenth, and the experience adds up to 0.09 more, so a full bar can't look
// like the next level. At level 3, 135 of 271 points add about 0.05 to 0.3.
TEST_F(AccountRules, LocationProgressAddsAtMostNinePercentWithinALevel) {
    account().SetLevel(3);
    account().SetExperiencePoints(account().ExperienceToGetLevel(0, 3) / 2);
    EXPECT_NEAR(account().GetLocationProgress(0), 0.35f, 0.001f);
    // The result is exactly 0.4, so the 135 points from level 3 no longer count after the change
    // of level.
    account().SetLevel(4);
    EXPECT_FLOAT_EQ(account().GetLocationProgress(0), 0.4f);
}

TEST_F(AccountRules, LevelChangesUnlockIngredients) {
    account().SetLevel(1);
    EXPECT_EQ(account().LastUnlockedIngredient, "0_tomato");
    // A level without a new ingredient clears the name, so a reader never sees the one from an
    // earlier level.
    account().SetLevel(2);
    EXPECT_EQ(account().LastUnlockedIngredient, "");
    // Level 11 lies above the top level of 10. The write is refused, not clamped, and level 2
    // stays.
    account().SetLevel(11);
    EXPECT_EQ(account().Level(), 2);
}

}  // namespace sc

namespace sc {

// Losing focus or closing the window keeps what the player earned, through the managers' object.
TEST_F(AccountRules, PauseAndQuitSaveTheProgress) {
    // The engine's state is shared by the whole process, so the test starts from a reset one and
    // resets it again at the end for the tests that follow.
    Engine::ResetForTests();
    CreateManagersObject();
    const auto file = dir() / SaveManager::ACCOUNT;
    const struct { const char* what; void (*send)(); } cases[] = {
        {"pause", [] { Engine::Pause(true); }},
        {"quit", [] { Engine::Quit(); }},
    };
    int coins = 0;
    for (const auto& c : cases) {
        // With the file gone, its presence after the event proves that this very event wrote it.
        std::filesystem::remove(file);
        // A different amount per case, 25 and then 50, keeps one save from being taken for the
        // other.
        coins += 25;
        account().SetSoftCurrency(coins);
        Engine::RunHeadless(1);
        c.send();
        ASSERT_TRUE(std::filesystem::exists(file)) << c.what;
        const auto saved = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
        ASSERT_TRUE(saved.has_value()) << c.what;
        EXPECT_EQ(saved->softCurrency, coins) << c.what;
    }
    Engine::ResetForTests();
}

}  // namespace sc

namespace sc {

// Writes the rules refuse or clamp: a full level, a negative value, the last global level.
TEST_F(AccountRules, IgnoredAndClampedWrites) {
    struct Case {
        const char* what;
        int level, globalLevel;
        std::int64_t startExp;
        void (*write)(Account&);
        std::int64_t exp, globalExp;
        int globalLevelAfter;
    };
    // Setting experience moves the global total by the gain only: starting at 50 and writing -20
    // leaves 0 points, but the global 50 stays. Reaching a threshold exactly is enough, so 1047 at
    // global level 3 gives level 4 with 0 points.
    const Case cases[] = {
        {"experience at the top level", 10, 0, 0, [](Account& a) { a.SetExperiencePoints(50); }, 0, 0, 0},
        {"negative experience", 0, 0, 50, [](Account& a) { a.SetExperiencePoints(-20); }, 0, 50, 0},
        {"experience already at the cap", 0, 0, 110, [](Account& a) { a.SetExperiencePoints(300); }, 110, 110, 0},
        {"global experience at the last global level", 0, 8, 0,
         [](Account& a) { a.SetGlobalExperiencePoints(100); }, 0, 0, 8},
        {"global experience reaching its threshold", 0, 3, 0,
         [](Account& a) { a.SetGlobalExperiencePoints(1047); }, 0, 0, 4},
    };
    for (const auto& c : cases) {
        account().Init(std::nullopt);
        account().SetLevel(c.level);
        account().SetGlobalLevel(c.globalLevel);
        // Comes after both levels: the level sets the cap, and the gain must land in the global
        // level under test.
        account().SetExperiencePoints(c.startExp);
        c.write(account());
        EXPECT_EQ(account().ExperiencePoints(), c.exp) << c.what;
        EXPECT_EQ(account().GlobalExperiencePoints(), c.globalExp) << c.what;
        EXPECT_EQ(account().GlobalLevel(), c.globalLevelAfter) << c.what;
    }
    // The last global level has no threshold to divide by, so its progress is fixed at full.
    account().SetGlobalLevel(8);
    EXPECT_FLOAT_EQ(account().GlobalLevelProgress(), 1.0f);
}

// A boss fight's reward carries no experience, and the level is full anyway: nothing moves.
TEST_F(AccountRules, BossRewardAddsNoExperience) {
    account().SetLevel(2);
    const auto cap = account().ExperienceToGetLevel(0, 2);
    account().SetExperiencePoints(cap);
    // Read once the level is full, because filling it adds global experience too.
    const auto globalBefore = account().GlobalExperiencePoints();
    ResultData lost;
    lost.sadCount = 1;
    lost.sessionType = GameSettings::Type::Boss;
    account().HandleRewardData(RewardData(0, 0, 40, 0));
    account().NewSessionPlayed(GameSettings::Type::Boss, GameSettings::BonusType::MovingButtons, lost,
                               RewardData(lost, account().Level()), {});
    EXPECT_EQ(account().ExperiencePoints(), cap);
    EXPECT_EQ(account().GlobalExperiencePoints(), globalBefore);
}

// Both ways progress arrives keep a snapshot of the account from just before, and save it.
TEST_F(AccountRules, SessionsAndRewardsKeepThePreviousStateAndSave) {
    struct Case {
        const char* what;
        void (*apply)(Account&);
        int achievement15;
    };
    // The cases run on one account and add up: the day pays 30 coins for ten successes, the reward
    // another 700, so achievement 15 reads 30 and then 730.
    const Case cases[] = {
        {"a day", [](Account& a) {
             ResultData r;
             r.successfulCount = 10;
             a.NewSessionPlayed(GameSettings::Type::Usual, GameSettings::BonusType::None, r, RewardData(r, a.Level()),
                                {});
         }, 30},
        {"a reward", [](Account& a) { a.NewRewardGained(RewardData(700, 3, 20, 0)); }, 730},
    };
    for (const auto& c : cases) {
        const auto file = dir() / SaveManager::ACCOUNT;
        std::filesystem::remove(file);
        // Copied before the change. The snapshot has to match these values while the live account
        // has already moved on.
        const int coins = account().SoftCurrency();
        const auto exp = account().ExperiencePoints();
        const int days = account().DayNumber();
        c.apply(account());
        EXPECT_EQ(account().PreviousAccountState.softCurrency, coins) << c.what;
        EXPECT_EQ(account().PreviousAccountState.experiencePoints[0], exp) << c.what;
        EXPECT_EQ(account().PreviousAccountState.dayNumbers[0], days) << c.what;
        EXPECT_GT(account().SoftCurrency(), coins) << c.what;
        EXPECT_EQ(data().GetAchievementDictionary().at(15).progress, c.achievement15) << c.what;
        const auto saved = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
        ASSERT_TRUE(saved.has_value()) << c.what;
        EXPECT_EQ(saved->softCurrency, account().SoftCurrency()) << c.what;
    }
}

}  // namespace sc

namespace sc {

// An edited or damaged account file may hold values no play reaches; the account keeps the
// indexes of its tables in bounds and goes on working.
TEST_F(AccountRules, OutOfRangeRecordsAreBroughtIntoBounds) {
    struct Case {
        int location, level, globalLevel;
        int wantLocation, wantLevel, wantGlobal;
    };
    // Valid ranges are 0 to 4 for the location, 0 to 10 for the level and 0 to 8 for the global
    // level. Each case breaks at least one of them, and values within range must come through
    // unchanged.
    const Case cases[] = {
        {9, 3, 2, 4, 3, 2}, {-3, 40, 1, 0, 10, 1}, {2, -7, 99, 2, 0, 8}, {1, 5, -4, 1, 5, 0},
    };
    for (const auto& c : cases) {
        AccountDataToSave record = account().ToSave();
        record.location = c.location;
        // Every location gets the level, so the clamped location shows it whichever one it turns
        // out to be.
        record.levels.fill(c.level);
        record.globalLevel = c.globalLevel;
        account().Init(record);
        EXPECT_EQ(account().LocationId(), c.wantLocation);
        EXPECT_EQ(account().Level(), c.wantLevel);
        EXPECT_EQ(account().GlobalLevel(), c.wantGlobal);
        // A large gain runs through the table lookups with the corrected indexes. It comes after
        // the exact checks because it may raise the global level.
        account().HandleRewardData(RewardData(10, 1, 500, 3));
        EXPECT_GE(account().LevelProgress(), 0.0f);
        EXPECT_LE(account().GetLocationProgress(c.wantLocation), 1.0f);
        // The next session must be a boss fight exactly when one is available, for repaired
        // records as well.
        const bool boss = account().IsBossFightAvailable();
        EXPECT_EQ(account().GameSettings().SessionType == GameSettings::Type::Boss, boss);
    }
}

}  // namespace sc
