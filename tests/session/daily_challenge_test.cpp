// The daily challenge's rule: dates read strictly, the calendar right across leap years, and a
// date's day the same however often it is worked out, whatever the account or the global
// random source, and different from the next date's.
#include "session/daily_challenge.h"

#include <gtest/gtest.h>

#include <set>

#include "persistence/global_settings.h"
#include "platform/core/random.h"

namespace sc {
namespace {

// Being a real date is not enough: 1999-12-31 is refused too, and a sign or a missing zero spoils
// the form. The century rule shows in 2000-02-29, which is valid, and 1900-02-29, which is not.
TEST(DailyDate, ReadsRealDatesOnlyInTheirOneForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2027-01-03", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"2027-12-31", true},
        {"2026-02-30", false}, {"2023-02-29", false}, {"1900-02-29", false}, {"2027-13-01", false},
        {"2027-00-10", false}, {"2027-04-31", false}, {"2027-1-03", false},  {"27-01-03", false},
        {"2027/01/03", false}, {"garbage", false},    {"", false},           {"2027-01-03x", false},
        {"+027-01-03", false}, {"1999-12-31", false},
    };
    for (const Case& c : cases) {
        const auto d = DailyDate::Parse(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.text;
        if (d) {
            // A date that was read must print as the very text it came from.
            EXPECT_EQ(d->ToString(), c.text);
        }
    }
}

TEST(DailyDate, CountsDaysAndWeekdaysAcrossTheCalendar) {
    // Days count from 1970-01-01: thirty years of 365 days are 10950, and seven leap days make
    // 10957.
    EXPECT_EQ(DailyDate::Parse("2000-01-01")->DayNumber(), 10957);
    EXPECT_EQ(DailyDate::Parse("2027-01-03")->Weekday(), 0);  // a Sunday
    EXPECT_EQ(DailyDate::Parse("2024-02-29")->Weekday(), 4);  // a Thursday
    // 1498 days from 2000-01-01, a little over four years, so the walk crosses 29 February 2000
    // and the ends of leap and ordinary years. For each day, the number and the text must both
    // lead back to the same date, and the weekday must move on by one, with 6 followed by 0.
    for (std::int64_t n = 10957; n < 10957 + 3 * 366 + 400; ++n) {
        const DailyDate d = DailyDate::FromDayNumber(n);
        ASSERT_EQ(d.DayNumber(), n);
        ASSERT_EQ(DailyDate::Parse(d.ToString()), d);
        ASSERT_EQ(DailyDate::FromDayNumber(n + 1).Weekday(), (d.Weekday() + 1) % 7);
    }
    // 1,798,934,400 is exactly 20821 days of 86,400 seconds, so it is the first second of a UTC
    // day and the second before it still belongs to the previous date.
    EXPECT_EQ(DailyDate::FromUnixSeconds(1'798'934'399).ToString(), "2027-01-02");
    EXPECT_EQ(DailyDate::FromUnixSeconds(1'798'934'400).ToString(), "2027-01-03");
}

TEST(DailyRules, KindFollowsTheWeekdayAndEverythingStaysInRange) {
    std::set<GameSettings::BonusType> bonuses;
    std::set<std::uint64_t> seeds;
    for (std::int64_t n = 20454; n < 20454 + 70; ++n) {  // ten weeks from 2026-01-01
        const DailyDate date = DailyDate::FromDayNumber(n);
        const DailyRules r = DailyRules::For(date);
        SCOPED_TRACE(date.ToString());
        const int weekday = date.Weekday();
        // Sunday is the boss day, Wednesday and Saturday are bonus days, and the other four are
        // usual. Ten weeks therefore give twenty bonus days in which the five kinds have to turn
        // up.
        if (weekday == 0) {
            EXPECT_EQ(r.sessionType, GameSettings::Type::Boss);
        } else if (weekday == 3 || weekday == 6) {
            EXPECT_EQ(r.sessionType, GameSettings::Type::Bonus);
            bonuses.insert(r.bonusType);
        } else {
            EXPECT_EQ(r.sessionType, GameSettings::Type::Usual);
            EXPECT_EQ(r.bonusType, GameSettings::BonusType::None);
        }
        EXPECT_GE(r.level, 1);
        EXPECT_LE(r.level, 9);
        EXPECT_GE(r.globalLevel, 0);
        EXPECT_LE(r.globalLevel, 7);
        // The location goes round with the day number: 20454 gives 4 and the next day gives 0.
        EXPECT_EQ(r.locationId, static_cast<int>(n % 5));
        EXPECT_GE(r.UnlockedIngredients().size(), 2u);
        seeds.insert(r.seed);
    }
    EXPECT_EQ(bonuses.size(), 5u) << "every bonus kind comes round within ten weeks";
    EXPECT_EQ(seeds.size(), 70u);
}

TEST(DailyRules, TheRuleSetComesFromTheDateAloneAndLeavesTheGlobalRandomAlone) {
    const DailyRules rules = DailyRules::For(*DailyDate::Parse("2027-01-03"));  // a boss day
    // Works out the day's settings under a given global seed and tutorial state and returns them
    // as one text, so that runs can be compared whole. The tutorial flags are global, so they are
    // copied first and put back before returning.
    auto settingsJsonish = [&](std::uint64_t globalSeed, bool tutorialsSeen) {
        Random::Seed(globalSeed);
        auto& shown = GlobalSettings::IS_TUTORIAL_SHOWN;
        const auto saved = shown;
        std::fill(shown.begin(), shown.end(), tutorialsSeen);
        GameSettings s;
        // Taken after the settings object exists, so the comparison covers just the rules' own
        // work.
        const auto before = Random::Generator().GetState();
        // The rules draw from this local stream; its first word goes into the text, so a stream
        // left in another state would show as well.
        RandomGenerator::State stream = rules.RandomState();
        rules.InitializeSettings(s, stream);
        EXPECT_EQ(Random::Generator().GetState(), before);
        EXPECT_EQ(shown, std::vector<bool>(shown.size(), tutorialsSeen));
        shown = saved;
        return s.FeatureScheme().ToString() + "|" + std::to_string(s.GameDuration) + "|" +
               std::to_string(s.MaxFailCount) + "|" + std::to_string(s.RecipeSizeQueue().Items().size()) +
               "|" + std::to_string(stream[0]);
    };
    const std::string a = settingsJsonish(1, false);
    EXPECT_EQ(settingsJsonish(99, true), a);
    EXPECT_EQ(settingsJsonish(12345, false), a);
}

}  // namespace
}  // namespace sc
