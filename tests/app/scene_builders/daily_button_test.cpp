// The home screen's Daily button: it shows today's date and the streak, starts today's daily
// with the date's own rule set, place and recipes, and the day's end gives the first try's
// gems, counts the streak and leaves the account's own progress where it was; a second try
// the same date is practice.
#include <gtest/gtest.h>

#include "app/scene_builders/screens_fixture.h"
#include "progression/daily_record.h"
#include "screens/day/daily_session.h"
#include "screens/day/game_screen_controller.h"
#include "session/daily_challenge.h"
#include "session/recipe_generator.h"

namespace sc {
namespace {

using DailyButton = ScreensFixture;

// The first recipe of a date, as `stackchef daily --print` works it out.
std::string FirstRecipePattern(const DailyRules& rules) {
    RandomGenerator::State stream = rules.RandomState();
    GameSettings settings;
    rules.InitializeSettings(settings, stream);
    RandomStreamScope scope(stream);
    RecipeGenerator g;
    g.SetLocationId(rules.locationId);
    g.SetUnlockedIngredients(rules.UnlockedIngredients());
    g.NextRecipe(settings);
    return g.DEBUG_LastRecipeDebugInfo;
}

TEST_F(DailyButton, StartsTodaysDailyAndItsEndCountsOnlyForTheDailyRecord) {
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);  // no tutorial page stops the day
    StartToHome();
    HomeScreenController* home = HomeScreenController::Instance();
    ASSERT_NE(home->dailyButton, nullptr);
    const DailyDate today = DailySession::Today();
    const DailyRules rules = DailyRules::For(today);
    ASSERT_NE(home->dailyLabel, nullptr);
    EXPECT_EQ(home->dailyLabel->text(), today.ToString() + "   Streak 0");

    Account& a = TheAccount();
    const int level = a.Level(), day = a.DayNumber(), location = a.LocationId();
    const long long coins = a.SoftCurrency(), gems = a.HardCurrency(), exp = a.ExperiencePoints();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "the try for the record" : "practice");
        Tap(HomeScreenController::Instance()->dailyButton);
        ASSERT_TRUE(WaitForScene("GameScreen"));
        Wait(1);
        GameScreenController* c = GameScreenController::Instance();
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(c->DailyChallengeDate(), today);
        EXPECT_EQ(c->CurrentGameSettings().SessionType, rules.sessionType);
        EXPECT_EQ(c->CurrentGameSettings().SessionBonusType, rules.bonusType);
        EXPECT_EQ(c->DEBUG_LastRecipeDebugInfo, FirstRecipePattern(rules));
        c->FinishGame();
        EXPECT_EQ(PressThrough(), std::vector<std::string>{"result"});
        ASSERT_TRUE(WaitForScene("HomeScreen"));
        Wait(1);
        EXPECT_EQ(a.HardCurrency(), gems + DailyRecord::REWARD_GEMS);
        EXPECT_EQ(HomeScreenController::Instance()->dailyLabel->text(), today.ToString() + "   Streak 1");
    }
    EXPECT_EQ(a.Level(), level);
    EXPECT_EQ(a.DayNumber(), day);
    EXPECT_EQ(a.LocationId(), location);
    EXPECT_EQ(a.SoftCurrency(), coins);
    EXPECT_EQ(a.ExperiencePoints(), exp);
    const DailyEntry* entry = DailyRecord::Load(dir).Find(today);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->tries, 2);

    // The next ordinary day is the account's own again.
    Tap(HomeScreenController::Instance()->playButton);
    ASSERT_TRUE(WaitForScene("GameScreen"));
    Wait(0.5);
    EXPECT_FALSE(GameScreenController::Instance()->DailyChallengeDate().has_value());
}

}  // namespace
}  // namespace sc
