/*
 * Checks how a day's result and a level turn into coins, gems and experience, with a table of
 * cases run through one RewardData constructor. The other constructor, for quests, has to store
 * its four numbers as given.
 */
#include "session/reward_data.h"

#include <gtest/gtest.h>

namespace sc {

TEST(RewardData, RulesOfADay) {
    using Type = GameSettings::Type;
    using Bonus = GameSettings::BonusType;
    struct Case {
        const char* what;
        Type type;
        Bonus bonus;
        int rightTaps, comboCoins, comboGems, level;
        bool won;
        int soft, hard, exp;
    };
    // Usual days pay 3 coins per right tap plus the combo coins, and 1.5 experience per tap
    // rounded up: 7 taps and 100 combo coins give 121 and 11. A huge burger gives half a point per
    // tap, so 21 taps make 11. Boss rows leave taps out and fit 1000 coins and 1 gem times level +
    // 1, plus the combo: at level 3, 4000 + 200 and 4 + 1, won or lost.
    const std::vector<Case> cases{
        {"usual day", Type::Usual, Bonus::None, 20, 0, 0, 4, false, 60, 0, 30},
        {"usual day, odd taps round up", Type::Usual, Bonus::None, 7, 100, 1, 0, false, 121, 1, 11},
        {"huge burger", Type::Bonus, Bonus::HugeBurger, 20, 0, 0, 2, false, 60, 0, 10},
        {"huge burger, odd taps", Type::Bonus, Bonus::HugeBurger, 21, 0, 2, 2, false, 63, 2, 11},
        {"other bonus", Type::Bonus, Bonus::OneButton, 10, 0, 0, 2, false, 30, 0, 15},
        {"boss won", Type::Boss, Bonus::MovingButtons, 50, 200, 1, 3, true, 4200, 5, 0},
        {"boss lost", Type::Boss, Bonus::MovingButtons, 50, 200, 1, 3, false, 4200, 5, 0},
        {"boss at level 0", Type::Boss, Bonus::MovingButtons, 0, 0, 0, 0, false, 1000, 1, 0},
    };
    for (const auto& c : cases) {
        ResultData result;
        result.sessionType = c.type;
        result.bonusType = c.bonus;
        result.successfulCount = c.rightTaps;
        result.softCurrency = c.comboCoins;
        result.hardCurrency = c.comboGems;
        result.comboPoints = 17;
        result.isBossDefeated = c.won;
        RewardData reward(result, c.level);
        EXPECT_EQ(reward.softCurrency, c.soft) << c.what;
        EXPECT_EQ(reward.hardCurrency, c.hard) << c.what;
        EXPECT_EQ(reward.experience, c.exp) << c.what;
        EXPECT_EQ(reward.comboPoints, 17) << c.what;
        EXPECT_EQ(reward.sessionType, c.type) << c.what;
        EXPECT_EQ(reward.bonusType, c.bonus) << c.what;
    }
}

TEST(RewardData, QuestRewardKeepsItsValues) {
    RewardData reward(150, 3, 40, 9);
    EXPECT_EQ(reward.softCurrency, 150);
    EXPECT_EQ(reward.hardCurrency, 3);
    EXPECT_EQ(reward.experience, 40);
    EXPECT_EQ(reward.comboPoints, 9);
}

}  // namespace sc
