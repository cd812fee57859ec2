// Costs of the media layer per frame: particle simulation, the physics step with a crowd of
// thrown pieces, mixing-side work (clip conversion), and rendering a music score.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_synth.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/physics_world.h"

namespace {

// Timed: one 60 Hz frame of a looping emitter kept at about `count` live particles, simulated
// and collected in world units for drawing. Outside the timing: two seconds to fill it.
void BM_ParticleFrame(benchmark::State& state) {
    const int count = int(state.range(0));
    sc::ParticleSettings s;
    s.startLifetime = 1.0f;
    s.rateOverTime = float(count);
    s.maxParticles = count * 2;
    s.gravityModifier = 1;
    s.startSpeed = {1, 3};
    sc::ParticleEmitter e(s);
    e.Seed(1);
    e.Play();
    for (int i = 0; i < 120; ++i) e.Simulate(1.0f / 60);
    std::vector<sc::DrawnParticle> drawn;
    for (auto _ : state) {
        e.Simulate(1.0f / 60);
        drawn.clear();
        e.CollectWorld(drawn);
        benchmark::DoNotOptimize(drawn.data());
    }
    state.counters["live"] = double(e.ParticleCount());
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000)->Arg(10000);

// `count` dynamic boxes in rows of 20 above a solid ground, as a crowd of thrown pieces.
void MakeCrowd(sc::PhysicsWorld& w, int count) {
    sc::BodyId ground = w.CreateBody(sc::BodyType::Static, {0, -5}, 0, 1, "Ground");
    w.AddBoxCollider(ground, {60, 1});
    for (int i = 0; i < count; ++i) {
        sc::BodyId b = w.CreateBody(sc::BodyType::Dynamic, {float(i % 20) * 1.2f - 12, float(i / 20) * 1.1f});
        w.AddBoxCollider(b, {1, 0.5f});
        w.SetGravityScale(b, 4);
    }
}

// Timed: one fixed step of the crowd from wherever the steps before left it. Each size runs as
// many steps as the library chooses, so the larger sizes time more of the fall and the smaller
// more of the resting pile: the sizes do not compare (the two below do).
void BM_PhysicsStep(benchmark::State& state) {
    const int count = int(state.range(0));
    sc::PhysicsWorld w;
    MakeCrowd(w, count);
    for (auto _ : state) w.Step();
    state.counters["bodies"] = double(w.BodyCount());
}
BENCHMARK(BM_PhysicsStep)->Arg(10)->Arg(100)->Arg(500);

constexpr int kFallSteps = 120;  // two seconds of fixed steps at 60 a second

// Timed: the same two seconds of every crowd, from the drop (the boxes falling, landing and
// piling up) to the 120th step, per iteration. Outside the timing: making the world again.
void BM_PhysicsFall(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<sc::PhysicsWorld>();
        MakeCrowd(*w, count);
        state.ResumeTiming();
        for (int i = 0; i < kFallSteps; ++i) w->Step();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["bodies"] = count + 1;
    state.SetItemsProcessed(state.iterations() * kFallSteps);
}
BENCHMARK(BM_PhysicsFall)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

// Timed: one fixed step of the crowd once it has settled (ten seconds of steps outside the
// timing): the cost of a resting pile, the same state whatever the number of iterations.
void BM_PhysicsStepSettled(benchmark::State& state) {
    const int count = int(state.range(0));
    sc::PhysicsWorld w;
    MakeCrowd(w, count);
    for (int i = 0; i < 600; ++i) w.Step();
    for (auto _ : state) w.Step();
    state.counters["bodies"] = double(w.BodyCount());
}
BENCHMARK(BM_PhysicsStepSettled)->Arg(10)->Arg(100)->Arg(500);

// Timed: a second of sound converted to the device's rate and channels, as a chunk is made
// once per clip.
void BM_ClipConversion(benchmark::State& state) {
    sc::AudioClip c;
    c.sampleRate = 44100;
    c.channels = 1;
    c.samples.assign(44100, 0.25f);
    for (auto _ : state) benchmark::DoNotOptimize(c.Converted(48000, 2));
}
BENCHMARK(BM_ClipConversion)->Unit(benchmark::kMicrosecond);

// Timed: the first music track rendered from its score (what a first launch does once); reading
// the score file is outside the timing.
void BM_RenderMusicTrack(benchmark::State& state) {
    std::ifstream in(STACKCHEF_SOURCE_CONTENT_DIR "/audio/music/kitchen_morning.json");
    std::stringstream text;
    text << in.rdbuf();
    const std::string score = text.str();
    for (auto _ : state) benchmark::DoNotOptimize(sc::SoundSynth::RenderScore(score, "kitchen_morning"));
}
BENCHMARK(BM_RenderMusicTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
