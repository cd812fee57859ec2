// What the player sees of a day on the play screen: the next item to tap stays clear of the
// customer in front of the scroll, at every place and in a boss fight; the HUD goes once the day
// is over, so the results and the account's header have the top of the screen.
#include "app/scene_builders/game_screen_fixture.h"
#include "characters/rabbit.h"
#include "platform/skeleton/world_skeleton.h"
#include "playfield/ingredient.h"
#include "screens/day/bonus_day_signs.h"
#include "screens/day/game_screen_progress_bar_controller.h"
#include "widgets/animated_button.h"

namespace sc {
namespace {

using Type = GameSettings::Type;

struct ViewCase {
    int location;
    Type type;
    bool tutorialMode = false;  // the first days' shorter safe distance
};

class NextItemInView : public GameScreenFixture, public ::testing::WithParamInterface<ViewCase> {};

// The customer drawn lowest on the scroll's bottom item's rectangle: the highest point of any
// customer standing under the scroll (ears, hat, raised plate and the dish on it aside).
float CustomerTop(const RabbitsController& crowd, const Bounds& item) {
    float top = -1e9f;
    for (Rabbit* r : crowd.rabbits) {
        if (!r || !r->gameObject()->activeInHierarchy() || !r->skeletonAnimation) continue;
        const Bounds b = r->skeletonAnimation->bounds();
        if (b.max().x < item.min().x || b.min().x > item.max().x) continue;
        top = std::max(top, b.max().y);
    }
    return top;
}

TEST_P(NextItemInView, TheHighlightedNextItemIsNeverBehindTheCustomer) {
    const ViewCase c = GetParam();
    GlobalSettings::IS_TUTORIAL_MODE_ON = c.tutorialMode;
    EnsureGameStarted();
    TheAccount().SetLocationId(c.location);
    TheAccount().SetLevel(4);
    NextDay(c.type);
    ASSERT_NE(OpenDay(), nullptr);
    // A boss fight has one long recipe: watch it as the tower grows.
    const int customers = c.type == Type::Boss ? 1 : 3;
    const int steps = c.type == Type::Boss ? 12 : 4;
    for (int customer = 0; customer < customers; ++customer) {
        ASSERT_TRUE(WaitForInput(20)) << "customer " << customer;
        // Let the scroll and the customer settle, tapping now and then as a player would.
        for (int step = 0; step < steps && Day()->IsInputAllowed() && !Day()->ExtendedRecipe().empty();
             ++step) {
            Wait(0.8);
            RecipeScroll* scroll = Day()->recipeScroll;
            ASSERT_TRUE(scroll->HasNextIngredient());
            Ingredient* next = scroll->ingredients.back();
            ASSERT_NE(next->skeletonAnimation, nullptr);
            // The item as the player reads it: its stacking box (pictures reach a little past it).
            Bounds item = next->skeletonAnimation->bounds();
            const float scale = next->transform()->lossyScale().y;
            const float middle = next->transform()->position().y + next->offset * scale;
            item = Bounds::FromMinMax({item.min().x, middle - next->height * scale / 2, 0},
                                      {item.max().x, middle + next->height * scale / 2, 0});
            EXPECT_GT(item.min().y, CustomerTop(*Day()->rabbitsController, item))
                << "location " << c.location << ", customer " << customer << ", step " << step;
            for (int tap = 0; tap < (c.type == Type::Boss ? 3 : 1) && !Day()->ExtendedRecipe().empty(); ++tap)
                TapItem(true, 0.05);
        }
        if (c.type != Type::Boss) Serve();
    }
}

INSTANTIATE_TEST_SUITE_P(PlacesAndBoss, NextItemInView,
                         ::testing::Values(ViewCase{0, Type::Usual}, ViewCase{1, Type::Usual},
                                           ViewCase{2, Type::Usual}, ViewCase{3, Type::Usual},
                                           ViewCase{4, Type::Usual}, ViewCase{0, Type::Boss},
                                           ViewCase{3, Type::Boss}, ViewCase{0, Type::Usual, true}),
                         [](const auto& info) {
                             return "Place" + std::to_string(info.param.location) +
                                    (info.param.type == Type::Boss ? "Boss" : "Usual") +
                                    (info.param.tutorialMode ? "Tutorial" : "");
                         });

using PlayView = GameScreenFixture;

TEST_F(PlayView, TheHudGoesAwayWhenTheDayIsOver) {
    NextDay(Type::Usual);
    ASSERT_NE(OpenDay(), nullptr);
    GameScreenController* day = Day();
    const std::vector<GameObject*> hud = {day->pauseButton->gameObject(), day->helpButton->gameObject(),
                                          day->progressBarController->gameObject(),
                                          day->bonusDaySigns->gameObject()};
    ASSERT_TRUE(WaitForInput());
    for (GameObject* go : {hud[0], hud[1], hud[2]}) EXPECT_TRUE(go->activeInHierarchy()) << go->name;
    while (!reported && WaitForInput(20)) {
        Serve();
        while (!reported && Day() && !Day()->IsInputAllowed() && !Day()->IsFinished()) Frames(1);
    }
    ASSERT_TRUE(WaitForReport(5));
    Wait(0.5);
    for (GameObject* go : hud) EXPECT_FALSE(go->activeInHierarchy()) << go->name;
}

}  // namespace
}  // namespace sc
