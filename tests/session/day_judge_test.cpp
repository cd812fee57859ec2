// The rules of a day without a scene: taps, combos and their rewards, fails, the timer's rule,
// how customers leave, the held-button forgiveness, the result, and the per-frame snapshot.
#include "session/day_judge.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace sc {
namespace {

using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;

// A cloud number of zero or more also sets the item's flag; the default of -1 leaves it off. A
// negative id stands for an excluded ingredient, so Item(-4) asks for anything but 4.
ExtendedRecipeItem Item(int id, int cloud = -1) { return ExtendedRecipeItem(id, cloud >= 0, cloud); }

class DayJudgeTest : public ::testing::Test {
protected:
    // Starts from a new judge, so no count carries over between the cases of a loop. The settings
    // have to be filled before NewDay receives them. The day opens with its first customer present
    // and the timer on, which the clock needs in order to run.
    void StartDay(Type type = Type::Usual, Bonus bonus = Bonus::None, float duration = 60, int maxFails = 2,
                  float bonusTime = 0) {
        judge = DayJudge();
        settings.SessionType = type;
        settings.SessionBonusType = bonus;
        settings.OnActionBonusTime = bonusTime;
        judge.NewDay(settings, duration, maxFails);
        judge.NewCustomer();
        judge.SetTimerActive(true);
    }
    // Right taps on ingredient 3, `gap` seconds apart, from `start`.
    float RightTaps(int count, float start, float gap = 0.5f) {
        // The time returned is one gap after the last tap, ready for the next one: six taps from
        // 1.0 end at 3.5 and return 4.0.
        float now = start;
        for (int i = 0; i < count; ++i, now += gap) judge.JudgeTap(Item(3), 3, now);
        return now;
    }

    GameSettings settings;
    DayJudge judge;
};

TEST_F(DayJudgeTest, ATapIsRightWhenItMatchesTheItemOrAvoidsTheExcludedOne) {
    struct Case {
        const char* name;
        int itemId, pressedId;
        bool autoPlay, right;
    };
    const Case cases[] = {
        {"the same ingredient", 4, 4, false, true},      {"another ingredient", 4, 5, false, false},
        {"anything but 4, given 5", -4, 5, false, true}, {"anything but 4, given 4", -4, 4, false, false},
        {"auto play takes anything", 4, 9, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDay();
        const auto v = judge.JudgeTap(Item(c.itemId), c.pressedId, 1.0f, c.autoPlay);
        EXPECT_EQ(v.isRight, c.right);
        EXPECT_EQ(v.item.id, c.itemId);
        EXPECT_EQ(judge.SuccessfulIngredients().GetTotalCount(), c.right ? 1 : 0);
        EXPECT_EQ(judge.FailedIngredients().GetTotalCount(), c.right ? 0 : 1);
        // Counted under the expected id, whatever was pressed.
        EXPECT_EQ((c.right ? judge.SuccessfulIngredients() : judge.FailedIngredients()).count(c.itemId), 1u);
        EXPECT_EQ(judge.JudgedTapCount(), 1);
    }
}

TEST_F(DayJudgeTest, QuickRightTapsBuildACombo_ASlowOneOrAFailStartsOver) {
    StartDay();
    // Puts the previous action at 0, so the first tap at 1.0 falls within the two seconds a combo
    // allows.
    judge.SetPreviousActionTime(0);
    float now = RightTaps(6, 1.0f);
    EXPECT_EQ(judge.ComboRate(), 6);
    // More than two seconds after the last tap: a new combo of one.
    const auto slow = judge.JudgeTap(Item(3), 3, now + 2.5f);
    EXPECT_EQ(slow.comboRate, 1);
    // The slow tap came at 6.5 and these start at 7.0, so they carry its combo on from one to
    // four.
    now = RightTaps(3, now + 3.0f);
    EXPECT_EQ(judge.ComboRate(), 4);
    const auto fail = judge.JudgeTap(Item(3), 7, now);
    EXPECT_FALSE(fail.isRight);
    EXPECT_TRUE(fail.brokeCombo);
    EXPECT_EQ(fail.comboRate, 1);
    EXPECT_EQ(judge.FailCount(), 1);
    // A second fail has no combo left to break.
    EXPECT_FALSE(judge.JudgeTap(Item(3), 7, now + 0.1f).brokeCombo);
    // The best combo of the day stays at the six from the first run, whatever broke or restarted
    // later.
    EXPECT_EQ(judge.MaxComboPoints(), 6);
}

TEST_F(DayJudgeTest, TheComboStrengthRisesFromFiveToThirty) {
    StartDay();
    RightTaps(5, 0);
    EXPECT_FLOAT_EQ(judge.ComboRatePercent(), 0.0f);
    // The first five taps end at 2.0, three seconds before this run. Ten taps then give (10 - 5) /
    // 25 = 0.2.
    RightTaps(10, 5.0f);  // a fresh run: the combo restarts at one
    EXPECT_FLOAT_EQ(judge.ComboRatePercent(), 5.0f / 25.0f);
    // Starts half a second after the last tap at 9.5, so the combo goes on to 35; (35 - 5) / 25
    // would be 1.2, and the strength is held at 1.
    RightTaps(25, 10.0f);
    EXPECT_FLOAT_EQ(judge.ComboRatePercent(), 1.0f);
}

// A step is 20 taps, or 50 on a HugeBurger day. Full steps pay gems and the halves between them
// pay coins, both growing with the combo: 10 pays 100 coins, 20 one gem, 30 200 coins and 40 two
// gems. Zero and negative combos pay nothing, even at -20, which divides evenly.
TEST(DayJudge, ComboRewardsPayCoinsAtHalfStepsAndGemsAtSteps) {
    struct Case {
        int combo;
        Bonus bonus;
        std::optional<Currency> reward;
    };
    const Case cases[] = {
        {0, Bonus::None, std::nullopt},
        {-20, Bonus::None, std::nullopt},
        {7, Bonus::None, std::nullopt},
        {10, Bonus::None, Currency(100, Currency::SOFT_CURRENCY)},
        {20, Bonus::None, Currency(1, Currency::HARD_CURRENCY)},
        {30, Bonus::None, Currency(200, Currency::SOFT_CURRENCY)},
        {40, Bonus::None, Currency(2, Currency::HARD_CURRENCY)},
        {20, Bonus::HugeBurger, std::nullopt},
        {25, Bonus::HugeBurger, Currency(100, Currency::SOFT_CURRENCY)},
        {50, Bonus::HugeBurger, Currency(1, Currency::HARD_CURRENCY)},
        {75, Bonus::HugeBurger, Currency(200, Currency::SOFT_CURRENCY)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "combo " << c.combo << " bonus " << static_cast<int>(c.bonus));
        const auto reward = DayJudge::RewardForComboPoints(c.combo, c.bonus);
        // Has to stop the case on a mismatch, because the lines below read the expected reward
        // whenever there is an actual one.
        ASSERT_EQ(reward.has_value(), c.reward.has_value());
        if (reward) {
            EXPECT_EQ(reward->Value, c.reward->Value);
            EXPECT_EQ(reward->Id, c.reward->Id);
        }
    }
}

TEST_F(DayJudgeTest, TheDaysIncomeIsWhatItsCombosPaid) {
    StartDay();
    // Taps half a second apart keep one combo going to 40, so the rewards fall at 10, 20, 30 and
    // 40.
    for (int i = 1; i <= 40; ++i) {
        const auto v = judge.JudgeTap(Item(3), 3, i * 0.5f);
        EXPECT_EQ(v.reward.has_value(), i % 10 == 0) << "tap " << i;
    }
    EXPECT_EQ(judge.SoftCurrency(), 100 + 200);
    EXPECT_EQ(judge.HardCurrency(), 1 + 2);
}

TEST_F(DayJudgeTest, OneFailTooManyFailsTheRecipe_ANewCustomerStartsWithoutFails) {
    // The limit is the number of fails still allowed: with 2, the third wrong tap fails the
    // recipe.
    StartDay(Type::Usual, Bonus::None, 60, 2);
    EXPECT_FALSE(judge.JudgeTap(Item(3), 1, 1).failsRecipe);
    EXPECT_FALSE(judge.JudgeTap(Item(3), 1, 2).failsRecipe);
    EXPECT_TRUE(judge.JudgeTap(Item(3), 1, 3).failsRecipe);
    judge.NewCustomer();
    EXPECT_EQ(judge.FailCount(), 0);
    // The count is two because StartDay already brought the first customer.
    EXPECT_EQ(judge.CustomerCount(), 2);
    EXPECT_FALSE(judge.JudgeTap(Item(3), 1, 4).failsRecipe);
}

TEST_F(DayJudgeTest, CustomersLeaveHappyNormalOrSad_TheDayEndsAfterTheTimeOrTheBoss) {
    StartDay();
    auto v = judge.CustomerLeaves(false);
    EXPECT_EQ(v.happiness, 2);
    EXPECT_FALSE(v.endsDay);
    judge.NewCustomer();
    // A single wrong tap is enough to turn a happy customer (2) into a normal one (1).
    judge.JudgeTap(Item(3), 1, 1);
    EXPECT_EQ(judge.CustomerLeaves(false).happiness, 1);
    // A customer who leaves as failed is sad (0), however many fails were counted.
    EXPECT_EQ(judge.CustomerLeaves(true).happiness, 0);
    EXPECT_EQ(judge.HappyCount(), 1);
    EXPECT_EQ(judge.NormalCount(), 1);
    EXPECT_EQ(judge.SadCount(), 1);

    // One second past the 60 of the day. The time running out does not end the day by itself; the
    // next customer to leave does.
    judge.AdvanceClock(61);
    EXPECT_TRUE(judge.CustomerLeaves(false).endsDay);

    // On a boss day the first customer to leave ends it, even with the clock still at zero.
    StartDay(Type::Boss);
    EXPECT_TRUE(judge.CustomerLeaves(false).endsDay);
}

TEST_F(DayJudgeTest, TheClockRunsOnlyWhileTheTimerIsOnAndNoPopupIsOpen) {
    StartDay(Type::Usual, Bonus::None, 10);
    EXPECT_TRUE(judge.AdvanceClock(4).advanced);
    judge.SetPopupShown(true);
    EXPECT_FALSE(judge.AdvanceClock(4).advanced);
    judge.SetPopupShown(false);
    judge.SetTimerActive(false);
    EXPECT_FALSE(judge.AdvanceClock(4).advanced);
    judge.SetTimerActive(true);
    // Only the first call moved the clock; the two refused ones added nothing. At 4 of 10 seconds,
    // a share of 0.6 is left.
    EXPECT_FLOAT_EQ(judge.Time(), 4);
    EXPECT_FLOAT_EQ(judge.TimeLeftShare(), 0.6f);
    // 4 + 5.9 is 9.9, just short of the end; the next 0.2 crosses it, and that call alone reports
    // the time running out.
    EXPECT_FALSE(judge.AdvanceClock(5.9f).timeRanOut);
    EXPECT_TRUE(judge.AdvanceClock(0.2f).timeRanOut);
    EXPECT_TRUE(judge.IsTimeOver());
    // It runs out once; then it stands still.
    const auto after = judge.AdvanceClock(1);
    EXPECT_FALSE(after.advanced);
    EXPECT_FALSE(after.timeRanOut);
    // On a usual day the customer may still be served after the time is over.
    EXPECT_FALSE(judge.TimeOverFailsCustomer());
}

TEST_F(DayJudgeTest, ABossDayWinsTimeBackOnRightTapsAndFailsItsCustomerWhenTheTimeIsOver) {
    StartDay(Type::Boss, Bonus::None, 30, 2, 1.5f);
    judge.AdvanceClock(10);
    judge.JudgeTap(Item(3), 3, 1);
    // A right tap gives back the 1.5 seconds set as bonus time: 10 - 1.5 = 8.5.
    EXPECT_FLOAT_EQ(judge.Time(), 8.5f);
    judge.JudgeTap(Item(3), 4, 2);  // a fail wins nothing
    EXPECT_FLOAT_EQ(judge.Time(), 8.5f);
    // Closer to the start than the bonus is long: 1 - 1.5 would be -0.5, and the clock stops at 0.
    judge.SetTime(1);
    judge.JudgeTap(Item(3), 3, 3);
    EXPECT_FLOAT_EQ(judge.Time(), 0);  // never below the start
    // This answers by the kind of day, not by the clock, which stands at 0 here.
    EXPECT_TRUE(judge.TimeOverFailsCustomer());
}

TEST_F(DayJudgeTest, AfterTheTimeIsOverACustomerLeftWithoutATapTooLongFails) {
    StartDay(Type::Usual, Bonus::None, 5);
    // The idle time is measured from this tap at 100.
    judge.JudgeTap(Item(3), 3, 100);
    EXPECT_FALSE(judge.CustomerIdledOut(200));  // the time is not over yet
    judge.AdvanceClock(6);
    // Exactly the limit is still allowed; only more than that counts as idled out.
    EXPECT_FALSE(judge.CustomerIdledOut(100 + DayJudge::TIME_OVER_IDLE_LIMIT));
    EXPECT_TRUE(judge.CustomerIdledOut(100.1f + DayJudge::TIME_OVER_IDLE_LIMIT));
    // An open popup or a stopped timer suspends the rule, however long the wait has been.
    judge.SetPopupShown(true);
    EXPECT_FALSE(judge.CustomerIdledOut(200));
    judge.SetPopupShown(false);
    judge.SetTimerActive(false);
    EXPECT_FALSE(judge.CustomerIdledOut(200));
}

TEST_F(DayJudgeTest, AHeldButtonIsForgivenOneRepeatPerHold) {
    StartDay();
    // The last argument marks the tap as made by a held button; the forgiveness below builds on
    // this right tap of ingredient 3.
    judge.JudgeTap(Item(3), 3, 1, false, true);
    EXPECT_FALSE(judge.ForgivesHeldRepeat(false, false, 5));  // not held
    // The refusals here and above do not use up the forgiveness, as the next call still gets it.
    EXPECT_FALSE(judge.ForgivesHeldRepeat(true, false, 3));   // the run goes on
    EXPECT_TRUE(judge.ForgivesHeldRepeat(true, false, 5));    // over its end: forgiven
    EXPECT_FALSE(judge.ForgivesHeldRepeat(true, false, 5));   // once
    // Refused itself, yet it renews the allowance, so the call after it is forgiven again.
    EXPECT_FALSE(judge.ForgivesHeldRepeat(true, true, 5));    // moving onto a button starts a new hold
    EXPECT_TRUE(judge.ForgivesHeldRepeat(true, false, 5));
}

// Letting go counts as a tap when the held ingredient is due next and its run ends with that item.
// The three flags tell why it ends: another item follows in the queue, the recipe is over, or the
// next ingredient differs. If the run goes on, as with 3 followed by 3, or another ingredient is
// due, nothing is tapped.
TEST_F(DayJudgeTest, ReleasingAHeldButtonBeforeTheLastOfARunTapsIt) {
    struct Case {
        const char* name;
        std::deque<ExtendedRecipeItem> queue;
        int scrollCount;
        std::deque<ExtendedRecipeItem> afterNext;
        bool taps, first, second, third;
    };
    const Case cases[] = {
        {"two left, the last of the run first", {Item(3), Item(4)}, 3, {}, true, true, false, false},
        {"the recipe's last item", {Item(3)}, 1, {}, true, false, true, false},
        {"the next ingredient is another", {Item(3)}, 2, {Item(4)}, true, false, false, true},
        {"the run goes on in the next ingredient", {Item(3)}, 2, {Item(3)}, false, false, false, false},
        {"another ingredient next", {Item(4)}, 2, {}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDay();
        judge.JudgeTap(Item(3), 3, 1, false, true);
        // What comes after the queue is handed over as a function, so the judge can ask for it
        // when the queue alone does not settle the matter.
        const auto release = judge.JudgeRelease(c.queue, c.scrollCount, [&] { return c.afterNext; });
        ASSERT_EQ(release.has_value(), c.taps);
        // A refused release has no flags to compare.
        if (!release) continue;
        EXPECT_EQ(release->first, c.first);
        EXPECT_EQ(release->second, c.second);
        EXPECT_EQ(release->third, c.third);
        // Once per hold.
        EXPECT_FALSE(judge.JudgeRelease(c.queue, c.scrollCount, [&] { return c.afterNext; }));
    }
    // Only after a right tap of a held button.
    StartDay();
    judge.JudgeTap(Item(3), 3, 1, false, false);
    EXPECT_FALSE(judge.JudgeRelease({Item(3)}, 1, nullptr));
    // The button is held this time, but the tap is wrong, so the release has nothing to continue.
    judge.JudgeTap(Item(3), 4, 2, false, true);
    EXPECT_FALSE(judge.JudgeRelease({Item(3)}, 1, nullptr));
}

TEST_F(DayJudgeTest, TheResultIsWhatTheDayCounted) {
    StartDay(Type::Boss, Bonus::HugeBurger);
    // On a HugeBurger day 25 is the first half step, which pays the 100 coins checked below and no
    // gem.
    RightTaps(25, 0);
    // The item allows anything but 2, so pressing 2 is a fail, and it is listed under the expected
    // id, -2.
    judge.JudgeTap(Item(-2), 2, 20);
    judge.CustomerLeaves(false);
    const ResultData r = judge.BuildResultData();
    EXPECT_EQ(r.successfulCount, 25);
    EXPECT_EQ(r.failedCount, 1);
    EXPECT_EQ(r.failedIngredients.at(-2), 1);
    EXPECT_EQ(r.comboPoints, 25);
    EXPECT_EQ(r.softCurrency, 100);
    EXPECT_EQ(r.hardCurrency, 0);
    EXPECT_EQ(r.normalCount, 1);
    EXPECT_TRUE(r.isBossDefeated);
    EXPECT_EQ(r.sessionType, Type::Boss);
    EXPECT_EQ(r.bonusType, Bonus::HugeBurger);
    // A customer leaving sad takes the boss's defeat back; the earlier one with a single fail had
    // still counted as a win.
    judge.CustomerLeaves(true);
    EXPECT_FALSE(judge.BuildResultData().isBossDefeated);
}

TEST_F(DayJudgeTest, TheSnapshotFollowsEveryCounter) {
    StartDay();
    DayJudge other;
    other.NewDay(settings, 60, 2);
    other.NewCustomer();
    other.SetTimerActive(true);
    // Both judges go through the same steps, so their snapshots and hashes must agree; that shows
    // the hash depends on the state and not on the object.
    for (DayJudge* j : {&judge, &other}) {
        j->AdvanceClock(1.25f);
        j->JudgeTap(Item(3), 3, 1);
        j->JudgeTap(Item(3), 4, 2);
    }
    EXPECT_EQ(judge.TakeSnapshot(), other.TakeSnapshot());
    EXPECT_EQ(judge.TakeSnapshot().Hash(), other.TakeSnapshot().Hash());

    const DayJudge::Snapshot before = judge.TakeSnapshot();
    struct Change {
        const char* name;
        // A plain function pointer, so the changes cannot capture anything and act only on the
        // judge they are given.
        void (*apply)(DayJudge&);
    };
    const Change changes[] = {
        {"the clock", [](DayJudge& j) { j.AdvanceClock(0.01f); }},
        {"a right tap", [](DayJudge& j) { j.JudgeTap(Item(3), 3, 2.5f); }},
        {"a fail", [](DayJudge& j) { j.JudgeTap(Item(3), 4, 2.5f); }},
        {"a customer leaving", [](DayJudge& j) { j.CustomerLeaves(false); }},
        {"a new customer", [](DayJudge& j) { j.NewCustomer(); }},
        {"a popup", [](DayJudge& j) { j.SetPopupShown(true); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Each change works on its own copy, so it is compared with the same starting state and
        // the changes do not add up.
        DayJudge copy = judge;
        c.apply(copy);
        EXPECT_NE(copy.TakeSnapshot(), before);
        EXPECT_NE(copy.TakeSnapshot().Hash(), before.Hash());
    }
}

}  // namespace
}  // namespace sc
