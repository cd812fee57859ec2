// The menus with a keyboard or a controller, as the player meets them: the focus stays on the
// popup that covers the screen, and Escape (controller B) is the way back from every popup and
// screen that has one.
#include <gtest/gtest.h>

#include "app/scene_builders/screens_fixture.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "screens/dev_panel/dev_panel.h"
#include "screens/popups/achievement_list_panel.h"
#include "screens/popups/quest_popup.h"
#include "screens/popups/settings_paper_controller.h"
#include "widgets/simple_slider.h"

namespace sc {
namespace {

using KeysAndBack = ScreensFixture;

GameObject* Focused() { return EventSystem::current()->currentSelectedGameObject(); }

TEST_F(KeysAndBack, TheFocusStaysOnTheOpenPopup) {
    StartToHome();
    HomeScreenController* home = HomeScreenController::Instance();
    Tap(home->settingsButton);  // the tap leaves the focus on the settings button
    Wait(1.2);
    ASSERT_EQ(Showing(), "settings");
    PressKey(Key::Enter);
    Wait(0.5);
    EXPECT_EQ(PopupManager::Instance()->QueueLength(), 1) << "the covered button asked for another popup";
    GameObject* paper = PopupManager::Instance()->settingsPopup->gameObject();
    for (int i = 0; i < 12; ++i) {
        PressKey(Key::Tab);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_TRUE(Focused()->transform()->IsChildOf(paper->transform())) << Focused()->name;
    }
    for (Key k : {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Left, Key::Up}) {
        PressKey(k);
        ASSERT_NE(Focused(), nullptr);
        EXPECT_TRUE(Focused()->transform()->IsChildOf(paper->transform())) << Focused()->name;
    }
}

TEST_F(KeysAndBack, ArrowsMoveTheSettingsSlidersAndFlipTheSwitchesInOnePress) {
    StartToHome();
    PopupManager::Instance()->ShowSettingsPopup(0);
    Wait(1.2);
    SettingsPaperController* paper = PopupManager::Instance()->settingsPopup->settingsPaperController;
    EventSystem::current()->SetSelectedGameObject(paper->musicSlider->gameObject());
    PressKey(Key::Left);
    EXPECT_EQ(GlobalSettings::MUSIC_VOLUME, 90);
    EventSystem::current()->SetSelectedGameObject(paper->hapticsSlider->gameObject());
    PressKey(Key::Left);
    Wait(0.3);
    EXPECT_FALSE(GlobalSettings::IS_HAPTICS_ENABLED);
    EXPECT_FLOAT_EQ(paper->hapticsSlider->value(), 0) << "the knob at the off end, not a step along";
    EXPECT_EQ(paper->hapticsSlider->statusText->text(), "Off");
    PressKey(Key::Right);
    Wait(0.3);
    EXPECT_TRUE(GlobalSettings::IS_HAPTICS_ENABLED);
    EXPECT_FLOAT_EQ(paper->hapticsSlider->value(), 1);
    PressKey(Key::Down);  // up and down still move the focus
    EXPECT_EQ(Focused(), paper->graphicsSlider->gameObject());
}

TEST_F(KeysAndBack, EscapeClosesThePopupOnTopAndLeavesTheMapAndThePlates) {
    StartToHome();
    PressKey(Key::Escape);
    Wait(1.5);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "HomeScreen") << "home has no way back";
    EXPECT_EQ(Showing(), "");
    // The developer panel covers every screen: the keys stay on it and Escape hides it.
    PressKey(Key::F1);
    ASSERT_TRUE(DevPanel::Instance()->isVisible());
    PressKey(Key::Tab);
    ASSERT_NE(Focused(), nullptr);
    EXPECT_NE(Focused()->GetComponentInParent<DevPanel>(), nullptr) << Focused()->name;
    PressKey(Key::Escape);
    EXPECT_FALSE(DevPanel::Instance()->isVisible());

    // The credits over the settings close first, then the settings.
    PopupManager::Instance()->ShowSettingsPopup(0);
    Wait(1.2);
    SettingsPaperController* settings = PopupManager::Instance()->settingsPopup->settingsPaperController;
    Tap(settings->creditsButton);
    Wait(1);
    ASSERT_TRUE(settings->creditsRoot->gameObject()->activeSelf());
    PressKey(Key::Escape);
    Wait(1);
    EXPECT_FALSE(settings->creditsRoot->gameObject()->activeSelf());
    EXPECT_EQ(Showing(), "settings");
    // So does the achievement list.
    Tap(settings->achievementsButton);
    Wait(1);
    AchievementListPanel* list = AchievementListPanel::Instance();
    ASSERT_TRUE(list && list->isShown());
    PressKey(Key::Escape);
    Wait(1);
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(Showing(), "settings");
    PressKey(Key::Escape);
    Wait(1.5);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(PopupManager::Instance()->QueueLength(), 0);

    // The quests, and a message.
    Tap(HomeScreenController::Instance()->questButton);
    Wait(1.2);
    ASSERT_TRUE(PopupManager::Instance()->questPopup->gameObject()->activeSelf());
    PressKey(Key::Escape);
    Wait(1.5);
    EXPECT_FALSE(PopupManager::Instance()->questPopup->gameObject()->activeSelf());
    PopupManager::Instance()->ShowMessagePopup("map", "", "okay", 0);
    Wait(1.2);
    ASSERT_EQ(Showing(), "message");
    PressKey(Key::Escape);
    Wait(1.5);
    EXPECT_EQ(Showing(), "");

    // Back from the map and from the plates.
    for (const char* screen : {"MapScreen", "OutfitScreen"}) {
        TransitionController::Instance()->GoToScene(screen, 0);
        ASSERT_TRUE(WaitForScene(screen));
        Wait(1);
        PressKey(Key::Escape);
        EXPECT_TRUE(WaitForScene("HomeScreen")) << screen;
        Wait(1);
    }
}

}  // namespace
}  // namespace sc
