// The developer panel on screen, driven through its widgets with the pointer and the keys.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/bootstrap/game_bootstrap.h"
#include "app/commands/commands.h"
#include "app/scene_builders/scene_registry.h"
#include "persistence/data_manager.h"
#include "persistence/global_settings.h"
#include "persistence/quest_meta_data.h"
#include "persistence/save_manager.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/services/wall_clock.h"
#include "progression/account.h"
#include "screens/dev_panel/dev_panel.h"
#include "screens/dev_panel/dev_panel_auto_toggle.h"
#include "screens/dev_panel/dev_panel_builder.h"
#include "widgets/fast_slider.h"
#include "widgets/widget_fixture.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// A fresh player in a temporary data folder with the panel built on a managers object, on a
// 1080 x 1920 screen.
class DevPanelScreen : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("stackchef-devpanel-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        Paths::SetDataDirOverride(dir);
        WallClock::SetFixed(QuestMetaData::TicksFromUnixSeconds(1'800'000'000.0));
        Random::Seed(1234);
        GlobalSettings::LANGUAGE_ID = 0;
        StartManagers();
        GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::High);
        GlobalSettings::IS_AUTO_PLAY_ENABLED = false;
        owner = GameObject::Create("Managers");
        panel = AddDevPanel(owner);
        Wait(kFrame);
    }
    void TearDown() override {
        DevPanel::SetInfoTextProvider(nullptr);
        Time::SetTimeScale(1);
        GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::High);
        GlobalSettings::IS_AUTO_PLAY_ENABLED = false;
        WidgetTest::TearDown();
        StopManagers();
        fs::remove_all(dir);
        WallClock::UseSystemClock();
    }

    Account& account() { return TheAccount(); }
    void Show() {
        if (!panel->isVisible()) Key(Key::F1);
        ASSERT_TRUE(panel->isVisible());
    }
    // The centre of a shown element of the panel, in canvas units from the screen's centre.
    Vector2 CenterOf(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return {};
        Vector3 w[4];
        go->transformAs<RectTransform>()->GetWorldCorners(w);
        const Vector2 c = panel->panel->GetComponent<Canvas>()->WorldToCanvasPosition((w[0] + w[2]) * 0.5f);
        return c;
    }
    void Press(const std::string& name, int times = 1) {
        const Vector2 c = CenterOf(name);
        for (int i = 0; i < times; ++i) Tap(c);
    }
    FastSlider* Slider(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<FastSlider>() : nullptr;
    }
    // Window pixel (x, y from the top-left) as the fixture's canvas position.
    static Vector2 Pixel(float x, float y) { return {x - 540, 960 - y}; }

    fs::path dir;
    GameObject* owner = nullptr;
    DevPanel* panel = nullptr;
};

TEST_F(DevPanelScreen, F1ShowsThePanelWithItsTextsAndSwitchesAndHidesIt) {
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->panel->activeSelf());
    account().SetExperiencePoints(40);
    Key(Key::F1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->panel->activeInHierarchy());
    EXPECT_EQ(panel->lvlText->text(), "level 1\n(40 / 110)");
    EXPECT_EQ(panel->glvlText->text(), "global 1\n(40 / 187)");
    EXPECT_EQ(panel->infoText->text(), "") << "no day is open";

    const auto& effects = DevPanel::EffectSwitches();
    ASSERT_EQ(panel->toggles.size(), effects.size());
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(panel->toggles[i]->titleText->text(), DevPanel::ToggleTitle(effects[i].member));
        EXPECT_EQ(panel->toggles[i]->toggle->isOn(), *effects[i].value) << effects[i].member;
    }
    EXPECT_EQ(panel->toggles[1]->titleText->text(), "auto play");

    Key(Key::F1);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->panel->activeSelf());
    // The close button hides it too.
    Key(Key::F1);
    Press("Close");
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DevPanelScreen, FourQuickTapsInTheTopLeftCornerToggleThePanel) {
    const Vector2 corner = Pixel(30, 30);
    struct Case {
        const char* what;
        int taps;
        float pauseAfterSecond;  // real seconds
        bool tapElsewhereAfterSecond;
        bool opens;
    } cases[] = {
        {"four quick taps", 4, 0, false, true},
        {"three taps", 3, 0, false, false},
        {"a pause in the middle", 4, 0.6f, false, false},
        {"a tap elsewhere in the middle", 4, 0, true, false},
    };
    for (const Case& c : cases) {
        Wait(1);  // a fresh count
        for (int i = 0; i < c.taps; ++i) {
            Tap(corner);
            if (i == 1 && c.pauseAfterSecond > 0) Wait(c.pauseAfterSecond);
            if (i == 1 && c.tapElsewhereAfterSecond) Tap(Pixel(540, 1800));
        }
        EXPECT_EQ(panel->isVisible(), c.opens) << c.what;
        if (panel->isVisible()) panel->SwitchVisibility();
    }
    // The taps count real time: a stopped game still opens and closes it.
    Time::SetTimeScale(0);
    Wait(1);
    for (int i = 0; i < 4; ++i) Tap(corner);
    EXPECT_TRUE(panel->isVisible());
    for (int i = 0; i < 4; ++i) Tap(corner);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(DevPanelScreen, ASwitchWritesItsMemberAndReopeningShowsTheCurrentValues) {
    Show();
    const auto& effects = DevPanel::EffectSwitches();
    ASSERT_STREQ(effects[1].member, "IS_AUTO_PLAY_ENABLED");
    // Tap each switch's row: its member flips, the others stay.
    for (size_t i : {size_t{1}, size_t{8}, effects.size() - 1}) {
        const bool before = *effects[i].value;
        AutoToggle* t = panel->toggles[i];
        Vector3 w[4];
        t->gameObject()->transformAs<RectTransform>()->GetWorldCorners(w);
        Tap(panel->panel->GetComponent<Canvas>()->WorldToCanvasPosition((w[0] + w[2]) * 0.5f));
        EXPECT_EQ(*effects[i].value, !before) << effects[i].member;
        EXPECT_EQ(t->toggle->isOn(), !before);
    }
    EXPECT_TRUE(GlobalSettings::IS_AUTO_PLAY_ENABLED);
    EXPECT_FALSE(GlobalSettings::IS_INGREDIENT_TRAIL_ENABLED);
    EXPECT_TRUE(GlobalSettings::IS_UI_SUNSHINE_ENABLED);
    // Nothing is saved: the switches follow the graphics quality.
    EXPECT_FALSE(fs::exists(dir / SaveManager::SETTINGS));

    // Changed elsewhere while hidden, shown as it is when opened again; the old switches go.
    Key(Key::F1);
    GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::Low);
    Key(Key::F1);
    Wait(kFrame);
    ASSERT_EQ(panel->toggles.size(), effects.size());
    for (size_t i = 0; i < effects.size(); ++i)
        EXPECT_EQ(panel->toggles[i]->toggle->isOn(), *effects[i].value) << effects[i].member;
    EXPECT_EQ(panel->panel->GetComponentsInChildren<AutoToggle>().size(), effects.size());
}

TEST_F(DevPanelScreen, SlidersAddCoinsGemsAndExperienceAndSetTheTimeScale) {
    Show();
    // As built: 1000 coins, 100 gems, 50 experience, time scale 1.
    Press("CoinsSliderApply", 2);
    Press("GemsSliderApply");
    Press("ExperienceSliderApply");
    EXPECT_EQ(account().SoftCurrency(), 2000);
    EXPECT_EQ(account().HardCurrency(), 100);
    EXPECT_EQ(account().ExperiencePoints(), 50);
    EXPECT_EQ(panel->lvlText->text(), "level 1\n(50 / 110)") << "the texts follow at once";

    // Dragged to the track's far end, the value shows and the next apply takes it.
    FastSlider* coins = Slider("CoinsSlider");
    ASSERT_NE(coins, nullptr);
    Vector3 w[4];
    coins->gameObject()->transformAs<RectTransform>()->GetWorldCorners(w);
    Tap(panel->panel->GetComponent<Canvas>()->WorldToCanvasPosition(w[2]) - Vector2{4, 27});
    EXPECT_FLOAT_EQ(coins->value(), 10000);
    EXPECT_EQ(coins->valueText->text(), "10000");
    Press("CoinsSliderApply");
    EXPECT_EQ(account().SoftCurrency(), 12000);

    // Negative values take away; experience never goes below 0.
    Slider("GemsSlider")->SetValue(-30);
    Press("GemsSliderApply");
    EXPECT_EQ(account().HardCurrency(), 70);
    Slider("ExperienceSlider")->SetValue(-1000);
    Press("ExperienceSliderApply");
    EXPECT_EQ(account().ExperiencePoints(), 0);

    // The time scale is what the slider shows, to the hundredth.
    FastSlider* speed = Slider("TimeScaleSlider");
    speed->SetValue(0.504f);
    EXPECT_EQ(speed->valueText->text(), "0.50");
    Press("TimeScaleSliderApply");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    speed->SetValue(0);
    Press("TimeScaleSliderApply");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // A stopped game still answers the panel.
    speed->SetValue(2);
    Press("TimeScaleSliderApply");
    EXPECT_FLOAT_EQ(Time::timeScale(), 2);
}

TEST_F(DevPanelScreen, LevelButtonsStayWithinTheirRanges) {
    Show();
    account().SetExperiencePoints(30);
    Press("LevelUp");
    EXPECT_EQ(account().Level(), 1);
    EXPECT_EQ(account().ExperiencePoints(), 0);
    EXPECT_EQ(panel->lvlText->text(), "level 2\n(0 / 149)");
    Press("LevelUp", 12);
    EXPECT_EQ(account().Level(), 10);
    EXPECT_EQ(panel->lvlText->text(), "level 11\n(0 / 2212)");
    Press("LevelDown", 12);
    EXPECT_EQ(account().Level(), 0);

    account().SetGlobalExperiencePoints(100);
    Press("GlobalLevelUp", 9);
    EXPECT_EQ(account().GlobalLevel(), 7);
    EXPECT_EQ(account().GlobalExperiencePoints(), 0);
    EXPECT_EQ(panel->glvlText->text(), "global 8\n(0 / 26328)");
    Press("GlobalLevelDown", 9);
    EXPECT_EQ(account().GlobalLevel(), 0);
    EXPECT_EQ(panel->glvlText->text(), "global 1\n(0 / 187)");
}

TEST_F(DevPanelScreen, QuestButtonsCompleteOneOpenTaskAndDrawNewOnes) {
    Show();
    auto& set = DataManager::Instance()->GetQuestMetaData();
    ASSERT_EQ(set.questDataList.size(), 3u);
    Press("CompleteQuest", 3);
    for (const auto& q : set.questDataList) EXPECT_TRUE(q.IsCompleted());
    // With every task done the button does nothing.
    const auto done = set.questDataList;
    Press("CompleteQuest");
    EXPECT_EQ(set.questDataList, done);

    Press("ResetQuests");
    ASSERT_EQ(set.questDataList.size(), 3u);
    for (const auto& q : set.questDataList) EXPECT_FALSE(q.IsCompleted());
}

TEST_F(DevPanelScreen, ClearingProgressTakesASecondTap) {
    Show();
    account().SetSoftCurrency(5000);
    account().SetLevel(3);
    DataManager::Instance()->SaveData();
    ASSERT_TRUE(fs::exists(dir / SaveManager::ACCOUNT));
    Text* label = GameObject::Find("ClearProgress")->GetComponentInChildren<Text>();

    Press("ClearProgress");
    EXPECT_EQ(label->text(), "tap to confirm");
    EXPECT_EQ(account().SoftCurrency(), 5000);
    Wait(3.2f);  // the question lapses
    EXPECT_EQ(label->text(), "clear progress");
    Press("ClearProgress");
    EXPECT_EQ(account().SoftCurrency(), 5000);

    Press("ClearProgress");
    EXPECT_EQ(label->text(), "clear progress");
    EXPECT_FALSE(fs::exists(dir / SaveManager::ACCOUNT));
    EXPECT_EQ(account().SoftCurrency(), 0);
    EXPECT_EQ(account().Level(), 0);
    EXPECT_EQ(panel->lvlText->text(), "level 1\n(0 / 110)");
}

TEST_F(DevPanelScreen, InfoTextComesFromTheOpenDayAndFollowsIt) {
    std::string pattern = "(ab, -1, False)  L = 150";
    DevPanel::SetInfoTextProvider([&pattern] { return pattern; });
    Show();
    EXPECT_EQ(panel->infoText->text(), pattern);
    // While shown, the texts follow the play underneath.
    pattern = "(abc_, 2, True)  L = 12";
    account().SetExperiencePoints(20);
    Wait(0.3f);
    EXPECT_EQ(panel->infoText->text(), pattern);
    EXPECT_EQ(panel->lvlText->text(), "level 1\n(20 / 110)");
    // The day is over.
    DevPanel::SetInfoTextProvider(nullptr);
    Wait(0.3f);
    EXPECT_EQ(panel->infoText->text(), "");
}

TEST_F(DevPanelScreen, TheConsoleRunsThePanelsOwnOperations) {
    Show();
    // A console command moves the value and the shown panel's text at once, without a frame:
    // the console and the buttons call the same operation.
    EXPECT_NE(RunConsoleLine("level 3").find("\"levels\":[3,"), std::string::npos);
    EXPECT_EQ(panel->lvlText->text(), "level 4\n(0 / 271)");
    Press("LevelUp");
    EXPECT_EQ(account().Level(), 4);
    RunConsoleLine("global-level 20");
    EXPECT_EQ(panel->glvlText->text(), "global 8\n(0 / 26328)");
    RunConsoleLine("exp 70");
    EXPECT_EQ(panel->lvlText->text(), "level 5\n(70 / 366)");
    // The same steps through the panel and through the console end in the same account.
    RunConsoleLine("coins 1000");
    Press("CoinsSliderApply");
    EXPECT_EQ(account().SoftCurrency(), 2000);
    RunConsoleLine("effect auto_play on");
    EXPECT_TRUE(GlobalSettings::IS_AUTO_PLAY_ENABLED);
    Key(Key::F1);
    Key(Key::F1);
    EXPECT_TRUE(panel->toggles[1]->toggle->isOn());
}

TEST_F(DevPanelScreen, ThePanelSceneShowsTheGamesPanelOrItsOwn) {
    RegisterScenes();
    // The game's panel lives on the persistent managers object and is the one shown.
    GameObject::DontDestroyOnLoad(owner);
    ASSERT_TRUE(SceneManager::LoadScene("DevPanel"));
    Wait(kFrame);
    EXPECT_EQ(DevPanel::Instance(), panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->infoText->text().rfind("(", 0), 0u)
        << "a previewed recipe pattern: " << panel->infoText->text();
    EXPECT_EQ(panel->lvlText->text(), "level 1\n(0 / 110)");

    // Without one, the scene brings its own, which goes with the scene.
    Object::Destroy(owner);
    Wait(kFrame);
    ASSERT_EQ(DevPanel::Instance(), nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("DevPanel"));
    Wait(kFrame);
    DevPanel* own = DevPanel::Instance();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
    Key(Key::F1);
    EXPECT_FALSE(own->isVisible());
}

}  // namespace
}  // namespace sc
