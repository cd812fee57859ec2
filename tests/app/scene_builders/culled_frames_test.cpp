// The window's culling on the game's own frames: drawn as they come and as the culler leaves
// them, they look the same.
#include <algorithm>
#include <cstdlib>

#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_screen_fixture.h"
#include "platform/render/draw_culler.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "screens/map/location.h"

namespace sc {
namespace {

class CulledFrames : public GameScreenFixture {
protected:
    // Channel values that differ between the two drawings, and the largest difference.
    // The culled drawing writes its opaque batches without blending, as the window does.
    static std::pair<long, int> Compare(DrawCuller::Stats* stats = nullptr,
                                        std::size_t* opaqueBatches = nullptr) {
        SoftwareRenderer full(540, 960), culled(540, 960);
        DrawList list;
        FrameRenderer::Render(full, list);
        DrawCuller culler;
        culler.SetMeasureArea(true);
        culler.Cull(list, 540, 960);
        culled.BeginFrame(FrameRenderer::Background());
        culled.DrawGeometry(culler.Vertices(), culler.Indices(), culler.Batches());
        if (stats) *stats = culler.LastStats();
        if (opaqueBatches)
            *opaqueBatches =
                static_cast<std::size_t>(std::count_if(culler.Batches().begin(), culler.Batches().end(),
                                                       [](const DrawBatch& b) { return b.opaque; }));
        long differing = 0;
        int largest = 0;
        for (std::size_t i = 0; i < full.Pixels().size(); ++i) {
            const int d = std::abs(int(full.Pixels()[i]) - int(culled.Pixels()[i]));
            differing += d != 0;
            largest = std::max(largest, d);
        }
        return {differing, largest};
    }
};

TEST_F(CulledFrames, TheHomeScreenAndAStormyHugeBurgerDayLookTheSame) {
    StartToHome();
    auto [homeDiffering, homeLargest] = Compare();
    EXPECT_LE(homeLargest, 1);
    EXPECT_LT(homeDiffering, 540 * 960 * 4 / 500);

    Account& a = TheAccount();
    a.SetLevel(9);
    a.SetGlobalLevel(8);
    NextDay(GameSettings::Type::Bonus, GameSettings::BonusType::HugeBurger);
    GameScreenAutoplay bot;
    bot.accuracy = 1;
    bot.reaction = 0.1f;
    SetGameScreenAutoplay(bot);
    ASSERT_NE(OpenDay(), nullptr);
    Frames(1);
    if (Location* l = Day()->CurrentLocation()) l->SetStormy(true);
    Wait(20);  // a tall dish on the plate, the rain falling
    DrawCuller::Stats stats;
    std::size_t opaqueBatches = 0;
    auto [dayDiffering, dayLargest] = Compare(&stats, &opaqueBatches);
    EXPECT_LE(dayLargest, 1);
    EXPECT_LT(dayDiffering, 540 * 960 * 4 / 500);
    // And it was worth it: well under two thirds of the filling is left (the sky and ground
    // that now reach past the place's picture on every side add a little of their own).
    EXPECT_LT(stats.pixelsOut, stats.pixelsIn * 0.62);
    // The sky, the houses and the panel are opaque: some of it goes without blending.
    EXPECT_GT(opaqueBatches, 0u);
}

}  // namespace
}  // namespace sc
