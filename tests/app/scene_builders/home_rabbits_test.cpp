// The home screen's strolling rabbits, headless after a start-up: they come out of the scene's
// pool, walk straight across over the scenery and under the buttons, and go back to the pool
// once they have left; with a boss fight due none come.
#include <map>
#include <set>

#include "app/scene_builders/screens_fixture.h"
#include "characters/rabbit.h"
#include "characters/rabbits_home_screen_controller.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "playfield/object_pooler.h"
#include "screens/map/location.h"
#include "screens/map/location_manager.h"

namespace sc {
namespace {

using HomeRabbits = ScreensFixture;

// Where each object's first and last draw falls in the frame's drawing order.
struct DrawSpan {
    std::size_t first = SIZE_MAX, last = 0;
    bool drawn() const { return first != SIZE_MAX; }
};

std::map<std::uint64_t, DrawSpan> DrawSpans() {
    DrawList list;
    FrameRenderer::BuildDrawList(list, 540, 960);
    std::map<std::uint64_t, DrawSpan> spans;
    const std::vector<std::uint64_t> tags = list.DrawnTags();
    for (std::size_t i = 0; i < tags.size(); ++i) {
        DrawSpan& s = spans[tags[i]];
        s.first = std::min(s.first, i);
        s.last = std::max(s.last, i);
    }
    return spans;
}

// Every draw of the object and of the objects below it.
DrawSpan SpanOf(const std::map<std::uint64_t, DrawSpan>& spans, GameObject* go) {
    DrawSpan out;
    auto it = spans.find(static_cast<std::uint64_t>(go->GetInstanceID()));
    if (it != spans.end()) out = it->second;
    for (Transform* child : go->transform()->children()) {
        const DrawSpan c = SpanOf(spans, child->gameObject());
        if (!c.drawn()) continue;
        out.first = std::min(out.first, c.first);
        out.last = std::max(out.last, c.last);
    }
    return out;
}

TEST_F(HomeRabbits, StrollAcrossOverTheSceneryUnderTheButtonsAndGoBackToThePool) {
    StartToHome();
    HomeScreenController* home = HomeScreenController::Instance();
    ASSERT_NE(home, nullptr);
    RabbitsHomeScreenController* crowd = home->rabbitsHomeScreenController;
    ASSERT_NE(crowd, nullptr);
    ObjectPooler* pool = ObjectPooler::Instance();
    ASSERT_NE(pool, nullptr);
    const int poolSize = pool->PoolSize(Rabbit::POOL_TAG);
    ASSERT_GT(poolSize, 0);

    struct Walk {
        float firstX = 0, lastX = 0, exitX = 0;
        bool over = false;
    };
    std::map<Rabbit*, Walk> walks;  // the current (or last) visit of each rabbit object
    int visits = 0;
    // The crowd listened first, so by now it has handed the rabbit back.
    Rabbit::ReadyToBeDestroyed.Add(this, [&](Rabbit* r) {
        auto it = walks.find(r);
        if (it == walks.end()) return;
        Walk& w = it->second;
        w.lastX = r->transform()->position().x;
        EXPECT_LT(std::fabs(w.lastX - w.exitX), 1.0f) << "left at " << w.lastX << " for " << w.exitX;
        EXPECT_GT(std::fabs(w.lastX - w.firstX), 15.0f);  // straight across, edge to edge
        EXPECT_FALSE(r->gameObject()->activeSelf());
        EXPECT_EQ(r->transform()->parent(), pool->transform());
        w.over = true;
        ++visits;
    });
    bool checkedDrawing = false;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        Frames(1);
        // On screen and in the pool add up to the pool, at every moment.
        ASSERT_EQ(static_cast<int>(crowd->rabbits.size()) + pool->AvailableCount(Rabbit::POOL_TAG), poolSize);
        for (Rabbit* r : crowd->rabbits) {
            const float x = r->transform()->position().x;
            auto [it, fresh] = walks.try_emplace(r);
            // A rabbit may come out again in the frame it went back.
            if (fresh || it->second.over) it->second = Walk{x, x, r->exitPoint.x, false};
            Walk& w = it->second;
            // Always on its way to the exit.
            EXPECT_LE(std::fabs(x - w.exitX), std::fabs(w.lastX - w.exitX) + 1e-4f);
            w.lastX = x;
        }
        // Once a few walk, the draws: scenery first, then the rabbits, then the screen's canvas.
        if (!checkedDrawing && crowd->rabbits.size() >= 2 && frame % 30 == 0) {
            const auto spans = DrawSpans();
            const DrawSpan scenery = SpanOf(spans, LocationManager::Instance()->location()->gameObject());
            const DrawSpan play = SpanOf(spans, home->playButton->gameObject());
            const DrawSpan labels = SpanOf(spans, home->topLabelsController->gameObject());
            int drawnRabbits = 0;
            for (Rabbit* r : crowd->rabbits) {
                const DrawSpan s = SpanOf(spans, r->gameObject());
                if (!s.drawn()) continue;
                ++drawnRabbits;
                EXPECT_GT(s.first, scenery.last);
                EXPECT_LT(s.last, play.first);
                EXPECT_LT(s.last, labels.first);
            }
            checkedDrawing = drawnRabbits >= 2;
        }
    }
    Rabbit::ReadyToBeDestroyed.Remove(this);
    EXPECT_TRUE(checkedDrawing);
    EXPECT_GE(visits, poolSize + 2);
    EXPECT_GE(crowd->RabbitEntryCounter(), visits);  // rabbits came back out of the pool
    // From both sides.
    std::set<int> directions;
    for (auto& [r, w] : walks) directions.insert(w.exitX > w.firstX ? 1 : -1);
    EXPECT_EQ(directions.size(), 2u);
}

// A view wider than the place (a square window shows 19.2 units across, the place is 12.4): the
// rabbits walk in from the view's edges, so the ground goes on past both sides, in the weather.
TEST_F(HomeRabbits, TheGroundGoesOnPastThePlaceForWideViews) {
    StartToHome();
    const float viewHalfWidth = 9.6f;  // a 960 x 960 window
    for (int id = 0; id < 5; ++id) {
        SCOPED_TRACE(id);
        Location* place = LocationManager::Instance()->LoadLocation(id);
        ASSERT_NE(place, nullptr);
        ASSERT_EQ(place->sideGrounds.size(), 2u);
        const float placeHalfWidth = place->sideGroundCalm.WorldSize().x / 2;
        for (SpriteRenderer* side : place->sideGrounds) {
            const Bounds b = side->bounds();
            // From over the place's edge out past the view's, down to the bottom of the view.
            const bool left = b.center.x < 0;
            EXPECT_LT(left ? -b.max().x : b.min().x, placeHalfWidth);
            EXPECT_GT(left ? -b.min().x : b.max().x, viewHalfWidth);
            EXPECT_LT(b.min().y, -9.6f);
            EXPECT_GT(side->sortingOrder, place->sortingOrder);  // no seam where they meet
        }
        for (bool stormy : {true, false}) {
            place->SetStormy(stormy);
            for (SpriteRenderer* side : place->sideGrounds)
                EXPECT_EQ(side->sprite.artName,
                          "scenery/location_" + std::to_string(id) + "_front" + (stormy ? "_stormy" : ""));
        }
    }
}

TEST_F(HomeRabbits, NoneComeWhileABossFightWaits) {
    StartToHome();
    TheAccount().SetExperiencePoints(100000);
    ASSERT_TRUE(TheAccount().IsBossFightAvailable());
    SceneManager::LoadScene("HomeScreen");
    ASSERT_TRUE(WaitForScene("HomeScreen"));
    Wait(10);
    RabbitsHomeScreenController* crowd = HomeScreenController::Instance()->rabbitsHomeScreenController;
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->RabbitEntryCounter(), 0);
    EXPECT_TRUE(crowd->rabbits.empty());
}

}  // namespace
}  // namespace sc
