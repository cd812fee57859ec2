#pragma once
// The play screen as the game builds it, headless, in a fresh data folder: a day from the
// account's next rule set, with taps judged the way the buttons report them.
#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/screens_fixture.h"
#include "characters/rabbits_controller.h"
#include "playfield/ingredient_button.h"
#include "playfield/ingredient_panel.h"
#include "playfield/recipe_scroll.h"
#include "screens/day/game_screen_controller.h"
#include "session/cloud_requirement.h"

namespace sc {

class GameScreenFixture : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The pages would pause the timer; the tutorial test clears them itself.
        GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    }
    void TearDown() override {
        GameScreenController::DayReported = nullptr;
        SetGameScreenAutoplay(std::nullopt);
        GlobalSettings::IS_AUTO_PLAY_ENABLED = false;
        ScreensFixture::TearDown();
    }

    // The next day becomes this kind of day.
    void NextDay(GameSettings::Type type, GameSettings::BonusType bonus = GameSettings::BonusType::None) {
        EnsureGameStarted();
        Account& a = TheAccount();
        if (type == GameSettings::Type::Boss) {
            a.SetExperiencePoints(100000);
            return;
        }
        a.SetExperiencePoints(0);  // no boss fight due
        if (type == GameSettings::Type::Bonus) {
            a.SessionsWithoutBonusLevel = 5;
            const auto& list = GameSettings::BONUS_LEVEL_TYPE_LIST;
            a.BonusLevelIndex = static_cast<int>(std::find(list.begin(), list.end(), bonus) - list.begin());
        } else {
            a.SessionsWithoutBonusLevel = 0;
        }
    }
    // Builds the play screen; `first` replaces the first customer's recipe.
    GameScreenController* OpenDay(
        std::optional<std::pair<std::vector<int>, CloudRequirementList>> first = {}) {
        GameScreenController::DayReported = [this](const GameScreenController::DayReport& r) {
            report = r;
            reported = true;
        };
        SceneManager::LoadScene("GameScreen");
        GameScreenController* c = GameScreenController::Instance();
        if (c && first) c->SetNextRecipe(first->first, first->second);
        return c;
    }
    static GameScreenController* Day() { return GameScreenController::Instance(); }
    // Frames until the customer takes taps (false when it never does, or the day is over).
    static bool WaitForInput(double limit = 12) {
        for (int i = 0; i < limit * 60; ++i) {
            if (Day() && Day()->IsInputAllowed()) return true;
            if (Day() && Day()->IsFinished()) return false;
            Frames(1);
        }
        return false;
    }
    bool WaitForReport(double limit = 60) {
        for (int i = 0; i < limit * 60 && !reported; ++i) Frames(1);
        return reported;
    }
    // The id a right (or a wrong) press sends for the next item.
    static int PressFor(bool right) {
        const int expected = Day()->ExtendedRecipe().front().id;
        if (expected < 0) return right ? IngredientPanel::REMOVE_INGREDIENT_ID : -expected;
        if (right) return expected;
        return expected == Bottom() ? Top() : Bottom();
    }
    static int Bottom() { return Day()->Recipe().front(); }
    static int Top() { return Day()->Recipe().back(); }
    // A button of the panel standing for `id` (the one the press comes from), if any.
    static IngredientButton* ButtonFor(int id) {
        for (IngredientButton* b : Day()->ingredientPanel->ingredientButtons)
            if (b->Id() == id) return b;
        return nullptr;
    }
    // One tap as a button reports it, then `gap` seconds.
    static void Press(int id, double gap = 0.1) {
        IngredientButton::IngredientButtonPressed.Invoke(id, ButtonFor(id), false, false);
        IngredientButton::IngredientButtonReleased.Invoke(id, ButtonFor(id), false, false);
        Wait(gap);
    }
    static void TapItem(bool right, double gap = 0.1) { Press(PressFor(right), gap); }
    // Taps the current customer through; `wrong` of them wrong (the first ones).
    static int Serve(int wrong = 0, double gap = 0.1) {
        int taps = 0;
        while (Day()->IsInputAllowed() && !Day()->ExtendedRecipe().empty()) {
            TapItem(taps >= wrong, gap);
            ++taps;
        }
        return taps;
    }

    bool reported = false;
    GameScreenController::DayReport report;
};

}  // namespace sc
