// A day on the play screen as the game builds it, driven by scripted taps the way the buttons
// report them: what the day reports for usual and bonus days and boss fights, the combo's
// rewards, what each kind of item does to the ingredients, the timer and its bonus time, pause,
// tutorials, holding a button, and the bot playing through pointer events.
#include <cmath>

#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_screen_fixture.h"
#include "playfield/ingredient.h"
#include "playfield/plate.h"
#include "screens/day/day_bot.h"
#include "screens/dev_panel/dev_panel.h"
#include "screens/popups/pause_panel_controller.h"
#include "screens/popups/pause_popup.h"
#include "screens/popups/settings_popup.h"
#include "screens/popups/tutorial_paper_controller.h"
#include "screens/popups/tutorial_popup.h"

namespace sc {
namespace {

using Type = GameSettings::Type;
using Bonus = GameSettings::BonusType;

using GameScreen = GameScreenFixture;

// What the script did, to hold the day's report against.
struct Tally {
    int right = 0, wrong = 0, customers = 0, happy = 0, normal = 0, sad = 0;
};

// Serves every customer until the day reports; `wrongFor(n)` wrong taps for the n-th customer.
template <class F>
Tally PlayDay(GameScreen& t, F wrongFor, double gap) {
    Tally tally;
    while (!t.reported && GameScreen::WaitForInput(20)) {
        const int wrong = std::min(wrongFor(tally.customers), 3);
        const int taps = GameScreen::Serve(wrong, gap);
        tally.wrong += std::min(wrong, taps);
        tally.right += std::max(taps - wrong, 0);
        ++tally.customers;
        (wrong >= 3 ? tally.sad : wrong > 0 ? tally.normal : tally.happy) += 1;
        while (!t.reported && GameScreen::Day() && !GameScreen::Day()->IsInputAllowed() &&
               !GameScreen::Day()->IsFinished())
            GameScreen::Frames(1);
    }
    t.WaitForReport(5);
    return tally;
}

void ExpectReportMatches(const GameScreen& t, const Tally& tally, Type type, Bonus bonus) {
    const ResultData& r = t.report.result;
    EXPECT_EQ(r.sessionType, type);
    EXPECT_EQ(r.bonusType, bonus);
    EXPECT_EQ(r.successfulCount, tally.right);
    EXPECT_EQ(r.failedCount, tally.wrong);
    EXPECT_EQ(r.successfulIngredients.GetTotalCount(), tally.right);
    EXPECT_EQ(r.happyCount, tally.happy);
    EXPECT_EQ(r.normalCount, tally.normal);
    EXPECT_EQ(r.sadCount, tally.sad);
    EXPECT_EQ(r.isBossDefeated, tally.sad == 0);
}

TEST_F(GameScreen, AUsualDayReportsEveryTapAndCustomerAndPaysTheAccount) {
    NextDay(Type::Usual);
    Account& a = TheAccount();
    const int coins = a.SoftCurrency(), dayNumber = a.DayNumber();
    ASSERT_NE(OpenDay(), nullptr);
    EXPECT_FLOAT_EQ(Day()->CurrentGameSettings().GameDuration, 10);  // level 0
    // Happy, normal (two fails), sad (the third fail ends the recipe), then happy again.
    const Tally tally = PlayDay(
        *this, [](int n) { return n == 1   ? 2
                                  : n == 2 ? 3
                                           : 0; }, 0.25);
    ASSERT_TRUE(reported);
    ASSERT_GE(tally.customers, 4);
    ExpectReportMatches(*this, tally, Type::Usual, Bonus::None);
    const RewardData& reward = report.reward;
    EXPECT_EQ(reward.experience, static_cast<int>(std::ceil(1.5 * tally.right)));
    EXPECT_EQ(reward.softCurrency, report.result.softCurrency + 3 * tally.right);
    EXPECT_EQ(reward.hardCurrency, report.result.hardCurrency);
    EXPECT_EQ(a.SoftCurrency(), coins + reward.softCurrency);
    EXPECT_EQ(a.DayNumber(), dayNumber + 1);
    EXPECT_EQ(a.SessionsWithoutBonusLevel, 1);
}

TEST_F(GameScreen, EveryBonusDayKeepsItsRulesAndPaysByThem) {
    struct Case {
        Bonus bonus;
        float duration;
        double expFactor;
    };
    for (const Case c : {Case{Bonus::HugeBurger, 12.5f, 0.5}, Case{Bonus::IngredientDay, 10, 1.5},
                         Case{Bonus::ShuffledButtons, 10, 1.5}, Case{Bonus::TwoButtons, 10, 1.5},
                         Case{Bonus::OneButton, 5, 1.5}}) {
        SCOPED_TRACE(GameSettings::BonusTypeName(c.bonus));
        reported = false;
        NextDay(Type::Bonus, c.bonus);
        ASSERT_NE(OpenDay(), nullptr);
        EXPECT_EQ(Day()->CurrentGameSettings().SessionBonusType, c.bonus);
        EXPECT_FLOAT_EQ(Day()->CurrentGameSettings().GameDuration, c.duration);
        int shownRight = 0, looked = 0;
        Tally tally;
        while (!reported && WaitForInput(20)) {
            if (c.bonus == Bonus::IngredientDay) {
                EXPECT_EQ(Day()->Recipe()[1], Day()->IngredientDayIngredientId());
            }
            ++tally.customers;
            ++tally.happy;
            while (Day()->IsInputAllowed() && !Day()->ExtendedRecipe().empty()) {
                // One or two big buttons always offer the right answer.
                const int expected = Day()->ExtendedRecipe().front().id;
                const auto& buttons = Day()->ingredientPanel->ingredientButtons;
                const int shown = c.bonus == Bonus::OneButton ? 1 : c.bonus == Bonus::TwoButtons ? 2 : 0;
                for (int i = 0; i < shown; ++i) {
                    const int id = buttons[static_cast<size_t>(i)]->Id();
                    shownRight += id == expected || (expected < 0 && id != -expected) ? 1 : 0;
                }
                looked += shown > 0 ? 1 : 0;
                TapItem(true, 0.2);
                ++tally.right;
            }
            while (!reported && !Day()->IsInputAllowed() && !Day()->IsFinished()) Frames(1);
        }
        WaitForReport(5);
        ASSERT_TRUE(reported);
        ExpectReportMatches(*this, tally, Type::Bonus, c.bonus);
        EXPECT_EQ(report.reward.experience, static_cast<int>(std::ceil(c.expFactor * tally.right)));
        EXPECT_EQ(shownRight, looked);
        // The next usual day counts from zero again.
        EXPECT_EQ(TheAccount().SessionsWithoutBonusLevel, 0);
    }
}

TEST_F(GameScreen, ABossFightIsWonWithoutASadCustomerAndLostWithOne) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "lost");
        reported = false;
        NextDay(Type::Boss);
        ASSERT_NE(OpenDay(), nullptr);
        EXPECT_EQ(Day()->CurrentGameSettings().SessionBonusType, Bonus::MovingButtons);
        const Tally tally = PlayDay(
            *this, [win](int) { return win ? 0 : 3; }, 0.2);
        ASSERT_TRUE(reported);
        EXPECT_EQ(tally.customers, 1);  // the boss alone
        ExpectReportMatches(*this, tally, Type::Boss, Bonus::MovingButtons);
        // Level 0: 1000 coins, one gem, no experience, won or lost.
        EXPECT_EQ(report.reward.softCurrency, 1000 + report.result.softCurrency);
        EXPECT_EQ(report.reward.hardCurrency, 1 + report.result.hardCurrency);
        EXPECT_EQ(report.reward.experience, 0);
        EXPECT_EQ(TheAccount().Level(), win ? 1 : 0);
    }
}

TEST_F(GameScreen, ABossFightLostByTheClockEndsAtOnce) {
    NextDay(Type::Boss);
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    Wait(10.2);  // no taps: no time back
    EXPECT_TRUE(Day()->IsTimeOver());
    ASSERT_TRUE(WaitForReport(1));
    EXPECT_EQ(report.result.sadCount, 1);
    EXPECT_FALSE(report.result.isBossDefeated);
}

TEST(ComboRewards, CoinsAtEveryHalfStepAndGemsAtEveryStep) {
    struct Case {
        int combo;
        Bonus bonus;
        int coins, gems;
    };
    const Case cases[] = {
        {9, Bonus::None, 0, 0},         {10, Bonus::None, 100, 0},       {11, Bonus::None, 0, 0},
        {20, Bonus::None, 0, 1},        {30, Bonus::None, 200, 0},       {40, Bonus::None, 0, 2},
        {50, Bonus::None, 300, 0},      {20, Bonus::HugeBurger, 0, 0},   {25, Bonus::HugeBurger, 100, 0},
        {50, Bonus::HugeBurger, 0, 1},  {75, Bonus::HugeBurger, 200, 0}, {100, Bonus::HugeBurger, 0, 2},
        {10, Bonus::OneButton, 100, 0}, {0, Bonus::None, 0, 0},
    };
    for (const Case& c : cases) {
        const auto r = GameScreenController::GetRewardForComboPoints(c.combo, c.bonus);
        const int coins = r && r->Id == Currency::SOFT_CURRENCY ? r->Value : 0;
        const int gems = r && r->Id == Currency::HARD_CURRENCY ? r->Value : 0;
        EXPECT_EQ(coins, c.coins) << c.combo << " " << GameSettings::BonusTypeName(c.bonus);
        EXPECT_EQ(gems, c.gems) << c.combo << " " << GameSettings::BonusTypeName(c.bonus);
        EXPECT_EQ(r.has_value(), c.coins + c.gems > 0);
    }
}

TEST_F(GameScreen, AQuickRunPaysItsCoinsAndGemAsTheComboPassesTenAndTwenty) {
    NextDay(Type::Usual);
    ASSERT_NE(OpenDay(), nullptr);
    int tens = 0, twenties = 0;
    while (twenties == 0 && WaitForInput()) {
        // Quick taps; the run goes on into the next customer when it starts within 2 s.
        while (Day()->IsInputAllowed() && !Day()->ExtendedRecipe().empty() && twenties == 0) {
            TapItem(true, 0.1);
            tens += Day()->ComboRate() == 10 ? 1 : 0;
            twenties += Day()->ComboRate() == 20 ? 1 : 0;
            // Paid the moment the run passes each mark, and nothing in between.
            EXPECT_EQ(Day()->SoftCurrency(), 100 * tens);
            EXPECT_EQ(Day()->HardCurrency(), twenties);
        }
    }
    EXPECT_GE(tens, 1);
    EXPECT_EQ(twenties, 1);
    EXPECT_EQ(Day()->MaxComboPoints(), 20);
}

TEST_F(GameScreen, EachKindOfItemPlacesOrThrowsAwayItsIngredient) {
    using Reqs = CloudRequirementList;
    auto remove = [](int x) {
        auto r = std::make_shared<RemoveCloudRequirement>();
        r->ingredientToRemoveId = x;
        return Reqs{r};
    };
    auto multiply = [](int x) {
        auto r = std::make_shared<MultiplyCloudRequirement>();
        r->ingredientToMultiplyId = x;
        r->multCoefficient = 2;
        return Reqs{r};
    };
    auto replace = [](int x, int y) {
        auto r = std::make_shared<ReplaceCloudRequirement>();
        r->ingredientToRemoveId = x;
        r->ingredientToAddId = y;
        return Reqs{r};
    };
    auto add = [](int y) {
        auto r = std::make_shared<AddCloudRequirement>();
        r->ingredientToAddId = y;
        r->addCount = 1;
        return Reqs{r};
    };
    // The burger diner's first four: 0 the bottom bun, 1 the top, 2 and 3 two fillings.
    const int b = 0, t = 1, x = 2, y = 3;
    struct Case {
        const char* name;
        Reqs reqs;
        std::vector<int> presses;  // after the bottom bun
        std::vector<int> plate;    // the dish's layers then, bottom first
        int fails;
        int queueHead;  // the next id to tap then
    };
    const Case cases[] = {
        {"removed ingredient thrown away by another button", remove(x), {y}, {b}, 0, y},
        {"removed ingredient pressed: placed anyway, a fail", remove(x), {x}, {b, x}, 1, y},
        {"multiplied: the copy and the original", multiply(x), {x, x}, {b, x, x}, 0, y},
        {"replaced: the new one goes on", replace(x, y), {y}, {b, y}, 0, y},
        {"replaced, the old one pressed: placed, a fail", replace(x, y), {x}, {b, x}, 1, y},
        {"replaced, another pressed: thrown away", replace(x, y), {t}, {b}, 1, y},
        {"added after each item", add(t), {t, x, t}, {b, t, x, t}, 0, y},
        {"added, its item failed: the added one goes too", add(t), {t, y}, {b, t}, 1, y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextDay(Type::Usual);
        ASSERT_NE(OpenDay({{{b, x, y, t}, c.reqs}}), nullptr);
        ASSERT_TRUE(WaitForInput());
        Press(b, 0.05);
        for (int id : c.presses) Press(id, 0.05);
        Wait(0.5);
        std::vector<int> layers;
        for (Ingredient* i : Day()->plate->ingredients) layers.push_back(i->id);
        EXPECT_EQ(layers, c.plate);
        EXPECT_EQ(Day()->FailCount(), c.fails);
        ASSERT_FALSE(Day()->ExtendedRecipe().empty());
        EXPECT_EQ(Day()->ExtendedRecipe().front().id, c.queueHead);
        SceneManager::LoadScene("HomeScreen");
        Frames(2);
    }
}

TEST_F(GameScreen, RightTapsInABossFightGiveTimeBackButNotBelowZero) {
    NextDay(Type::Boss);
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    EXPECT_FLOAT_EQ(Day()->CurrentGameSettings().OnActionBonusTime, 2);
    Day()->SetTime(9);
    TapItem(true, 0);
    EXPECT_NEAR(Day()->Time(), 7, 1e-4);
    Day()->SetTime(1);
    TapItem(true, 0);
    EXPECT_NEAR(Day()->Time(), 0, 1e-4);
    // A wrong one gives nothing back.
    Day()->SetTime(5);
    TapItem(false, 0);
    EXPECT_NEAR(Day()->Time(), 5, 1e-4);
}

// The pause button through the pointer, as a player taps it, and through Escape on the keyboard
// (B on a controller), which presses the pause button and then the pause popup's resume button.
TEST_F(GameScreen, PauseStopsTheTimerUntilResumed) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "tap");
        NextDay(Type::Usual);
        ASSERT_NE(OpenDay(), nullptr);
        ASSERT_TRUE(WaitForInput());
        Wait(0.5);
        EXPECT_NEAR(Day()->Time(), 0.5, 0.05);
        ASSERT_NE(Day()->pauseButton, nullptr);
        if (byKey)
            PressKey(Key::Escape);
        else
            Tap(Day()->pauseButton);
        EXPECT_TRUE(Day()->IsPopupShown());
        const float paused = Day()->Time();
        Wait(3);
        EXPECT_FLOAT_EQ(Day()->Time(), paused);
        if (byKey)
            PressKey(Key::Escape);
        else
            Tap(PopupManager::Instance()->pausePopup->pausePanelController->resumeButton);
        Wait(2);  // the popup flies out first
        EXPECT_FALSE(Day()->IsPopupShown());
        EXPECT_GT(Day()->Time(), paused + 0.5f);
    }
}

TEST_F(GameScreen, WhenTimeIsUpTheCustomerMayFinishButTenIdleSecondsFailIt) {
    NextDay(Type::Usual);
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    TapItem(true, 0);
    Day()->SetTime(9.9f);
    Wait(0.2);
    EXPECT_TRUE(Day()->IsTimeOver());
    EXPECT_TRUE(Day()->IsInputAllowed());  // the customer still waits for its dish
    Wait(9.5);
    EXPECT_FALSE(reported);
    EXPECT_TRUE(Day()->IsInputAllowed());
    Wait(1.2);
    EXPECT_FALSE(Day()->IsInputAllowed());
    ASSERT_TRUE(WaitForReport(2));
    EXPECT_EQ(report.result.sadCount, 1);
    EXPECT_EQ(report.result.happyCount, 0);
}

TEST_F(GameScreen, TutorialsOpenOneAtATimeInTheirOrder) {
    NextDay(Type::Usual);
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, false);
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    // The first customer opens the first page and the timer waits for it.
    EXPECT_TRUE(GlobalSettings::IS_TUTORIAL_SHOWN[0]);
    EXPECT_FALSE(GlobalSettings::IS_TUTORIAL_SHOWN[1]);
    EXPECT_TRUE(Day()->IsPopupShown());
    EXPECT_TRUE(fs::exists(dir / "settings.qorel"));
    Wait(2);
    EXPECT_FLOAT_EQ(Day()->Time(), 0);
    Tap(PopupManager::Instance()->tutorialPopup->tutorialPaperController->closeButton);
    Wait(2);
    EXPECT_FALSE(Day()->IsPopupShown());
    EXPECT_GT(Day()->Time(), 0.5f);
    // Topic 1 waits for a huge-burger day.
    EXPECT_EQ(Day()->TutorialTopicToShow(), -1);

    // With the first three met, a Replace cloud does not open topic 3; a Remove cloud does.
    GlobalSettings::IS_TUTORIAL_SHOWN = {true, true, true, false, false, false, false, false};
    auto replace = std::make_shared<ReplaceCloudRequirement>();
    replace->ingredientToRemoveId = 2;
    replace->ingredientToAddId = 3;
    auto removeReq = std::make_shared<RemoveCloudRequirement>();
    removeReq->ingredientToRemoveId = 2;
    for (const auto& [reqs, topic] :
         {std::pair<CloudRequirementList, int>{{replace}, -1}, {{removeReq}, 3}}) {
        ASSERT_NE(OpenDay({{{0, 2, 3, 1}, reqs}}), nullptr);
        Frames(1);
        EXPECT_EQ(Day()->TutorialTopicToShow(), topic);
    }
}

// A player who pauses the first day before its first customer arrives, and leaves: the day's
// first tutorial page, asked for behind the pause, stays with the day instead of flying in over
// the home screen and holding the popup queue there.
TEST_F(GameScreen, LeavingThroughThePauseTakesAWaitingTutorialAlong) {
    GameScreenController::DayReported = nullptr;
    NextDay(Type::Usual);
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, false);
    SceneManager::LoadScene("GameScreen");
    Frames(2);
    Tap(Day()->pauseButton);
    PopupManager* popups = PopupManager::Instance();
    for (int i = 0; i < 600 && popups->QueueLength() < 2; ++i) Frames(1);
    ASSERT_EQ(popups->QueueLength(), 2);  // the pause on screen, the tutorial behind it
    Wait(1);
    Tap(popups->pausePopup->pausePanelController->exitButton);
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    Wait(3);
    EXPECT_FALSE(popups->tutorialPopup->gameObject()->activeSelf());
    EXPECT_FALSE(popups->pausePopup->gameObject()->activeSelf());
    EXPECT_EQ(popups->QueueLength(), 0);
    // The home screen's own popups come at once.
    popups->ShowSettingsPopup(0);
    Wait(1);
    EXPECT_TRUE(popups->settingsPopup->gameObject()->activeSelf());
}

TEST_F(GameScreen, HoldingAButtonOverARunCostsNothingOnceAtEitherEnd) {
    NextDay(Type::Usual);
    const int b = 0, t = 1, y = 3;
    auto hold = [](int id, bool start) {
        IngredientButton::IngredientButtonPressed.Invoke(id, ButtonFor(id), true, start);
    };
    // One repeat too many at the end of a run is ignored once per hold.
    ASSERT_NE(OpenDay({{{b, y, y, t}, {}}}), nullptr);
    ASSERT_TRUE(WaitForInput());
    Press(b, 0.05);
    hold(y, true);
    hold(y, false);
    EXPECT_EQ(Day()->JudgedTapCount(), 3);
    hold(y, false);  // the run is over: saved
    EXPECT_EQ(Day()->JudgedTapCount(), 3);
    EXPECT_EQ(Day()->FailCount(), 0);
    hold(y, false);  // a second one is a fail
    EXPECT_EQ(Day()->FailCount(), 1);

    // Let go one item before the end of a run: the last one is pressed for the player.
    ASSERT_NE(OpenDay({{{b, y, y, t}, {}}}), nullptr);
    ASSERT_TRUE(WaitForInput());
    Press(b, 0.05);
    hold(y, true);
    IngredientButton::IngredientButtonReleased.Invoke(y, ButtonFor(y), false, false);
    EXPECT_EQ(Day()->JudgedTapCount(), 2);
    Wait(0.2);
    EXPECT_EQ(Day()->JudgedTapCount(), 3);
    EXPECT_EQ(Day()->FailCount(), 0);
    EXPECT_EQ(Day()->ExtendedRecipe().front().id, t);
}

TEST_F(GameScreen, TheDeveloperPanelShowsTheOpenDaysLastRecipePattern) {
    NextDay(Type::Usual);
    ASSERT_NE(OpenDay(), nullptr);
    Frames(2);
    EXPECT_FALSE(Day()->DEBUG_LastRecipeDebugInfo.empty());
    EXPECT_EQ(DevPanel::InfoText(), Day()->DEBUG_LastRecipeDebugInfo);
    SceneManager::LoadScene("HomeScreen");
    Frames(2);
    EXPECT_EQ(DevPanel::InfoText(), "");
}

TEST_F(GameScreen, PopupsDrawOverTheDaysWorldAndButtons) {
    NextDay(Type::Usual);
    ASSERT_NE(OpenDay(), nullptr);
    Frames(1);
    Canvas* game = Day()->ingredientPanel->GetComponentInParent<Canvas>();
    ASSERT_NE(game, nullptr);
    // Layers draw in the order they were added: the popups' comes after the buttons'.
    const int popups = PopupManager::Instance()->canvas()->sortingLayer;
    EXPECT_GT(popups, game->sortingLayer);
    EXPECT_GT(game->sortingLayer, SortingLayer::NameToValue("Default"));
    EXPECT_EQ(SortingLayer::ValueToName(popups), "Overlay");
}

TEST_F(GameScreen, WithAutomaticPlayEveryTapIsRight) {
    NextDay(Type::Usual);
    GlobalSettings::IS_AUTO_PLAY_ENABLED = true;
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForInput());
    for (int i = 0; i < 3 && Day()->IsInputAllowed(); ++i) TapItem(false, 0.1);
    EXPECT_EQ(Day()->FailCount(), 0);
    EXPECT_GE(Day()->SuccessfulIngredients().GetTotalCount(), 1);
}

TEST_F(GameScreen, TheBotPlaysADayThroughThePointerAsAFingerWould) {
    NextDay(Type::Usual);
    GameScreenAutoplay bot;
    bot.accuracy = 1;
    bot.reaction = 0.3f;
    SetGameScreenAutoplay(bot);
    ASSERT_NE(OpenDay(), nullptr);
    ASSERT_TRUE(WaitForReport(90));
    DayBot* player = GameScreenController::Instance()->GetComponent<DayBot>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(report.result.failedCount, 0);
    EXPECT_EQ(report.result.sadCount, 0);
    EXPECT_GT(report.result.successfulCount, 10);
    // Each judged tap was one of its pointer presses (or one repeat of a hold).
    EXPECT_GE(report.result.successfulCount, player->taps);
    EXPECT_EQ(player->wrongTaps, 0);
}

}  // namespace
}  // namespace sc
