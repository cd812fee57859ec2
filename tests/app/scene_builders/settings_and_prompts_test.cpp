// The settings paper, the rating prompt and the tutorial as the player meets them on the home
// screen: every option takes effect, the language relabels what is on screen, and what should
// outlast a restart does.
#include <gtest/gtest.h>

#include <cmath>

#include "app/scene_builders/game_start.h"
#include "app/scene_builders/popups_by_name.h"
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/screens_fixture.h"
#include "localization/language_panel.h"
#include "localization/localization_manager.h"
#include "platform/services/link_opener.h"
#include "platform/video/video_surface.h"
#include "screens/popups/achievement_list_panel.h"
#include "screens/popups/rate_paper_controller.h"
#include "screens/popups/rate_popup.h"
#include "screens/popups/settings_paper_controller.h"
#include "screens/popups/tutorial_paper_controller.h"
#include "screens/popups/tutorial_popup.h"
#include "screens/top_bar/level_progress_bar.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/plain_button.h"
#include "widgets/simple_slider.h"

namespace sc {
namespace {

using SettingsAndPrompts = ScreensFixture;

SettingsPaperController* OpenSettings(ScreensFixture& f) {
    f.Tap(HomeScreenController::Instance()->settingsButton);
    f.Wait(1.2);
    return PopupManager::Instance()->settingsPopup->settingsPaperController;
}

// A player taps: anywhere on the switch flips it (and back), a segment picks its state, a tap
// on a volume's track sets it there; no text sits under a knob.
TEST_F(SettingsAndPrompts, ATapFlipsTheSwitchAndPicksTheSegmentUnderIt) {
    StartToHome();
    SettingsPaperController* paper = OpenSettings(*this);
    ASSERT_TRUE(GlobalSettings::IS_HAPTICS_ENABLED);
    for (bool expected : {false, true}) {
        Tap(paper->hapticsSlider);
        Wait(0.3);
        EXPECT_EQ(GlobalSettings::IS_HAPTICS_ENABLED, expected);
        EXPECT_FLOAT_EQ(paper->hapticsSlider->value(), expected ? 1.0f : 0.0f);
        EXPECT_EQ(paper->hapticsSlider->statusText->text(), expected ? "On" : "Off");
    }
    ASSERT_EQ(paper->graphicsSlider->stateTexts.size(), 3u);
    for (int state : {1, 0, 2}) {
        Tap(paper->graphicsSlider->stateTexts[static_cast<size_t>(state)]);
        EXPECT_EQ(static_cast<int>(GlobalSettings::GRAPHICS_QUALITY), state);
        for (int i = 0; i < 3; ++i)  // the chosen one lit, its label white on it
            EXPECT_EQ(paper->graphicsSlider->stateTexts[static_cast<size_t>(i)]->color.r == 1.0f, i == state);
    }
    EXPECT_EQ(paper->graphicsSlider->stateTexts[0]->text(), "Low");
    // The percentage stands beside the track, clear of the knob.
    Canvas::UpdateAll();
    Vector3 track[4], value[4];
    paper->musicSlider->gameObject()->transformAs<RectTransform>()->GetWorldCorners(track);
    paper->musicSlider->statusText->rectTransform()->GetWorldCorners(value);
    EXPECT_GE(value[0].x, track[2].x);
    Tap(paper->musicSlider);  // the middle of the track
    EXPECT_NEAR(GlobalSettings::MUSIC_VOLUME, 50, 8);
}

TEST_F(SettingsAndPrompts, EveryOptionTakesEffectAndOutlastsARestart) {
    StartToHome();
    SettingsPaperController* paper = OpenSettings(*this);
    ASSERT_EQ(Showing(), "settings");
    EXPECT_EQ(paper->musicSlider->statusText->text(), "100%");
    // The knob is round, not stretched over the track's height and beyond.
    EXPECT_NEAR(paper->musicSlider->handleRect->rect().height, 92, 0.5f);
    EXPECT_NEAR(paper->musicSlider->handleRect->rect().width, 86, 0.5f);
    // Music and sounds follow at once, haptics snap to on or off.
    paper->musicSlider->SetValue(0.37f);
    paper->musicSlider->OnSimpleSliderValueChanged.Invoke(paper->musicSlider->roundedValue);
    EXPECT_EQ(GlobalSettings::MUSIC_VOLUME, 37);
    EXPECT_EQ(paper->musicSlider->statusText->text(), "37%");
    EXPECT_NEAR(MusicManager::GetActualVolume(), 0.37f * MusicManager::MUSIC_VOLUME_MULTIPLIER, 1e-4);
    paper->soundsSlider->SetValue(0);
    paper->soundsSlider->OnSimpleSliderValueChanged.Invoke(paper->soundsSlider->roundedValue);
    EXPECT_EQ(GlobalSettings::SOUNDS_VOLUME, 0);
    EXPECT_EQ(paper->soundsSlider->statusText->text(), "Off");
    paper->hapticsSlider->SetValue(0.4f);
    paper->hapticsSlider->OnSimpleSliderValueChanged.Invoke(paper->hapticsSlider->roundedValue);
    EXPECT_FALSE(GlobalSettings::IS_HAPTICS_ENABLED);
    EXPECT_EQ(paper->hapticsSlider->statusText->text(), "Off");
    // The graphics quality changes no effect until the paper closes.
    ASSERT_EQ(GlobalSettings::GRAPHICS_QUALITY, GlobalSettings::GraphicsQuality::High);
    paper->graphicsSlider->SetValue(0);
    paper->graphicsSlider->OnSimpleSliderValueChanged.Invoke(paper->graphicsSlider->roundedValue);
    EXPECT_EQ(GlobalSettings::GRAPHICS_QUALITY, GlobalSettings::GraphicsQuality::Low);
    EXPECT_TRUE(GlobalSettings::IS_UI_SUNSHINE_ENABLED);
    EXPECT_EQ(paper->graphicsSlider->statusText->text(), "Low");
    EXPECT_FALSE(fs::exists(dir / "settings.qorel"));
    Tap(paper->closeButton);
    EXPECT_FALSE(GlobalSettings::IS_UI_SUNSHINE_ENABLED);
    EXPECT_FALSE(GlobalSettings::IS_FAST_TRANSITION_ENABLED);
    EXPECT_TRUE(fs::exists(dir / "settings.qorel"));
    Wait(1.5);
    EXPECT_EQ(Showing(), "");

    // A restart from nothing finds everything as it was left.
    GlobalSettings::ResetToStartValues();
    Engine::ResetForTests();
    StopManagers();
    ForgetGameStartedForTests();
    RegisterScenes();
    StartToHome();
    EXPECT_EQ(GlobalSettings::MUSIC_VOLUME, 37);
    EXPECT_EQ(GlobalSettings::SOUNDS_VOLUME, 0);
    EXPECT_FALSE(GlobalSettings::IS_HAPTICS_ENABLED);
    EXPECT_EQ(GlobalSettings::GRAPHICS_QUALITY, GlobalSettings::GraphicsQuality::Low);
    EXPECT_FALSE(GlobalSettings::IS_UI_SUNSHINE_ENABLED);
}

// The credits sheet closes from its own button; the button's glow breathes and turns only while
// the plain-button idle animation is on (Medium and High), and stays still at Low.
TEST_F(SettingsAndPrompts, TheCreditsSheetHasItsOwnCloseButtonWhoseIdleFollowsTheQuality) {
    for (const auto quality : {GlobalSettings::GraphicsQuality::High, GlobalSettings::GraphicsQuality::Low}) {
        SCOPED_TRACE(static_cast<int>(quality));
        GlobalSettings::SetGraphicsQuality(quality);
        const bool idle = quality != GlobalSettings::GraphicsQuality::Low;
        Open("HomeScreen");
        Wait(2);
        SettingsPaperController* paper = OpenSettings(*this);
        ASSERT_NE(paper, nullptr);
        Tap(paper->creditsButton);
        Wait(0.5);
        GameObject* sheet = paper->creditsRoot->gameObject();
        ASSERT_TRUE(sheet->activeInHierarchy());
        auto* close = sheet->GetComponentInChildren<PlainButton>();
        ASSERT_NE(close, nullptr);
        Transform* glow = close->back->transform();
        const float turnedFrom = glow->localRotation();
        Wait(0.6);
        EXPECT_EQ(std::abs(glow->localRotation() - turnedFrom) > 20, idle);
        EXPECT_EQ(glow->localScale().x < 0.99f, idle);
        Tap(close);
        Wait(0.5);
        EXPECT_FALSE(sheet->activeSelf());
        // The settings paper itself stays open under it.
        EXPECT_TRUE(paper->gameObject()->activeInHierarchy());
        paper->CloseButtonPressed();
        Wait(1);
    }
    GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::High);
}

TEST_F(SettingsAndPrompts, ChangingTheLanguageRelabelsEverythingOnScreenAtOnce) {
    StartToHome();
    TopLabelsController* labels = HomeScreenController::Instance()->topLabelsController;
    EXPECT_EQ(labels->locationTitle->text(), "Burger Bistro");
    SettingsPaperController* paper = OpenSettings(*this);
    EXPECT_EQ(paper->titleText->text(), "Settings");
    // Left from English wraps to Korean, the last language.
    paper->languagePanel->OnLanguageButtonPressed(-1);
    EXPECT_EQ(GlobalSettings::LANGUAGE_ID, 11);
    const std::string korean = LocalizationManager::GetLocalizedValue("settings");
    EXPECT_NE(korean, "Settings");
    EXPECT_EQ(paper->titleText->text(), korean);
    EXPECT_EQ(paper->titleText->font(), "korean");
    EXPECT_EQ(labels->locationTitle->text(), LocalizationManager::GetLocalizedValue("location_0"));
    EXPECT_EQ(labels->levelProgressBar->text->text(), LocalizationManager::GetLocalizedValue("level") + " 1");
    EXPECT_EQ(paper->musicSlider->titleText->text(), LocalizationManager::GetLocalizedValue("music"));
    // Every text anywhere takes the language's font, the popups' hidden ones too.
    for (Text* t : PersistentManagersObject()->GetComponentsInChildren<Text>(true))
        EXPECT_EQ(t->font(), "korean");
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
        for (Text* t : root->GetComponentsInChildren<Text>(true)) EXPECT_EQ(t->font(), "korean");
    Tap(paper->closeButton);
    Wait(1.5);
    // Kept for the next start.
    GlobalSettings::LANGUAGE_ID = 0;
    GlobalSettings::Load();
    EXPECT_EQ(GlobalSettings::LANGUAGE_ID, 11);
}

// The popups are built by the start-up before the texts load: each must still find its words
// when it shows, in the language chosen since.
TEST_F(SettingsAndPrompts, EveryPopupFindsItsTextsAfterTheStartUpAndALanguageChange) {
    StartToHome();
    SettingsPaperController* paper = OpenSettings(*this);
    for (int i = 0; i < 7; ++i) paper->languagePanel->OnLanguageButtonPressed(+1);  // Russian
    ASSERT_EQ(GlobalSettings::LANGUAGE_ID, 7);
    Tap(paper->closeButton);
    Wait(1.5);
    const std::string missing = "Localized text not found";
    for (const char* const* name = PopupNames(); *name; ++name) {
        SCOPED_TRACE(*name);
        ASSERT_TRUE(RequestPopupByName(*name));
        Wait(5);  // past the fly-in and the counting
        int shown = 0;
        for (Text* t : PersistentManagersObject()->GetComponentsInChildren<Text>(false)) {
            if (!t->isActiveAndEnabled() || t->text().empty()) continue;
            ++shown;
            EXPECT_EQ(t->text().find(missing), std::string::npos) << t->gameObject()->name;
        }
        EXPECT_GT(shown, 0);
        // Away at once, for the next.
        if (AchievementListPanel::Instance()) AchievementListPanel::Instance()->Hide();
        for (Popup* p : PersistentManagersObject()->GetComponentsInChildren<Popup>(false)) p->Hide(-1);
        Wait(1.5);
        ASSERT_EQ(PopupManager::Instance()->QueueLength(), 0);
    }
}

TEST_F(SettingsAndPrompts, TheRatingPromptFollowsItsRuleAndRememebersTheAnswer) {
    StartToHome();
    Account& a = TheAccount();
    struct Case {
        int location, level;
        bool won, rated;
        int dismissed;
        bool offered;
    };
    const Case cases[] = {
        {0, 1, true, false, 0, false},  // level 1 counts only away from the first place
        {2, 1, true, false, 0, true},   {0, 3, true, false, 0, true},  {4, 6, true, false, 2, true},
        {0, 3, false, false, 0, false},  // not right after a won boss fight
        {0, 3, true, true, 0, false},   {0, 6, true, false, 3, false}, {0, 4, true, false, 0, false},
    };
    for (const Case& c : cases) {
        a.SetLocationId(c.location);
        a.SetLevel(c.level);
        Account::IS_BOSSFIGHT_WON_RIGHT_NOW = c.won;
        GlobalSettings::IS_RATED = c.rated;
        GlobalSettings::RATE_SHOWN_COUNTER = c.dismissed;
        EXPECT_EQ(HomeScreenController::ShouldOfferRating(1000, -99999), c.offered)
            << c.location << " " << c.level << " " << c.dismissed;
    }
    // Within one visit, ten minutes apart at least.
    a.SetLocationId(0);
    a.SetLevel(3);
    GlobalSettings::IS_RATED = false;
    GlobalSettings::RATE_SHOWN_COUNTER = 0;
    EXPECT_FALSE(HomeScreenController::ShouldOfferRating(1000, 500));

    std::vector<std::string> opened;
    LinkOpener::SetLauncher([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Dismissed three times, it is offered no more; the fourth offer is the rating itself.
    for (int i = 0; i < 3; ++i) {
        HomeScreenController::Instance()->_lastRateShownTime = -99999;
        ASSERT_TRUE(HomeScreenController::Instance()->HandleRatePopup()) << i;
        Wait(2);
        ASSERT_EQ(Showing(), "") << "the rate popup is not in the list above";
        RatePaperController* rate = PopupManager::Instance()->ratePopup->ratePaperController;
        Tap(rate->closeButton);
        Wait(1.5);
        EXPECT_EQ(GlobalSettings::RATE_SHOWN_COUNTER, i + 1);
    }
    HomeScreenController::Instance()->_lastRateShownTime = -99999;
    EXPECT_FALSE(HomeScreenController::Instance()->HandleRatePopup());
    GlobalSettings::RATE_SHOWN_COUNTER = 0;
    ASSERT_TRUE(HomeScreenController::Instance()->HandleRatePopup());
    Wait(2);
    Tap(PopupManager::Instance()->ratePopup->ratePaperController->rateButton);
    EXPECT_TRUE(GlobalSettings::IS_RATED);
    EXPECT_EQ(opened, (std::vector<std::string>{RatePaperController::PROJECT_PAGE_URL}));
    LinkOpener::SetLauncher(nullptr);
}

TEST_F(SettingsAndPrompts, TheTutorialShowsTheTopicsMetAndKeepsItsPage) {
    StartToHome();
    for (int i = 0; i < 3; ++i) GlobalSettings::IS_TUTORIAL_SHOWN[i] = true;
    PopupManager::Instance()->ShowTutorialPopup(true, 0);
    Wait(1.5);
    TutorialPaperController* paper = PopupManager::Instance()->tutorialPopup->tutorialPaperController;
    EXPECT_EQ(paper->pageIndex, 2);  // the page just met
    EXPECT_EQ(paper->pageText->text(), "3 / 3");
    EXPECT_EQ(paper->titleText->text(), LocalizationManager::GetLocalizedValue("tutorial_title_2"));
    Tap(paper->arrowRight);  // stops at the last page met
    EXPECT_EQ(paper->pageIndex, 2);
    Tap(paper->arrowLeft);
    EXPECT_EQ(paper->pageIndex, 1);
    EXPECT_EQ(paper->pageText->text(), "2 / 3");
    Tap(paper->closeButton);
    Wait(1.5);
    EXPECT_FALSE(PopupManager::Instance()->tutorialPopup->gameObject()->activeSelf());
    // From the help button the page last viewed comes back.
    PopupManager::Instance()->ShowTutorialPopup(false, 0);
    Wait(1.5);
    EXPECT_EQ(paper->pageIndex, 1);
    // A change of screen closes it at once and takes it out of the queue: the request waiting
    // behind it gets its turn instead of waiting for a hide that never comes.
    PopupManager::Instance()->ShowSettingsPopup(0);
    SceneManager::Register("GameScreen", [] { GameObject::Create("Main Camera")->AddComponent<Camera>(); });
    TransitionController::Instance()->GoToScene("GameScreen", 0);
    EXPECT_FALSE(PopupManager::Instance()->tutorialPopup->gameObject()->activeSelf());
    EXPECT_EQ(PopupManager::Instance()->QueueLength(), 1);
    Frames(2);
    EXPECT_TRUE(PopupManager::Instance()->settingsPopup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace sc

namespace sc {
namespace {

TEST_F(SettingsAndPrompts, ATutorialPageWithItsClipPlaysItAndUncoversIt) {
    StartToHome();
    GlobalSettings::IS_TUTORIAL_SHOWN[0] = true;
    TutorialPaperController* paper = PopupManager::Instance()->tutorialPopup->tutorialPaperController;
    // The first page's own clip, as it ships.
    PopupManager::Instance()->ShowTutorialPopup(true, 0);
    Wait(1.5);
    EXPECT_EQ(paper->currentClip(), "tutorial_0.mp4");
    ASSERT_NE(paper->tutorialVideoPlayer, nullptr);
    EXPECT_TRUE(paper->tutorialVideoPlayer->player.IsPlaying());
    EXPECT_GT(paper->tutorialVideoPlayer->player.FramesShown(), 1);
    EXPECT_NEAR(paper->videoForegroundFiller->color.a, 0, 1e-3);  // faded once the clip was ready
    // A page whose clip is missing keeps its filler.
    paper->videoClips[0] = "no_such_clip.mp4";
    paper->LoadPage(0);
    paper->PlayVideo();
    Wait(1);
    EXPECT_EQ(paper->currentClip(), "");
    EXPECT_FALSE(paper->tutorialVideoPlayer->player.IsPlaying());
    EXPECT_GT(paper->videoForegroundFiller->color.a, 0.9f);
}

TEST_F(SettingsAndPrompts, AClosedTutorialHoldsNoVideoFrameAndPlaysAgainWhenReopened) {
    StartToHome();
    GlobalSettings::IS_TUTORIAL_SHOWN[0] = true;
    TutorialPaperController* paper = PopupManager::Instance()->tutorialPopup->tutorialPaperController;
    VideoSurface* surface = paper->tutorialVideoPlayer;
    ASSERT_NE(surface, nullptr);
    auto* image = surface->gameObject()->GetComponent<RawImage>();
    for (int round = 0; round < 2; ++round) {
        PopupManager::Instance()->ShowTutorialPopup(true, 0);
        Wait(1.5);
        EXPECT_TRUE(surface->player.IsPlaying()) << round;
        EXPECT_GT(surface->player.FramesShown(), 1) << round;
        EXPECT_TRUE(surface->hasTexture()) << round;
        EXPECT_NEAR(paper->videoForegroundFiller->color.a, 0, 1e-3) << round;  // uncovered each time
        EXPECT_EQ(image->texture.texture, surface->texture()) << round;
        Tap(paper->closeButton);
        Wait(1.5);
        EXPECT_FALSE(surface->player.IsPlaying()) << round;
        EXPECT_EQ(surface->player.Frame().rgba.capacity(), 0u) << round;
        EXPECT_FALSE(surface->hasTexture()) << round;
        EXPECT_TRUE(image->texture.texture.IsWhite()) << round;
    }
}

TEST_F(SettingsAndPrompts, TurningTutorialPagesUncoversEachPagesClipAndOnePageHasNoArrows) {
    StartToHome();
    GlobalSettings::IS_TUTORIAL_SHOWN[0] = true;
    TutorialPaperController* paper = PopupManager::Instance()->tutorialPopup->tutorialPaperController;
    PopupManager::Instance()->ShowTutorialPopup(true, 0);
    Wait(1.5);
    for (GameObject* go :
         {paper->arrowLeft->gameObject(), paper->arrowRight->gameObject(), paper->pageText->gameObject()})
        EXPECT_FALSE(go->activeInHierarchy()) << go->name;
    Tap(paper->closeButton);
    Wait(1.5);
    GlobalSettings::IS_TUTORIAL_SHOWN[1] = true;
    PopupManager::Instance()->ShowTutorialPopup(true, 0);
    Wait(1.5);
    EXPECT_TRUE(paper->arrowLeft->gameObject()->activeInHierarchy());
    EXPECT_EQ(paper->pageIndex, 1);
    // Back and forth: every page's own clip plays and its cover fades each time.
    for (int page : {0, 1, 0}) {
        Tap(page < paper->pageIndex ? paper->arrowLeft : paper->arrowRight);
        Wait(1.5);
        EXPECT_EQ(paper->pageIndex, page);
        EXPECT_EQ(paper->currentClip(), "tutorial_" + std::to_string(page) + ".mp4");
        EXPECT_TRUE(paper->tutorialVideoPlayer->player.IsPlaying()) << page;
        EXPECT_NEAR(paper->videoForegroundFiller->color.a, 0, 1e-3) << page;
    }
    // The huge day's page is named after the place's dish, as the day's banner names it.
    EXPECT_EQ(paper->titleText->text(), LocalizationManager::GetLocalizedValue("tutorial_title_0"));
    TheAccount().SetLocationId(3);
    Tap(paper->arrowRight);
    EXPECT_EQ(paper->titleText->text(), LocalizationManager::GetLocalizedValue("huge_taco_day"));
}

}  // namespace
}  // namespace sc
