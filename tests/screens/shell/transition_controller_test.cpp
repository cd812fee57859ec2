/*
 * Drives the scene-change overlay through whole transitions and watches it frame by frame. Loading
 * "Start" builds the overlay, while the loaders of the two target scenes only count how often they
 * run. A test asks the controller for a scene, lets the engine run headless at sixty frames a
 * second, then reads the active scene, the overlay's look, the counts and the save file. Nothing
 * moves between calls unless frames are run, so each wait is part of the timing under test.
 */
#include "screens/shell/transition_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "progression/progression_fixture.h"

namespace sc {
namespace {

class Transitions : public FreshPlayer {
protected:
    void SetUp() override {
        FreshPlayer::SetUp();
        Engine::ResetForTests();
        // A global flag that outlives a test, and one test switches it off, so it is set here and
        // put back in TearDown.
        GlobalSettings::IS_FAST_TRANSITION_ENABLED = true;
        SceneManager::Register("Start", [this] { BuildOverlay(); });
        SceneManager::Register("HomeScreen", [this] { ++homeBuilds; });
        SceneManager::Register("GameScreen", [this] { ++gameBuilds; });
        // Comes after the registrations, because this load runs BuildOverlay and so gives the
        // tests their controller instance.
        SceneManager::LoadScene("Start");
    }
    void TearDown() override {
        Engine::ResetForTests();
        GlobalSettings::IS_FAST_TRANSITION_ENABLED = true;
        FreshPlayer::TearDown();
    }
    // The back image sits beside Main, which holds the circle and the caption, and the four panels
    // hang under the circle. The controller gets its references only after AddComponent returns,
    // so it cannot use them while being added.
    void BuildOverlay() {
        Canvas* canvas = Canvas::Create("Transition");
        auto image = [&](const char* name, Transform* parent) {
            Image* img = CreateUIObject(name, parent)->AddComponent<Image>();
            img->color = Color{1, 1, 1, 1};
            return img;
        };
        Image* back = image("Back", canvas->transform());
        GameObject* main = CreateUIObject("Main", canvas->transform());
        Image* circle = image("Circle", main->transform());
        std::vector<Image*> panels;
        for (int i = 0; i < 4; ++i) panels.push_back(image("Panel", circle->transform()));
        Text* caption = CreateUIObject("Caption", main->transform())->AddComponent<Text>();
        caption->color = Color{0.2f, 0.1f, 0.1f, 1};
        auto* t = canvas->gameObject()->AddComponent<TransitionController>();
        t->_backImage = back;
        t->_circleImage = circle;
        t->_mainImage = main;
        t->_panelImages = panels;
        t->loadingText = caption;
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.35 s gives 21 frames even if the
    // product lands just below 21.
    static void Run(double seconds) { Engine::RunHeadless(static_cast<int>(seconds * 60 + 0.5)); }
    // Frames until the named scene is the active one (-1 if not within the limit).
    static int FramesUntil(const std::string& scene, int limit = 600) {
        // The scene is checked after each single frame, so the result is an exact frame count, and
        // a scene that is already active gives 1, not 0.
        for (int i = 1; i <= limit; ++i) {
            Engine::RunHeadless(1);
            if (SceneManager::GetActiveScene()->name() == scene) return i;
        }
        return -1;
    }
    int homeBuilds = 0, gameBuilds = 0;
};

TEST_F(Transitions, AnInstantSceneStillKeepsTheOverlayUpAndTheChangeSavesTheGame) {
    TransitionController* t = TransitionController::Instance();
    ASSERT_NE(t, nullptr);
    // With no save file beforehand, the one found right after GoToScene must come from that call,
    // before any frame has run.
    ASSERT_FALSE(std::filesystem::exists(dir() / "account.qorel"));
    t->GoToScene("HomeScreen", 0);
    EXPECT_TRUE(std::filesystem::exists(dir() / "account.qorel"));
    EXPECT_TRUE(t->IsBusy());
    t->GoToScene("GameScreen", 0);  // dropped while the first change runs
    const int frames = FramesUntil("HomeScreen");
    // 0.3 s shown at least, then the 0.3 s wipe closes before the switch.
    EXPECT_GE(frames, 36);
    // 0.6 s makes 36 frames; four more are allowed for the switch itself.
    EXPECT_LE(frames, 40);
    EXPECT_EQ(homeBuilds, 1);
    EXPECT_EQ(gameBuilds, 0);
    // The overlay survived the change and opens again on the new screen.
    ASSERT_EQ(TransitionController::Instance(), t);
    // Busy ends with the switch, although the overlay stays enabled until its opening wipe is
    // done.
    EXPECT_FALSE(t->IsBusy());
    EXPECT_TRUE(t->isEnabled());
    Run(0.6);
    EXPECT_FALSE(t->isEnabled());
    EXPECT_FLOAT_EQ(t->circleScale(), TransitionController::_maxCircleScale);
    EXPECT_FLOAT_EQ(t->backAlpha(), 0);
    // A request during the opening wipe would have been taken; now the next change goes.
    t->GoToScene("GameScreen", 0);
    EXPECT_GT(FramesUntil("GameScreen"), 0);
    // One build in all: the request dropped earlier was not kept for later.
    EXPECT_EQ(gameBuilds, 1);
}

TEST_F(Transitions, TheIngredientVanishesBeforeTheSwitchWithFastTransitionsAndAfterItWithout) {
    for (bool fast : {true, false}) {
        GlobalSettings::IS_FAST_TRANSITION_ENABLED = fast;
        TransitionController* t = TransitionController::Instance();
        // Each pass needs its own target, or FramesUntil would find the scene already active after
        // one frame.
        const std::string to = fast ? "HomeScreen" : "GameScreen";
        t->GoToScene(to, 0);
        // Still inside the 0.3 s the overlay is shown at least, so the ingredient is opaque in
        // both modes.
        Run(0.2);
        EXPECT_FLOAT_EQ(t->imageAlpha(), 1) << fast;
        ASSERT_GT(FramesUntil(to), 0);
        if (fast) {
            EXPECT_NEAR(t->imageAlpha(), 0, 1e-4);
            EXPECT_NEAR(t->loadingText->transform()->localScale().x, TransitionController::ZERO, 1e-4);
        } else {
            EXPECT_FLOAT_EQ(t->imageAlpha(), 1);
            EXPECT_GT(t->loadingText->transform()->localScale().x, 0.5f);
            // Those steps take 0.3 s, or 18 frames; running 21 leaves a small margin.
            Run(0.35);  // 0.1 s in-delay, 0.1 s more, then 0.1 s of shrinking
            EXPECT_NEAR(t->loadingText->transform()->localScale().x, TransitionController::ZERO, 1e-4);
            Run(0.4);
            EXPECT_NEAR(t->imageAlpha(), 0, 1e-4);
        }
        // Lets the overlay finish and switch itself off, so that the next pass starts from rest.
        Run(1.0);
        EXPECT_FALSE(t->isEnabled());
    }
}

TEST_F(Transitions, TheFirstSceneLoadsOnlyOnceTheOverlayIsUpAndSavesNothing) {
    TransitionController* t = TransitionController::Instance();
    t->GoToFirstScene("HomeScreen", 0.1f);
    Run(0.5);  // 0.1 s delay + the 0.5 s dimming is not over yet
    // Unlike GoToScene, a pending first scene does not count as busy at this point.
    EXPECT_FALSE(t->IsBusy());
    EXPECT_EQ(homeBuilds, 0);
    EXPECT_GT(FramesUntil("HomeScreen"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir() / "account.qorel"));
}

TEST_F(Transitions, TheOverlayShowsUnlockedIngredientsButNeverThePlacesFirst) {
    TransitionController* t = TransitionController::Instance();
    auto& list = data().GetIngredientDataList();
    ASSERT_GT(list.size(), 3u);
    t->UpdateIngredientSkinList();
    std::set<std::string> shown;
    // The draws may repeat, so they are gathered in a set; forty must be enough to meet each
    // unlocked ingredient once.
    for (int i = 0; i < 40; ++i) {
        t->SetNextIngredientSkin();
        shown.insert(t->currentSkin());
    }
    std::set<std::string> expected;
    for (size_t i = 1; i < list.size(); ++i)
        if (!list[i]->isLocked) expected.insert(list[i]->name);
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(shown.count(list[0]->name));
    // The list without its first entry is still larger than what was shown, so the lock check
    // above really left something out.
    EXPECT_LT(shown.size(), list.size() - 1);  // a fresh player has locked ingredients
}

}  // namespace
}  // namespace sc
