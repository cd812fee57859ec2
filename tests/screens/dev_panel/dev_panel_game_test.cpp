// The developer panel in the running game: made by the start-up, above every screen.
#include "app/scene_builders/screens_fixture.h"
#include "screens/dev_panel/dev_panel.h"
#include "widgets/fast_slider.h"

namespace sc {
namespace {

using DevPanelInTheGame = ScreensFixture;

TEST_F(DevPanelInTheGame, F1OpensItOverEveryScreenAndItTakesTheTapsWhileOpen) {
    StartToHome();
    DevPanel* panel = DevPanel::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject()->IsPersistent());
    EXPECT_FALSE(panel->isVisible());
    HomeScreenController* home = HomeScreenController::Instance();
    ASSERT_NE(home, nullptr);

    PressKey(Key::F1);
    ASSERT_TRUE(panel->isVisible());
    // The dimmed home screen underneath gets no taps; the panel's buttons do.
    cues.clear();
    Tap(home->mapButton);
    EXPECT_EQ(Count("UsualButton"), 0);
    GameObject* apply = GameObject::Find("CoinsSliderApply");
    ASSERT_NE(apply, nullptr);
    Tap(apply->GetComponent<Selectable>());
    EXPECT_EQ(TheAccount().SoftCurrency(), 1000);

    PressKey(Key::F1);
    EXPECT_FALSE(panel->isVisible());
    Tap(home->mapButton);
    EXPECT_EQ(Count("UsualButton"), 1);
    Wait(1.5);
    Tap(PopupManager::Instance()->messagePopup->smallPaperController->button);
    Wait(1.5);

    // Another screen: the same panel, still on top.
    SceneManager::Register("GameScreen", [] { GameObject::Create("Main Camera")->AddComponent<Camera>(); });
    TransitionController::Instance()->GoToScene("GameScreen", 0);
    ASSERT_TRUE(WaitForScene("GameScreen"));
    EXPECT_EQ(DevPanel::Instance(), panel);
    PressKey(Key::F1);
    EXPECT_TRUE(panel->isVisible());
    GameObject* top = EventSystem::RaycastTop({270, 480});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponentInParent<DevPanel>(), panel);
}

}  // namespace
}  // namespace sc
