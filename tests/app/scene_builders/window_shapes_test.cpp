// Every window shape the game is made for: phones short, long and tall, landscape and square.
// No picture shows a flat band of one colour at its edges (bare sky above the scenery when the
// view pans, empty columns beside the place), and the home screen's buttons stay beside the place.
#include <gtest/gtest.h>

#include "app/commands/edge_bands.h"
#include "app/commands/shot_all.h"
#include "app/scene_builders/popups_by_name.h"
#include "app/scene_builders/screen_builders.h"
#include "app/scene_builders/screens_fixture.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "screens/popups/achievement_list_panel.h"
#include "screens/top_bar/level_progress_bar.h"
#include "screens/top_bar/top_labels_controller.h"
#include "widgets/counter_label.h"

namespace sc {
namespace {

class WindowShapes : public ScreensFixture, public ::testing::WithParamInterface<ShotShape> {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        const ShotShape s = GetParam();
        Input::SetScreenSize(s.width, s.height);
        Camera::SetTargetSize(s.width, s.height);
        GlobalSettings::SetScreenSize(s.width, s.height);
    }

    // The frame as the window would show it, against the 2 % rule.
    void ExpectNoFlatEdgeBand(const std::string& where) {
        SCOPED_TRACE(where);
        const ShotShape s = GetParam();
        SoftwareRenderer renderer(s.width, s.height);
        DrawList list;
        FrameRenderer::Render(renderer, list);
        float share = 0;
        const EdgeBand band = WidestFlatEdgeBand(s.width, s.height, renderer.Pixels(), &share);
        EXPECT_LE(share, 0.02f) << band.edge << " band of " << band.width << " px";
    }
};

TEST_P(WindowShapes, NoPictureHasAFlatBandAtItsEdges) {
    SceneManager::LoadScene("Startup");
    for (int i = 0; i < 2; ++i) {
        Wait(0.5);
        ExpectNoFlatEdgeBand("loading");
    }
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    Wait(1.0);
    ExpectNoFlatEdgeBand("home");
    for (const char* const* name = PopupNames(); *name; ++name) {
        ASSERT_TRUE(RequestPopupByName(*name));
        Wait(0.6);  // mid-flight, the dimmed home behind
        ExpectNoFlatEdgeBand(std::string(*name) + " flying in");
        Wait(2.5);
        ExpectNoFlatEdgeBand(*name);
        if (AchievementListPanel::Instance()) AchievementListPanel::Instance()->Hide();
        for (Popup* p : PersistentManagersObject()->GetComponentsInChildren<Popup>(false)) p->Hide(-1);
        Wait(1.5);
    }
    for (const char* screen : {"MapScreen", "OutfitScreen", "GameScreen"}) {
        TransitionController::Instance()->GoToScene(screen, 0);
        ASSERT_TRUE(WaitForScene(screen));
        for (double at : {0.5, 1.5, 3.0}) {
            Wait(at < 1 ? at : 1.0 + (at - 1.5));
            ExpectNoFlatEdgeBand(std::string(screen) + " at " + std::to_string(at));
        }
        TransitionController::Instance()->GoToScene("HomeScreen", 0);
        ASSERT_TRUE(WaitForScene("HomeScreen"));
        Wait(1);
    }
}

// The quest and settings buttons sit beside the place, not out at a landscape window's edges:
// no farther from the play button than the window's height.
TEST_P(WindowShapes, TheCornerButtonsStayWithinReachOfThePlace) {
    StartToHome();
    HomeScreenController* home = HomeScreenController::Instance();
    ASSERT_NE(home, nullptr);
    const ShotShape s = GetParam();
    const Vector2 play = ScreenPoint(home->playButton);
    for (AnimatedButton* b : {home->questButton, home->settingsButton, home->mapButton, home->outfitButton}) {
        const Vector2 p = ScreenPoint(b);
        EXPECT_LE(std::abs(p.x - play.x), 0.4f * s.height + 1) << b->gameObject()->name;
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, s.width);
    }
}

// Big balances: seven digits and more keep a margin inside their pill on every counter at the top.
using BigNumbers = ScreensFixture;

TEST_F(BigNumbers, KeepAMarginInTheirPill) {
    StartToHome();
    TopLabelsController* top = HomeScreenController::Instance()->topLabelsController;
    ASSERT_NE(top, nullptr);
    for (CounterLabel* counter : {top->softCurrencyPanel, top->hardCurrencyPanel, top->comboPointsPanel}) {
        ASSERT_NE(counter, nullptr);
        auto* pill = counter->transform()->parent()->Find("Back")->gameObject()->transformAs<RectTransform>();
        for (float value : {1234567.0f, 98765432.0f, 999999999.0f}) {
            counter->SetValue(value);
            Canvas::UpdateAll();
            Text* t = counter->text;
            Vector3 box[4], back[4];
            t->rectTransform()->GetWorldCorners(box);
            pill->GetWorldCorners(back);
            const float scale = (back[2].x - back[0].x) / pill->rect().width;  // world units per canvas unit
            // The digits end a margin short of the pill's right end.
            const float end = box[0].x + t->renderedWidth() * scale;
            EXPECT_LE(end, back[2].x - 20 * scale) << t->text();
            EXPECT_LE(t->renderedWidth(), t->rectTransform()->rect().width + 1) << t->text();
        }
    }
}

// The level bar's knob rides the fill's end; where it would cross the label it fades away.
using LevelBarKnob = ScreensFixture;

TEST_F(LevelBarKnob, TheKnobNeverCoversTheLabel) {
    StartToHome();
    LevelProgressBar* bar = HomeScreenController::Instance()->topLabelsController->levelProgressBar;
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->edge, nullptr);
    int hidden = 0, shown = 0;
    for (float amount = 0.05f; amount <= 1.0f; amount += 0.05f) {
        bar->SetAmount(amount);
        Canvas::UpdateAll();
        Vector3 knob[4];
        bar->edge->rectTransform()->GetWorldCorners(knob);
        const Vector3 mid = bar->text->transform()->position();
        Vector3 box[4];
        bar->text->rectTransform()->GetWorldCorners(box);
        const float scale = (box[2].x - box[0].x) / bar->text->rectTransform()->rect().width;
        const float half = bar->text->renderedWidth() * 0.5f * scale, margin = 30 * scale;
        const bool overLabel = knob[2].x > mid.x - half && knob[0].x < mid.x + half;
        if (overLabel) {
            EXPECT_EQ(bar->edge->color.a, 0.0f) << "at " << amount;
            ++hidden;
        } else if (knob[2].x < mid.x - half - margin || knob[0].x > mid.x + half + margin) {
            EXPECT_EQ(bar->edge->color.a, 1.0f) << "at " << amount;
            ++shown;
        }
    }
    EXPECT_GT(hidden, 0);
    EXPECT_GT(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes, ::testing::ValuesIn(ShotShapes()),
                         [](const ::testing::TestParamInfo<ShotShape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sc
