/*
 * Steps a ParticleEmitter by hand with chosen frame lengths and checks how many particles are
 * alive, where they are and when the system counts as finished. Settings are fixed when the
 * emitter is built, Play starts emission, Simulate emits and ages particles, and CollectWorld
 * gives the particles placed in the world for drawing. Most expectations rest on burst-only
 * settings, whose counts follow from the burst table alone. Child emitters are driven through
 * their parent.
 */
#include "platform/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace sc {

namespace {

// Bursts only, long-lived particles, so the live count is exactly what was emitted.
ParticleSettings BurstOnly(std::vector<ParticleBurst> bursts, float duration = 2.0f) {
    ParticleSettings s;
    s.duration = duration;
    s.looping = false;
    s.rateOverTime = 0;
    s.startLifetime = 100;
    // Without speed a particle stays where it was born unless gravity acts, which the position
    // checks below rely on.
    s.startSpeed = 0;
    s.bursts = std::move(bursts);
    return s;
}

// Live count after each frame of `frame` seconds.
std::vector<int> CountsOverTime(ParticleEmitter& e, float frame, int frames) {
    std::vector<int> counts;
    e.Play();
    for (int i = 0; i < frames; ++i) {
        e.Simulate(frame);
        counts.push_back(e.ParticleCount());
    }
    return counts;
}

}  // namespace

TEST(ParticleEmitter, BurstsEmitThePlannedCountsAtThePlannedTimes) {
    struct Case {
        const char* what;
        std::vector<ParticleBurst> bursts;
        float frame;
        std::vector<int> counts;  // after each frame
    };
    // A burst lists time, count, cycles and interval. A frame includes its start but not its end:
    // with 0.1 s frames a burst at 0.2 s shows up in the third frame. Three cycles of 2 from 0 s,
    // 0.1 s apart, give 2, 4, 6 and then stay at 6. In the last row the burst at 2.5 s lies beyond
    // the 2 s duration and is dropped.
    const Case cases[] = {
        {"one burst at the start", {{0.0f, 5}}, 0.1f, {5, 5, 5}},
        {"bursts at times", {{0.0f, 1}, {0.15f, 3}, {0.25f, 2}}, 0.1f, {1, 4, 6, 6}},
        {"a burst on a frame boundary belongs to the next frame", {{0.2f, 2}}, 0.1f, {0, 0, 2}},
        {"cycles with an interval", {{0.0f, 2, 3, 0.1f}}, 0.1f, {2, 4, 6, 6}},
        {"two cycles 0.11 s apart", {{0.0f, 1, 2, 0.11f}}, 0.1f, {1, 2, 2}},
        {"several in one long frame", {{0.0f, 1}, {0.1f, 2}, {0.2f, 3}}, 0.5f, {6, 6}},
        {"nothing after the duration", {{0.5f, 4}, {2.5f, 9}}, 1.0f, {4, 4, 4}},
    };
    for (const auto& c : cases) {
        ParticleEmitter e(BurstOnly(c.bursts));
        // The length of the expected list also sets how many frames are run.
        EXPECT_EQ(CountsOverTime(e, c.frame, int(c.counts.size())), c.counts) << c.what;
    }
}

TEST(ParticleEmitter, StartDelayShiftsEveryBurst) {
    auto s = BurstOnly({{0.0f, 3}, {0.2f, 1}});
    s.startDelay = 0.3f;
    ParticleEmitter e(s);
    // Bursts at 0.3 s and 0.5 s, each in the frame that starts there.
    EXPECT_EQ(CountsOverTime(e, 0.1f, 6), (std::vector<int>{0, 0, 0, 3, 3, 4}));
}

TEST(ParticleEmitter, LoopingRepeatsTheBurstsEveryDuration) {
    auto s = BurstOnly({{0.0f, 2}}, 0.5f);
    s.looping = true;
    ParticleEmitter e(s);
    // Four loops of 2 particles make 8. The burst due at exactly 2 s belongs to the next frame and
    // is not counted.
    auto counts = CountsOverTime(e, 0.25f, 8);  // two seconds: four loops
    EXPECT_EQ(counts.back(), 8);
    EXPECT_TRUE(e.IsEmitting());
}

TEST(ParticleEmitter, RateOverTimeEmitsEvenlyAcrossFrames) {
    ParticleSettings s;
    s.rateOverTime = 30;
    s.startLifetime = 100;
    s.duration = 10;
    ParticleEmitter e(s);
    e.Play();
    // Each frame is owed 30 / 60 = half a particle, so the fraction has to carry over between
    // frames; rounding it away each time would emit nothing or twice as many. The tolerance of 1
    // allows for float error at the last frame.
    for (int i = 0; i < 60; ++i) e.Simulate(1.0f / 60);
    EXPECT_NEAR(e.ParticleCount(), 30, 1);
}

TEST(ParticleEmitter, ParticlesDieAfterTheirLifetimeAndThenTheSystemStops) {
    auto s = BurstOnly({{0.0f, 10}}, 0.5f);
    // A pair is a range from which each particle gets its own lifetime, so the deaths are spread
    // out between 0.4 s and 0.8 s.
    s.startLifetime = {0.4f, 0.8f};
    ParticleEmitter e(s);
    int stopped = 0;
    e.onStopped = [&] { ++stopped; };
    e.Play();
    e.Simulate(0.1f);
    EXPECT_EQ(e.ParticleCount(), 10);
    EXPECT_TRUE(e.IsPlaying());
    e.Simulate(0.5f);  // 0.6 s: some have died, emission is over
    EXPECT_GT(e.ParticleCount(), 0);
    EXPECT_LT(e.ParticleCount(), 10);
    EXPECT_TRUE(e.IsPlaying());
    EXPECT_FALSE(e.IsEmitting());
    // At 0.9 s even the longest lifetime of 0.8 s has run out, and with emission over the system
    // stops.
    e.Simulate(0.3f);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
    // One more step after the end shows that onStopped is not called again.
    e.Simulate(0.3f);
    EXPECT_EQ(stopped, 1);
}

TEST(ParticleEmitter, StopKeepsLiveParticlesUnlessCleared) {
    ParticleSettings s;
    s.rateOverTime = 100;
    s.startLifetime = 5;
    ParticleEmitter e(s);
    e.Play();
    e.Simulate(0.1f);
    const int live = e.ParticleCount();
    ASSERT_GT(live, 5);
    // Stop without arguments ends only the emission. The system still counts as playing while
    // particles live, here for up to 5 s.
    e.Stop();
    e.Simulate(0.1f);
    EXPECT_EQ(e.ParticleCount(), live);  // no new ones, the old ones fly on
    EXPECT_TRUE(e.IsPlaying());
    e.Clear();
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
    e.Play();
    // The second argument also clears the particles, so the system is finished at once instead of
    // waiting for them to die.
    e.Stop(true, true);
    EXPECT_FALSE(e.IsPlaying());
}

TEST(ParticleEmitter, StartValuesStayWithinTheirRanges) {
    auto s = BurstOnly({{0.0f, 200}});
    s.startSize = {0.2f, 0.5f};
    s.startSpeed = {1.0f, 2.0f};
    s.startColor = {1, 0.5f, 0, 0.8f};
    ParticleEmitter e(s);
    // Seeding before Play makes the random start values the same on each run.
    e.Seed(3);
    e.Play();
    e.Simulate(0.001f);
    ASSERT_EQ(e.ParticleCount(), 200);
    for (const auto& p : e.Particles()) {
        EXPECT_GE(p.size, 0.2f);
        EXPECT_LE(p.size, 0.5f);
        const float speed = std::hypot(p.vx, p.vy);
        // The speed is recomputed from its two components, so rounding may put it just outside the
        // range; the size is stored directly and needs no tolerance.
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 2.0f + 1e-4f);
        EXPECT_EQ(p.color, s.startColor);
    }
}

TEST(ParticleEmitter, GravityPullsParticlesDownInTheWorld) {
    auto s = BurstOnly({{0.0f, 1}});
    s.gravityModifier = 1;
    s.radius = 0;
    ParticleEmitter e(s);
    e.SetPlacement({0, 0, 180});  // upside down: world gravity still points down
    e.Play();
    e.Simulate(0.001f);
    // One second of fall gives -9.81 / 2 = -4.905. Stepping adds a small error, about 0.1 if
    // velocity is updated before position, which the 0.2 tolerance covers.
    for (int i = 0; i < 50; ++i) e.Simulate(0.02f);
    std::vector<DrawnParticle> drawn;
    e.CollectWorld(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].y, -9.81f * 0.5f, 0.2f);
    EXPECT_NEAR(drawn[0].x, 0.0f, 1e-3f);
}

TEST(ParticleEmitter, WorldParticlesStayBehindWhileLocalOnesFollow) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        auto s = BurstOnly({{0.0f, 1}});
        s.space = space;
        // With no radius the particle is born exactly at the emitter, so its x can be compared
        // with the placement.
        s.radius = 0;
        ParticleEmitter e(s);
        e.SetPlacement({1, 2});
        e.Play();
        e.Simulate(0.01f);
        // The emitter moves after the particle was born at x = 1: a local particle is drawn at 10,
        // a world one stays at 1.
        e.SetPlacement({10, 2});
        std::vector<DrawnParticle> drawn;
        e.CollectWorld(drawn);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].x, space == ParticleSpace::Local ? 10.0f : 1.0f, 1e-4f);
    }
}

TEST(ParticleEmitter, ChildrenPlayStopAndCountAlongWithTheirParent) {
    ParticleEmitter fire(BurstOnly({{0.0f, 2}}), "fire");
    ParticleSettings sparks = BurstOnly({{0.1f, 3}});
    sparks.startColor.a = 0.5f;  // each layer has its own start alpha
    sparks.sortingOrder = 2;
    fire.AddChild(sparks, "sparks", {0, 1});
    fire.AddChild(BurstOnly({{0.0f, 1}}), "glow");
    ASSERT_NE(fire.FindChild("sparks"), nullptr);
    EXPECT_EQ(fire.FindChild("smoke"), nullptr);

    fire.Play();
    // 0.15 s takes in the bursts at 0 s and at 0.1 s, so the whole effect holds 2 + 3 + 1 = 6
    // particles while the parent alone holds 2.
    fire.Simulate(0.15f);
    EXPECT_EQ(fire.ParticleCount(), 2);
    EXPECT_EQ(fire.ParticleCount(true), 6);
    std::vector<DrawnParticle> drawn;
    fire.CollectWorld(drawn);
    ASSERT_EQ(drawn.size(), 6u);
    int halfAlpha = 0;
    // Each drawn particle points to the settings of the emitter it came from, and sorting order 2
    // singles out the sparks layer here.
    for (const auto& d : drawn)
        if (d.settings->sortingOrder == 2) {
            ++halfAlpha;
            EXPECT_FLOAT_EQ(d.color.a, 0.5f);
            EXPECT_NEAR(d.y, 1.0f, 1e-4f);  // placed by its offset
        }
    EXPECT_EQ(halfAlpha, 3);

    fire.Stop(true, true);
    EXPECT_EQ(fire.ParticleCount(true), 0);
    EXPECT_FALSE(fire.IsPlaying());
    // Playing only the parent leaves the children quiet.
    fire.Play(false);
    // Long enough to pass the sparks' burst at 0.1 s, so a total of 2 proves that the children did
    // not start.
    fire.Simulate(0.2f);
    EXPECT_EQ(fire.ParticleCount(true), 2);
}

TEST(ParticleEmitter, MaxParticlesCapsEmission) {
    auto s = BurstOnly({{0.0f, 50}});
    s.maxParticles = 20;
    ParticleEmitter e(s);
    e.Play();
    e.Simulate(0.1f);
    EXPECT_EQ(e.ParticleCount(), 20);
    // A direct Emit obeys the same cap: with 20 of 20 alive it adds nothing.
    e.Emit(5);
    EXPECT_EQ(e.ParticleCount(), 20);
}

TEST(ParticleEmitter, SizeAndAlphaMoveOverTheLifetime) {
    auto s = BurstOnly({{0.0f, 1}});
    s.startLifetime = 1;
    s.startSize = 2;
    s.endSizeMultiplier = 0;
    s.endAlphaMultiplier = 0;
    ParticleEmitter e(s);
    e.Play();
    // Half of the 1 s lifetime has passed, so both multipliers stand midway between 1 and 0: size
    // 2 * 0.5 = 1 and alpha 0.5.
    e.Simulate(0.5f);
    std::vector<DrawnParticle> drawn;
    e.CollectWorld(drawn);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].size, 1.0f, 1e-3f);
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-3f);
}

}  // namespace sc
