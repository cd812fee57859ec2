// Every language on every menu: the home screen, each popup, the map and the plates. No text runs
// out of the box it was given (a paper's edge, a button, the space above a bar), however much
// longer the translation is than the English text.
#include <gtest/gtest.h>

#include "app/commands/shot_all.h"
#include "app/scene_builders/popups_by_name.h"
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/screens_fixture.h"
#include "localization/language_panel.h"
#include "localization/localization_manager.h"
#include "persistence/accessibility_settings.h"
#include "platform/ui/text.h"
#include "screens/day/day_recorder.h"
#include "screens/popups/achievement_list_panel.h"
#include "screens/popups/settings_paper_controller.h"

namespace sc {
namespace {

using TranslationsFit = ScreensFixture;

std::string PathOf(const GameObject* go) {
    std::string path;
    for (const Transform* t = go->transform(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

// Every shown text of the screen and of the persistent layer against its rectangle. A little
// slack for rounding; heights may pass the box a bit (a line is taller than its letters).
void ExpectEveryTextFits(const std::string& where) {
    SCOPED_TRACE(where);
    Canvas::UpdateAll();
    std::vector<GameObject*> roots = SceneManager::GetActiveScene()->GetRootGameObjects();
    roots.push_back(PersistentManagersObject());
    for (GameObject* root : roots)
        for (Text* t : root->GetComponentsInChildren<Text>(false)) {
            if (!t->isActiveAndEnabled() || t->text().empty()) continue;
            const Rect box = t->rectTransform()->rect();
            if (box.width <= 0 || box.height <= 0) continue;
            EXPECT_LE(t->renderedWidth(), box.width * 1.02f + 2)
                << PathOf(t->gameObject()) << " " << t->text();
            EXPECT_LE(t->renderedHeight(), box.height * 1.15f + 4)
                << PathOf(t->gameObject()) << " " << t->text();
        }
}

// Every language through the settings' chooser, the home screen, each popup, the map and the
// plates.
void ExpectEveryTextFitsEverywhere(ScreensFixture& f) {
    f.StartToHome();
    // A kept best day, so the map's first card shows its button and what the day was.
    DayReplay best;
    best.random[0] = 1;
    best.resultJson = R"({"successfulCount":188})";
    best.sessionType = GameSettings::Type::Bonus;
    best.bonusType = GameSettings::BonusType::ShuffledButtons;
    std::filesystem::path written;
    std::string error;
    ASSERT_TRUE(DayRecorder::Keep(DayRecorder::Folder(), best, written, error)) << error;
    const int languages = static_cast<int>(LocalizationManager::DefaultLanguageDatas().size());
    for (int language = 0; language < languages; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        if (language > 0) {  // through the settings' language chooser, as the player does
            PopupManager::Instance()->ShowSettingsPopup(0);
            f.Wait(1.2);
            SettingsPaperController* paper = PopupManager::Instance()->settingsPopup->settingsPaperController;
            paper->languagePanel->OnLanguageButtonPressed(+1);
            f.Tap(paper->closeButton);
            f.Wait(1.5);
        }
        ASSERT_EQ(GlobalSettings::LANGUAGE_ID, language);
        ExpectEveryTextFits("home");
        for (const char* const* name = PopupNames(); *name; ++name) {
            ASSERT_TRUE(RequestPopupByName(*name));
            f.Wait(5);  // past the fly-in and the counting
            ExpectEveryTextFits(*name);
            if (AchievementListPanel::Instance()) AchievementListPanel::Instance()->Hide();
            for (Popup* p : PersistentManagersObject()->GetComponentsInChildren<Popup>(false)) p->Hide(-1);
            f.Wait(1.5);
        }
        for (const char* screen : {"MapScreen", "OutfitScreen"}) {
            TransitionController::Instance()->GoToScene(screen, 0);
            ASSERT_TRUE(f.WaitForScene(screen));
            f.Wait(1.5);
            ExpectEveryTextFits(screen);
            TransitionController::Instance()->GoToScene("HomeScreen", 0);
            ASSERT_TRUE(f.WaitForScene("HomeScreen"));
            f.Wait(1);
        }
    }
}

TEST_F(TranslationsFit, EveryTextStaysInsideItsBoxInEveryLanguage) { ExpectEveryTextFitsEverywhere(*this); }

// The largest text size: every text grows where its box has room and stays inside it.
TEST_F(TranslationsFit, AtTheLargestTextSizeEveryTextStaysInsideItsBox) {
    AccessibilitySettings::textScale = AccessibilitySettings::MAX_TEXT_SCALE;
    AccessibilitySettings::NotifyChanged();
    ExpectEveryTextFitsEverywhere(*this);
    AccessibilitySettings::ResetToDefaults();
}

// The same at the other window shapes: long and tall phones, landscape and square.
class TranslationsFitAtShape : public ScreensFixture, public ::testing::WithParamInterface<ShotShape> {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        Input::SetScreenSize(GetParam().width, GetParam().height);
        Camera::SetTargetSize(GetParam().width, GetParam().height);
        GlobalSettings::SetScreenSize(GetParam().width, GetParam().height);
    }
};

TEST_P(TranslationsFitAtShape, EveryTextStaysInsideItsBoxInEveryLanguage) {
    ExpectEveryTextFitsEverywhere(*this);
}

std::vector<ShotShape> OtherShapes() {
    std::vector<ShotShape> shapes;
    for (const ShotShape& s : ShotShapes())
        if (s.width != 540 || s.height != 960) shapes.push_back(s);
    return shapes;
}

INSTANTIATE_TEST_SUITE_P(Shapes, TranslationsFitAtShape, ::testing::ValuesIn(OtherShapes()),
                         [](const ::testing::TestParamInfo<ShotShape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sc
