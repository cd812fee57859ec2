// The recipe scroll: spacing and positions for recipes of several lengths, building the column
// (order, drawing orders, alternate mirroring), the appearance-switching steps with their
// rollback, the outline of the next ingredient, the back sheet's speed, and the entrance and
// exit of a recipe.
#include "playfield/recipe_scroll.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "playfield/outline_controller.h"
#include "playfield/plate.h"
#include "playfield/playfield_test_scene.h"
#include "playfield/recipe_scroll_outline_controller.h"

namespace sc {
namespace {

using testing_playfield::PlayfieldScene;

constexpr int kBun = 0, kTopBun = 1, kPatty = 2, kLettuce = 3, kTomato = 4, kTortilla = 30, kBeef = 31;

using Skinned = std::vector<std::optional<SkinnedAppearenceSwitchingData>>;
using Hidden = std::vector<std::optional<HiddenAppearenceSwitchingData>>;

class RecipeScrollTest : public PlayfieldScene {
protected:
    void SetUp() override {
        PlayfieldScene::SetUp();
        RecipeScroll::_lastHiddentIngredientDirection = false;
        GameObject* go = Instantiate(playfield_prefabs::MakeRecipeScroll);
        scroll = go->GetComponent<RecipeScroll>();
        Frames(1);  // started: waiting above the view
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (Ingredient* i : scroll->ingredients) ids.push_back(i->id);
        return ids;
    }
    RecipeScroll* scroll = nullptr;
};

TEST_F(RecipeScrollTest, TheGapsGrowTowardsTheNextIngredients) {
    struct Case {
        int n;
        std::vector<float> gaps;
    };
    const Case cases[] = {
        {1, {0}},
        {2, {0, 0.9f}},
        {3, {0, 0.6f, 0.9f}},
        {4, {0, 0.35f, 0.6f, 0.9f}},
        {5, {0, 0.2667f, 0.4333f, 0.6f, 0.9f}},
        {8, {0, 0.1f, 0.1f, 0.1f, 0.2667f, 0.4333f, 0.6f, 0.9f}},
    };
    for (const Case& c : cases) {
        const auto gaps = scroll->GetSpacingArray(c.n);
        ASSERT_EQ(gaps.size(), c.gaps.size());
        for (std::size_t i = 0; i < gaps.size(); ++i)
            EXPECT_NEAR(gaps[i], c.gaps[i], 1e-4f) << c.n << " at " << i;
    }
}

TEST_F(RecipeScrollTest, TheColumnHangsFromTheTopAndTheBottomEdgeFollowsTheNextIngredient) {
    const float s = 0.67f;
    struct Case {
        std::vector<int> recipe;  // first to tap first
        std::vector<float> y;     // list order: top of the dish first
    };
    // bun 0.7, patty 0.5, lettuce 0.25 (offset -0.02), top bun 0.95 (offset 0.05), tortilla 0.3.
    const float y0 = -0.15f - 0.5f;
    const Case cases[] = {
        {{kBun}, {y0}},
        {{kBun, kPatty}, {y0, y0 - 0.9f - (0.5f + 0.7f) * 0.5f * s}},
        {{kBun, kLettuce, kTopBun},
         {y0, y0 - 0.6f - ((0.95f + 0.25f) * 0.5f - 0.05f - 0.02f) * s,
          y0 - 0.6f - ((0.95f + 0.25f) * 0.5f - 0.05f - 0.02f) * s - 0.9f -
              ((0.25f + 0.7f) * 0.5f + 0.02f) * s}},
        {{kTortilla, kBeef}, {y0, y0 - 0.9f - (0.3f + 0.3f) * 0.5f * s - 0.5f}},  // the shell hangs lower
    };
    for (const Case& c : cases) {
        scroll->InitRecipe(c.recipe, {}, {});
        scroll->UpdateIngredientPositions();
        scroll->UpdateBottomPosition();
        const auto& y = scroll->IngredientY();
        ASSERT_EQ(y.size(), c.y.size());
        for (std::size_t i = 0; i < y.size(); ++i)
            EXPECT_NEAR(y[i], c.y[i], 1e-4f) << c.recipe.size() << " at " << i;
        EXPECT_LT(scroll->BottomY(), y.back() - s / 2);
    }
    scroll->InitRecipe({}, {}, {});
    scroll->UpdateIngredientPositions();
    scroll->UpdateBottomPosition();
    EXPECT_FLOAT_EQ(scroll->BottomY(), -0.35f);
}

TEST_F(RecipeScrollTest, ARecipeIsBuiltTopDownWithUpperIngredientsDrawnInFront) {
    scroll->InitRecipe({kBun, kLettuce, kPatty, kLettuce, kLettuce, kTopBun}, {}, {});
    EXPECT_EQ(Ids(), (std::vector<int>{kTopBun, kLettuce, kLettuce, kPatty, kLettuce, kBun}));
    EXPECT_EQ(scroll->GetNextIngredientId(), kBun);
    EXPECT_EQ(scroll->GetNextNextIngredientId(), kLettuce);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(scroll->ingredients[i]->GetSortingOrder(), -(2 * i + 1));
    // Like flippable ingredients alternate from the bottom: first plain, second mirrored, ...
    std::vector<bool> flipped;
    for (Ingredient* i : scroll->ingredients)
        if (i->id == kLettuce) flipped.push_back(i->GetFlippedX());
    EXPECT_EQ(flipped, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(scroll->RecipeCounter(), 1);
    scroll->InitRecipe({kBun}, {}, {});
    EXPECT_EQ(scroll->RecipeCounter(), 2);
}

TEST_F(RecipeScrollTest, SwitchingStepsOncePerTapAndTheNextIngredientSettlesOnItsLook) {
    Hidden hidden(4);
    hidden[1] = HiddenAppearenceSwitchingData{true, 2, 0};
    hidden[3] = HiddenAppearenceSwitchingData{false, 1, 0};
    Skinned skinned(4);
    skinned[2] = SkinnedAppearenceSwitchingData{{kLettuce, kTomato}, 1, 0};
    scroll->InitRecipe({kBun, kPatty, kLettuce, kTopBun}, skinned, hidden);
    // List order is the reverse of the recipe: [top bun, lettuce, patty, bun].
    Ingredient* topBun = scroll->ingredients[0];
    Ingredient* lettuce = scroll->ingredients[1];
    Ingredient* patty = scroll->ingredients[2];
    EXPECT_TRUE(patty->IsAppearenceSwitched());
    EXPECT_EQ(lettuce->GetAppearenceSwitchingType(), Ingredient::AppearenceSwitchingType::Skinned);
    // The direction flag flipped once for each of the three switching ingredients.
    EXPECT_TRUE(RecipeScroll::_lastHiddentIngredientDirection);

    // Tap 1: the bun goes; each switching ingredient counts one step.
    EXPECT_EQ(scroll->RemoveNextIngredient(true)->id, kBun);
    scroll->UpdateHiddenSwitching();
    EXPECT_TRUE(patty->IsAppearenceSwitched());  // rate 2: not yet
    EXPECT_EQ(patty->AppearenceSwitchingRateCounter(), 1);
    EXPECT_TRUE(lettuce->IsAppearenceSwitched());
    EXPECT_EQ(lettuce->id, kTomato);  // wearing the tomato's look
    EXPECT_TRUE(topBun->IsAppearenceSwitched());
    // The patty is next: it stops changing, still hidden.
    ASSERT_EQ(scroll->ingredients.back(), patty);
    EXPECT_FALSE(patty->IsAppearenceSwitchingEnabled());
    scroll->UpdateHiddenSwitching();
    EXPECT_TRUE(patty->IsAppearenceSwitched());
    EXPECT_EQ(patty->AppearenceSwitchingRateCounter(), 1);
    EXPECT_FALSE(topBun->IsAppearenceSwitched());  // the others went on: rate 1

    // Tap 2: taken off hidden, it goes to the plate in its true look.
    EXPECT_EQ(scroll->RemoveNextIngredient(true), patty);
    EXPECT_FALSE(patty->IsAppearenceSwitched());
    // ... and without the marks of a changing look.
    for (const char* mark : {"root_mark", "second_mark"})
        EXPECT_LT(patty->skeletonAnimation->skeleton()->FindBone(mark)->scaleY, 0.001f) << mark;
    EXPECT_EQ(patty->GetSortingOrder(), scroll->PlateSortingOrder());
    EXPECT_EQ(scroll->FallenIngredientsCounter(), 2);
    EXPECT_EQ(scroll->PlateSortingOrder(), 1 * 300 + 2 * 3);

    // Tap 3: the skinned lettuce, thrown away while wearing a look, rolls back to its skin.
    scroll->UpdateHiddenSwitching();
    ASSERT_EQ(scroll->ingredients.back(), lettuce);
    if (!lettuce->IsAppearenceSwitched()) lettuce->SwitchAppearence();
    EXPECT_EQ(scroll->RemoveNextIngredient(false), lettuce);
    EXPECT_FALSE(lettuce->IsAppearenceSwitched());
    EXPECT_EQ(scroll->FallenIngredientsCounter(), 2);
}

TEST_F(RecipeScrollTest, TheNextIngredientIsOutlinedHiddenOrByItsOwnOutline) {
    RecipeScrollOutlineController* set = scroll->OutlineSet();
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->outlines.count("hidden"));
    ASSERT_TRUE(set->outlines.count("0_beef_patty"));
    Hidden hidden(2);
    hidden[0] = HiddenAppearenceSwitchingData{true, 1, 0};
    scroll->InitRecipe({kPatty, kBun}, {}, hidden);
    scroll->ShowOutline();
    EXPECT_EQ(set->currentController, set->outlines["hidden"]);
    EXPECT_EQ(set->currentController->transform()->parent(), scroll->ingredients.back()->transform());
    EXPECT_EQ(set->currentController->GetOrderInLayer(), scroll->ingredients.back()->GetSortingOrder() - 1);
    Frames(40);
    EXPECT_TRUE(set->currentController->isShown);
    // Shown in its true look, the same ingredient gets its own outline.
    scroll->ingredients.back()->SwitchAppearence();
    scroll->HideOutline();
    Frames(20);
    EXPECT_EQ(set->outlines["hidden"]->transform()->parent(), set->transform());
    scroll->ShowOutline();
    EXPECT_EQ(set->currentController, set->outlines["0_beef_patty"]);
}

TEST_F(RecipeScrollTest, EachTapSpeedsTheBackSheetUpToItsLimitAndItRelaxesAgain) {
    scroll->InitRecipe(std::vector<int>(20, kPatty), {}, {});
    const float start = scroll->BackSpeed();
    EXPECT_FLOAT_EQ(start, 0.1f);
    scroll->RemoveNextIngredient(true);
    EXPECT_NEAR(scroll->BackSpeed(), 0.18f, 1e-5f);
    for (int i = 0; i < 15; ++i) scroll->RemoveNextIngredient(true);
    EXPECT_FLOAT_EQ(scroll->BackSpeed(), 1.0f);
    Frames(300);
    EXPECT_LT(scroll->BackSpeed(), 0.11f);
}

TEST_F(RecipeScrollTest, AnEmptyScrollAnswersWithoutFailing) {
    LogCapture log;
    EXPECT_FALSE(scroll->HasNextIngredient());
    EXPECT_EQ(scroll->GetNextIngredientId(), RecipeScroll::NULL_INGREDIENT_ID);
    EXPECT_TRUE(log.Contains("------------------NEXT NULL RETURNED"));
    EXPECT_EQ(scroll->GetNextNextIngredientId(), RecipeScroll::NULL_INGREDIENT_ID);
    EXPECT_TRUE(log.Contains("------------------NEXT NEXT NULL RETURNED"));
    EXPECT_EQ(scroll->GetNextIngredient(true), nullptr);
    EXPECT_EQ(scroll->RemoveNextIngredient(true), nullptr);
}

TEST_F(RecipeScrollTest, TheEntranceRollsTheRecipeDownAndTheExitRollsItUp) {
    GameObject* plateGo = Instantiate(playfield_prefabs::MakePlate);
    plateGo->transform()->SetPosition({0, -6, 0});
    Plate* plate = plateGo->GetComponent<Plate>();
    plate->OnObjectSpawn();
    scroll->plate = plate;
    int completed = 0;
    scroll->EntranceAnimationCompleted.Add([&] { ++completed; });
    scroll->InitRecipe({kBun, kPatty, kLettuce, kTopBun}, {}, {});
    scroll->StartRoutine(scroll->RunShowAnimation(0.65f));
    Frames(30);
    EXPECT_GT(scroll->transform()->position().y, camera->TopY());  // still above the view
    EXPECT_EQ(completed, 0);
    // A = min(0.1 x 4 + 0.5, 1) = 0.9: done after 0.65 + 0.9 + 0.42 + 0.6 s.
    Frames(70);
    EXPECT_EQ(completed, 0);
    Frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(scroll->IsRecipePositionsUpdatingEnabled());
    Frames(240);
    // Settled: the bottom edge hangs the safe distance above the plate.
    EXPECT_NEAR(scroll->bottom->position().y, -6 + 6, 0.1f);
    for (std::size_t i = 0; i < scroll->ingredients.size(); ++i)
        EXPECT_NEAR(scroll->ingredients[i]->transform()->localPosition().y, scroll->IngredientY()[i], 0.02f);

    const int pooled = pooler->AvailableCount(Ingredient::POOL_TAG);
    scroll->StartRoutine(scroll->RunHideAnimation(0.1f));
    Frames(8);
    EXPECT_FALSE(scroll->HasNextIngredient());
    Frames(120);
    // The edge rolled every old ingredient off; they fly off and come back with the next show.
    EXPECT_TRUE(scroll->OldIngredients().empty());
    scroll->InitRecipe({kBun}, {}, {});
    scroll->StartRoutine(scroll->RunShowAnimation(0));
    Frames(2);
    EXPECT_GE(pooler->AvailableCount(Ingredient::POOL_TAG), pooled - 1);
}

TEST_F(RecipeScrollTest, ThePaperEndsBehindTheRollWhileItRollsDownAndUp) {
    GameObject* plateGo = Instantiate(playfield_prefabs::MakePlate);
    plateGo->transform()->SetPosition({0, -6, 0});
    Plate* plate = plateGo->GetComponent<Plate>();
    plate->OnObjectSpawn();
    scroll->plate = plate;
    // A long recipe and a short one: the paper must reach down and be taken up again.
    for (const std::vector<int>& recipe : {std::vector<int>(14, kPatty), std::vector<int>{kBun, kTopBun}}) {
        scroll->InitRecipe(recipe, {}, {});
        scroll->StartRoutine(scroll->RunShowAnimation(0));
        auto check = [&](int frames, const char* phase) {
            for (int f = 0; f < frames; ++f) {
                Frames(1);
                const float roll =
                    scroll->bottom->localPosition().y + scroll->bottom->GetChild(0)->localPosition().y;
                ASSERT_LE(scroll->PaperEndY(), roll + 1e-3f) << phase << " frame " << f;
                ASSERT_GE(scroll->PaperEndY(), roll - RecipeScroll::kPaperTuck - 1e-3f)
                    << phase << " frame " << f;
            }
        };
        check(300, "rolling down");
        scroll->StartRoutine(scroll->RunHideAnimation(0.1f));
        check(150, "rolling up");
    }
}

TEST_F(RecipeScrollTest, AnEmptyRecipeStillEnters) {
    int completed = 0;
    scroll->EntranceAnimationCompleted.Add([&] { ++completed; });
    scroll->InitRecipe({}, {}, {});
    scroll->StartRoutine(scroll->RunShowAnimation(0));
    Frames(60 + 60);  // 0.5 + 0.42 + 0.6 s
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace sc
