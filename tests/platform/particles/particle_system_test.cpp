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

// The phase skips systems it found idle until something wakes one: every way of waking one
// (playing, emitting, adding a particle by hand, enabling one played while off, a stop callback
// playing a later one in the middle of the phase) runs it in the same phase as before.
TEST_F(ParticleSystemTest, IdleSystemsThatWakeRunInTheNextPhase) {
    ParticleSystem* first = Make("First", nullptr, 1, 0.05f);
    ParticleSystem* played = Make("Played", nullptr, 2, 1.0f);
    ParticleSystem* emitted = Make("Emitted", nullptr, 0, 1.0f);
    ParticleSystem* byHand = Make("ByHand", nullptr, 0, 1.0f);
    ParticleSystem* off = Make("Off", nullptr, 3, 1.0f);
    ParticleSystem* later = Make("Later", nullptr, 4, 1.0f);
    auto quiet = [] {
        for (int i = 0; i < 3; ++i) ParticleSystem::SimulateAll(0.1f, 0.1f);
    };
    quiet();

    played->Play();
    ParticleSystem::SimulateAll(0.1f, 0.1f);
    EXPECT_EQ(played->particleCount(), 2);

    quiet();
    emitted->Emit(1);
    ParticleSystem::SimulateAll(0.1f, 0.1f);
    ASSERT_EQ(emitted->emitter.Particles().size(), 1u);
    EXPECT_FLOAT_EQ(emitted->emitter.Particles()[0].age, 0.1f);

    quiet();
    Particle added{};
    added.lifetime = 1.0f;
    byHand->emitter.MutableParticles().push_back(added);
    ParticleSystem::SimulateAll(0.1f, 0.1f);
    ASSERT_EQ(byHand->emitter.Particles().size(), 1u);
    EXPECT_FLOAT_EQ(byHand->emitter.Particles()[0].age, 0.1f);

    quiet();
    off->gameObject()->SetActive(false);
    quiet();
    off->emitter.Play();
    quiet();
    EXPECT_EQ(off->particleCount(), 0);
    off->gameObject()->SetActive(true);
    ParticleSystem::SimulateAll(0.1f, 0.1f);
    EXPECT_EQ(off->particleCount(), 3);

    first->onStopped = [later] { later->Play(); };
    first->Play();
    ParticleSystem::SimulateAll(0.01f, 0.01f);  // the first particle is out
    EXPECT_EQ(first->particleCount(), 1);
    ParticleSystem::SimulateAll(0.1f, 0.1f);  // it dies, the first stops and plays the later one
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(later->particleCount(), 4);
}

TEST_F(ParticleSystemTest, SystemsMadeOrDestroyedByAStopCallbackLeaveThePhaseItsOwnList) {
    // The phase runs the systems it began with: one destroyed meanwhile is passed over, one made
    // meanwhile waits for the next phase, and the others each run once.
    ParticleSystem* first = Make("First", nullptr, 1, 0.05f);
    ParticleSystem* busy = Make("Busy", nullptr, 2, 1.0f);
    ParticleSystem* doomed = Make("Doomed", nullptr, 3, 1.0f);
    ParticleSystem* after = Make("After", nullptr, 4, 1.0f);
    ParticleSystem* made = nullptr;
    first->onStopped = [&] {
        made = Make("Made", nullptr, 5, 1.0f);
        made->Play();
        Object::DestroyImmediate(doomed->gameObject());
    };
    first->Play();
    busy->Play();
    doomed->Play();
    after->Play();
    ParticleSystem::SimulateAll(0.01f, 0.01f);
    ParticleSystem::SimulateAll(0.1f, 0.1f);  // the first stops: its callback runs mid-phase
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(first->isPlaying());
    ASSERT_EQ(busy->emitter.Particles().size(), 2u);
    EXPECT_FLOAT_EQ(busy->emitter.Particles()[0].age, 0.11f);
    ASSERT_EQ(after->emitter.Particles().size(), 4u);
    EXPECT_FLOAT_EQ(after->emitter.Particles()[0].age, 0.11f);
    EXPECT_EQ(made->particleCount(), 0);
    ParticleSystem::SimulateAll(0.1f, 0.1f);
    EXPECT_EQ(made->particleCount(), 5);
    EXPECT_FLOAT_EQ(after->emitter.Particles()[0].age, 0.21f);
}

}  // namespace sc
