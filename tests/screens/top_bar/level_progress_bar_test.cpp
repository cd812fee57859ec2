/*
 * Checks the level bar's caption, worked out by a static function, and its fill, which moves on
 * only as engine frames run.
 */
#include "screens/top_bar/level_progress_bar.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "progression/progression_fixture.h"

namespace sc {
namespace {

using LevelBar = FreshPlayer;

// Levels count from zero, so 3 reads "Level 4". Completion is decided before fullness: level 10
// with a full bar is "Completed!", not "Boss".
TEST_F(LevelBar, ReadsTheLevelFromOneTheBossWhenFullAndCompletedAtTheLastLevel) {
    struct Case {
        int level;
        float amount;
        const char* text;
    };
    for (const Case c :
         {Case{0, 0.0f, "Level 1"}, Case{3, 0.5f, "Level 4"}, Case{4, 1.0f, "Boss"},
          Case{9, 0.99f, "Level 10"}, Case{10, 0.3f, "Completed!"}, Case{10, 1.0f, "Completed!"}})
        EXPECT_EQ(LevelProgressBar::TextFor(c.level, c.amount, c.level > 9), c.text)
            << c.level << " " << c.amount;
}

TEST_F(LevelBar, ALevelUpDropsTheBarToEmptyAndFillsItAgain) {
    Engine::ResetForTests();
    GameObject* go = GameObject::Create("Bar");
    auto* bar = go->AddComponent<LevelProgressBar>();
    int completed = 0;
    bar->OnNewLevelAnimationCompleted.Add([&] { ++completed; });
    bar->UpdateAmount(2, 0.9f, false);
    EXPECT_FLOAT_EQ(bar->lastAmount(), 0.9f);
    bar->UpdateAmount(3, 0.2f, true);
    // The event fires inside UpdateAmount, before a frame has run, and by then the bar has already
    // dropped from 0.9.
    EXPECT_EQ(completed, 1);
    EXPECT_LT(bar->lastAmount(), 0.05f);  // from empty
    // Two seconds of frames, enough for the fill to settle.
    Engine::RunHeadless(120);
    EXPECT_NEAR(bar->lastAmount(), 0.2f, 1e-4);
    EXPECT_EQ(bar->previousLevel(), 3);
    bar->UpdateAmount(3, 0.5f, true);  // the same level only moves on
    EXPECT_EQ(completed, 1);
    Engine::ResetForTests();
}

}  // namespace
}  // namespace sc
