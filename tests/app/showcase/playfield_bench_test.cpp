// The Playfield bench: every layout serves its customers by itself, the number keys drive it
// like taps, a seed gives the same day, and the command line refuses layouts it does not know.
#include "app/showcase/playfield_bench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_window_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "playfield/ingredient.h"
#include "playfield/ingredient_button.h"
#include "playfield/ingredient_panel.h"
#include "playfield/plate.h"
#include "playfield/recipe_scroll.h"
#include "support/run_stackchef.h"

namespace sc {
namespace {

// Keeps pointers to the scroll and panel of the bench that Load built. They belong to that scene,
// so they are good only until the next reset or Load.
class PlayfieldBenchTest : public HeadlessWindowTest {
protected:
    void SetUp() override {
        HeadlessWindowTest::SetUp();
        SceneManager::Register("Playfield", BuildPlayfieldBench);
    }
    void TearDown() override {
        // The options outlive a scene, so they go back to their defaults here for the next test.
        SetPlayfieldBenchOptions({});
        HeadlessWindowTest::TearDown();
    }
    void Load(const std::string& layout, bool autoplay, std::uint64_t seed = 5) {
        // Seeding comes before the load so that random draws made while the scene is built also
        // follow the seed.
        Random::Seed(seed);
        PlayfieldBenchOptions o;
        o.layout = layout;
        o.autoplay = autoplay;
        SetPlayfieldBenchOptions(o);
        SceneManager::LoadScene("Playfield");
        Engine::RunHeadless(1);  // started: the first customer is there
        scroll = GameObject::Find("RecipeScroll")->GetComponent<RecipeScroll>();
        panel = GameObject::Find("IngredientPanel")->GetComponent<IngredientPanel>();
    }
    int Served() const { return scroll->plate ? static_cast<int>(scroll->plate->ingredients.size()) : 0; }
    RecipeScroll* scroll = nullptr;
    IngredientPanel* panel = nullptr;
};

TEST_F(PlayfieldBenchTest, EveryLayoutServesItsCustomersWithoutAWarning) {
    for (const std::string& layout : PlayfieldBenchLayouts()) {
        SCOPED_TRACE(layout);
        // A new capture for each layout, opened before Load so that warnings from building the
        // scene count too.
        LogCapture log;
        Load(layout, true);
        const int start = scroll->GetIngredientCount();
        EXPECT_GT(start, 1);
        Engine::RunHeadless(60 * 8);
        EXPECT_GT(Served(), 3);
        EXPECT_LT(scroll->GetIngredientCount(), start);
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Warning) << line.text;
        // The next layout starts from a reset engine, and the scene is registered again afterwards
        // so that Load can find it.
        Engine::ResetForTests();
        SceneManager::Register("Playfield", BuildPlayfieldBench);
    }
}

TEST_F(PlayfieldBenchTest, TheSameSeedServesTheSameDay) {
    // Plays one seeded day for 360 frames and returns the ids in plate order. They are copied out
    // before the reset, which ends the scene that holds the ingredients.
    auto day = [&](std::uint64_t seed) {
        Load("usual", true, seed);
        Engine::RunHeadless(60 * 6);
        std::vector<int> ids;
        for (Ingredient* i : scroll->plate->ingredients) ids.push_back(i->id);
        Engine::ResetForTests();
        SceneManager::Register("Playfield", BuildPlayfieldBench);
        return ids;
    };
    const auto a = day(11);
    // Two empty days would compare equal, so the first must have served something.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(day(11), a);
}

TEST_F(PlayfieldBenchTest, TheNumberKeysTapLikeAFinger) {
    Load("usual", false);
    Engine::RunHeadless(60 * 4);                  // the recipe has rolled down; the buttons take taps
    ASSERT_EQ(scroll->GetNextIngredientId(), 0);  // every burger starts with its bun
    const auto order = panel->ButtonsInReadingOrder();
    // Ranks in reading order, -1 while not found: the button with id 0, and the first unlocked
    // button with another id.
    int bunKey = -1, otherKey = -1;
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        if (order[k]->Id() == 0)
            bunKey = k;
        else if (otherKey < 0 && !order[k]->isIngredientLocked)
            otherKey = k;
    }
    ASSERT_GE(bunKey, 0);
    auto press = [](int rank) {
        // Rank 0 is key 1, rank 8 is key 9, and rank 9 wraps to key 0, since (9 + 1) % 10 is 0.
        const Key key = static_cast<Key>(static_cast<int>(Key::Digit0) + (rank + 1) % 10);
        // Press and release each get an input frame and an engine frame of their own, so the game
        // sees the key go down before it comes up.
        Input::BeginFrame();
        Input::Feed(InputEvent::KeyDown(key));
        Engine::RunHeadless(1);
        Input::BeginFrame();
        Input::Feed(InputEvent::KeyUp(key));
        Engine::RunHeadless(1);
    };
    const int before = scroll->GetIngredientCount();
    press(otherKey);  // wrong: the scroll keeps its ingredient
    EXPECT_EQ(scroll->GetIngredientCount(), before);
    EXPECT_EQ(Served(), 0);
    press(bunKey);
    EXPECT_EQ(scroll->GetIngredientCount(), before - 1);
    EXPECT_EQ(Served(), 1);
    // Being on the plate and being fixed there are separate states, so the ingredient gets 90
    // frames to settle before the second is checked.
    Engine::RunHeadless(90);
    EXPECT_TRUE(scroll->plate->ingredients[0]->isFixedOnPlate);
}

TEST(PlayfieldBenchCommand, UnknownLayoutsAndLayoutsOfOtherScenesAreRefused) {
    const auto bad = RunStackchef("shot --scene Playfield --layout sideways --out /tmp/never.png");
    EXPECT_EQ(bad.exitCode, 2);
    // The exit code alone does not tell why the command refused, so the message is checked as
    // well.
    EXPECT_NE(bad.err.find("unknown layout 'sideways'"), std::string::npos) << bad.err;
    const auto other = RunStackchef("shot --scene Demo --layout usual --out /tmp/never.png");
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_NE(other.err.find("--scene Playfield"), std::string::npos) << other.err;
}

}  // namespace
}  // namespace sc
