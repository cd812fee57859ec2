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
    StartToHome();
    ExpectNoFlatEdgeBand("home");
    for (const char* const* name = PopupNames(); *name; ++name) {
        ASSERT_TRUE(RequestPopupByName(*name));
        Wait(0.6);  // mid-flight, the dimmed home behind
        ExpectNoFlatEdgeBand(std::string(*name) + " flying in");
        Wait(2.5);
        ExpectNoFlatEdgeBand(*name);
        if (AchievementListPanel::Instance) AchievementListPanel::Instance->Hide();
        for (Popup* p : PersistentManagersObject()->GetComponentsInChildren<Popup>(false)) p->Hide(-1);
        Wait(1.5);
    }
    for (const char* screen : {"MapScreen", "OutfitScreen", "GameScreen"}) {
        TransitionController::Instance->GoToScene(screen, 0);
        ASSERT_TRUE(WaitForScene(screen));
        for (double at : {0.5, 1.5, 3.0}) {
            Wait(at < 1 ? at : 1.0 + (at - 1.5));
            ExpectNoFlatEdgeBand(std::string(screen) + " at " + std::to_string(at));
        }
        TransitionController::Instance->GoToScene("HomeScreen", 0);
        ASSERT_TRUE(WaitForScene("HomeScreen"));
        Wait(1);
    }
}

// The quest and settings buttons sit beside the place, not out at a landscape window's edges:
// no farther from the play button than the window's height.
TEST_P(WindowShapes, TheCornerButtonsStayWithinReachOfThePlace) {
    StartToHome();
    HomeScreenController* home = HomeScreenController::Instance;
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

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapes, ::testing::ValuesIn(ShotShapes()),
                         [](const ::testing::TestParamInfo<ShotShape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sc
