/*
 * Checks the particle component inside a running engine, where effects are built from nested game
 * objects and each system below the played one acts as a further layer. Engine frames advance the
 * simulation, while Draw turns one system's live particles into quads in a draw list. The last
 * test bypasses the frame loop and passes the scaled and the real time step to SimulateAll
 * directly. Engine state is global, so the fixture resets it around each test.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/draw_list.h"

namespace sc {

namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }

    // Builds a one-shot system whose count is known: with no rate and a single burst at time zero,
    // it holds exactly `burst` particles until `lifetime` has passed. A null parent makes a
    // separate effect; otherwise the system becomes a layer of its parent's effect.
    static ParticleSystem* Make(const char* name, Transform* parent, int burst, float lifetime) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().looping = false;
        ps->main().duration = 0.1f;
        ps->main().rateOverTime = 0;
        ps->main().startLifetime = lifetime;
        ps->main().bursts = {{0.0f, burst}};
        return ps;
    }
};

}  // namespace

TEST_F(ParticleSystemTest, AComposedEffectPlaysItsLayersAndStopsWhenAllAreGone) {
    ParticleSystem* dust = Make("Dust", nullptr, 6, 0.3f);
    ParticleSystem* crumbs = Make("Crumbs", dust->transform(), 4, 0.6f);
    // The sparks hang below the crumbs, two levels under the dust, so the total of 6 + 4 + 2 = 12
    // shows that playing and counting reach the full depth.
    Make("Sparks", crumbs->transform(), 2, 0.2f);
    int stopped = 0;
    dust->onStopped = [&] { ++stopped; };
    dust->transform()->SetPosition({2, 3, 0});

    dust->Play();
    Engine::RunHeadless(1);
    EXPECT_EQ(dust->particleCount(), 6);
    EXPECT_EQ(dust->particleCount(true), 12);
    EXPECT_TRUE(dust->isPlaying());
    Engine::RunHeadless(24);  // 0.4 s: the dust and the sparks are gone, crumbs fly on
    EXPECT_EQ(dust->particleCount(), 0);
    EXPECT_EQ(crumbs->particleCount(), 4);
    // By default the question covers the layers below as well, so the crumbs keep the dust playing
    // although its own particles are gone.
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_FALSE(dust->isPlaying(false));
    // About 0.9 s in all, beyond the crumbs' 0.6 s, so the last layer has emptied.
    Engine::RunHeadless(30);
    EXPECT_FALSE(dust->isPlaying());
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, StopWithClearEmptiesEveryLayerAndDrawingShowsEachParticle) {
    ParticleSystem* fire = Make("Fire", nullptr, 5, 5.0f);
    Make("Glow", fire->transform(), 3, 5.0f);
    fire->Play();
    Engine::RunHeadless(2);
    DrawList list;
    RenderContext ctx(list);
    // Draws this system only: 5 commands, not the 8 particles of fire and glow together.
    fire->Draw(ctx);
    EXPECT_EQ(list.CommandCount(), 5u);  // one quad per live particle of this layer
    fire->Stop(true, true);
    EXPECT_EQ(fire->particleCount(true), 0);
    EXPECT_FALSE(fire->isPlaying());
}

TEST_F(ParticleSystemTest, EachSystemDrawsItsOwnPicture) {
    ParticleSystem* stars = Make("Stars", nullptr, 3, 5.0f);
    stars->main().texture = "demo/star";
    ParticleSystem* dots = Make("Dots", nullptr, 3, 5.0f);
    stars->Play();
    dots->Play();
    Engine::RunHeadless(1);
    std::uint32_t starPage = 0, dotPage = 0;
    // Each system is drawn into a list of its own and its page is written back through the paired
    // pointer. The dots were given no texture, so they check the default picture.
    for (auto [ps, page] : {std::pair{stars, &starPage}, std::pair{dots, &dotPage}}) {
        DrawList list;
        RenderContext ctx(list);
        ps->Draw(ctx);
        // The list is finished before its batches are read.
        list.Finish();
        ASSERT_EQ(list.Batches().size(), 1u);  // one picture per system: one batch
        *page = list.Batches()[0].page;
    }
    EXPECT_NE(starPage, 0u);  // neither is drawn as a flat white square
    EXPECT_NE(dotPage, 0u);
}

TEST_F(ParticleSystemTest, SimulationFollowsTheGameTimeScale) {
    ParticleSystem* scaled = Make("Scaled", nullptr, 1, 0.5f);
    ParticleSystem* real = Make("Real", nullptr, 1, 0.5f);
    real->useUnscaledTime = true;
    scaled->Play();
    real->Play();
    // The arguments are the scaled and the unscaled step. With a 0.5 s lifetime the particle on
    // scaled time is 0.1 s old and alive, while the one on real time is emitted and expires within
    // the same 0.6 s step.
    ParticleSystem::SimulateAll(0.1f, 0.6f);
    EXPECT_EQ(scaled->particleCount(), 1);
    EXPECT_EQ(real->particleCount(), 0);
}

}  // namespace sc
