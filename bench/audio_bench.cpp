// What the cue and music managers cost: bringing them up with every shipped clip (part of the
// start-up before the first home-screen frame; the clips come from the render cache, as on
// every start after the first), and one cue with a sound and a haptic.
#include <benchmark/benchmark.h>

#include "audio/audio_managers.h"
#include "audio/haptic_and_sound_manager.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

// Timed: bringing up the cue and music managers on a fresh object with every shipped clip read
// from the warm render cache. Outside the timing: the engine reset and the emptied clip memo.
void BM_AddAudioManagers(benchmark::State& state) {
    sc::Log::SetQuiet(true);
    sc::AudioClips::Get("win");  // a first render fills the cache outside the timing
    for (auto _ : state) {
        state.PauseTiming();
        sc::Engine::ResetForTests();
        sc::AudioClips::ClearCache();
        state.ResumeTiming();
        sc::AddAudioManagers(sc::GameObject::Create("Managers"), {});
        benchmark::DoNotOptimize(sc::HapticAndSoundManager::Instance());
    }
    sc::Engine::ResetForTests();
    sc::Log::SetQuiet(false);
}
BENCHMARK(BM_AddAudioManagers)->Unit(benchmark::kMillisecond)->Iterations(5);

// Timed: a button press, the cue's light impact (no controller connected) and its one-shot sound.
void BM_UsualButtonCue(benchmark::State& state) {
    sc::Log::SetQuiet(true);
    sc::Engine::ResetForTests();
    sc::AddAudioManagers(sc::GameObject::Create("Managers"), {});
    sc::Engine::Frame(1.0f / 60);
    auto* null = dynamic_cast<sc::NullAudioBackend*>(&sc::Audio::Backend());
    for (auto _ : state) {
        sc::HapticAndSoundManager::UsualButton();
        if (null) null->ClearHistory();
        sc::Audio::Update(0.2);  // the one-shot ends, so voices do not pile up
    }
    sc::Engine::ResetForTests();
    sc::Log::SetQuiet(false);
}
BENCHMARK(BM_UsualButtonCue);

}  // namespace
