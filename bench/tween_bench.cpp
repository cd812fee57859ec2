// One frame of n float tweens with an out-back curve: ours (through a getter and a setter,
// with delays, loops, tags and callbacks available) against the tweeny library of the
// distribution (a value returned by each step). Both write every value into the same array.
// The tweens are long enough that none ends during a run, so every frame does the same work.
// The Target pairs time what the game's shortcut calls do: each tween moves a scene object's
// local x (ours through Tweens::LocalMoveX, tweeny's step written into the same transform).
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDurationSeconds = 10000.0f;
constexpr std::uint32_t kDurationMs = 10000u * 1000u;
constexpr std::int32_t kFrameMs = 16;

// Ours, side: one frame of every tween through the tween engine (getter and setter into the array).
void BM_TweenUpdate(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    sc::Tweens::Reset();
    std::vector<float> values(n, 0.0f);
    for (float& v : values) {
        float* p = &v;
        sc::Tweens::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, kDurationSeconds)
            .SetEase(sc::Ease::OutBack);
    }
    for (auto _ : state) {
        sc::Tweens::Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    sc::Tweens::Reset();
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000);

// Tweeny's side: one step of every tween, its value written into the array.
void BM_TweenyUpdate(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kDurationMs).via(tweeny::easing::backOut));
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) values[i] = tweens[i].step(kFrameMs);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_TweenyUpdate)->Arg(1000)->Arg(10000);

// The goal figure: both libraries stepped in turn in the same iterations, so the machine's load
// falls on both alike. Counters: ours_ns and tweeny_ns per tween update, ratio = ours / tweeny
// (goal: at most 0.7).
void BM_TweenVersusTweeny(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    sc::Tweens::Reset();
    std::vector<float> ours(n, 0.0f), theirs(n, 0.0f);
    for (float& v : ours) {
        float* p = &v;
        sc::Tweens::To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, kDurationSeconds)
            .SetEase(sc::Ease::OutBack);
    }
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(kDurationMs).via(tweeny::easing::backOut));
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, theirSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sc::Tweens::Update(kFrame, kFrame);
        benchmark::DoNotOptimize(ours.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (std::size_t i = 0; i < n; ++i) theirs[i] = tweens[i].step(kFrameMs);
        benchmark::DoNotOptimize(theirs.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double updates = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["ours_ns"] = oursSeconds / updates * 1e9;
    state.counters["tweeny_ns"] = theirSeconds / updates * 1e9;
    state.counters["ratio"] = theirSeconds > 0 ? oursSeconds / theirSeconds : 0.0;
    sc::Tweens::Reset();
}
BENCHMARK(BM_TweenVersusTweeny)->Arg(1000)->Arg(10000)->MinTime(1.0);

// n scene objects for the target pairs, each at its own x.
std::vector<sc::Transform*> MakeObjects(std::size_t n) {
    sc::Engine::ResetForTests();
    std::vector<sc::Transform*> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        sc::GameObject* go = sc::GameObject::Create("tweened");
        go->transform()->SetLocalPosition({static_cast<float>(i % 100), 0, 0});
        out.push_back(go->transform());
    }
    return out;
}

// Ours, side: the shortcut the game uses (a tween whose target is the transform).
void BM_TargetTweenUpdate(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    sc::Tweens::Reset();
    const auto objects = MakeObjects(n);
    for (sc::Transform* t : objects) sc::Tweens::LocalMoveX(t, 1.0f, kDurationSeconds).SetEase(sc::Ease::OutBack);
    for (auto _ : state) {
        sc::Tweens::Update(kFrame, kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    sc::Tweens::Reset();
    sc::Engine::ResetForTests();
}
BENCHMARK(BM_TargetTweenUpdate)->Arg(1000)->Arg(10000);

// Tweeny's side: its step gives the value, written into the same transform's local x.
void BM_TargetTweenyUpdate(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto objects = MakeObjects(n);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    for (sc::Transform* t : objects)
        tweens.push_back(tweeny::from(t->localPosition().x).to(1.0f).during(kDurationMs).via(tweeny::easing::backOut));
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i) {
            const sc::Vector3 p = objects[i]->localPosition();
            objects[i]->SetLocalPosition({tweens[i].step(kFrameMs), p.y, p.z});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    sc::Engine::ResetForTests();
}
BENCHMARK(BM_TargetTweenyUpdate)->Arg(1000)->Arg(10000);

// The goal figure for the target pairs, both stepped in turn in the same iterations on two sets
// of objects: ours_ns, tweeny_ns per tween update and ratio = ours / tweeny (goal: at most 0.7).
void BM_TargetTweenVersusTweeny(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    sc::Tweens::Reset();
    auto objects = MakeObjects(2 * n);
    for (std::size_t i = 0; i < n; ++i) sc::Tweens::LocalMoveX(objects[i], 1.0f, kDurationSeconds).SetEase(sc::Ease::OutBack);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(n);
    for (std::size_t i = n; i < 2 * n; ++i)
        tweens.push_back(
            tweeny::from(objects[i]->localPosition().x).to(1.0f).during(kDurationMs).via(tweeny::easing::backOut));
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, theirSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        sc::Tweens::Update(kFrame, kFrame);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        for (std::size_t i = 0; i < n; ++i) {
            sc::Transform* t = objects[n + i];
            const sc::Vector3 p = t->localPosition();
            t->SetLocalPosition({tweens[i].step(kFrameMs), p.y, p.z});
        }
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        theirSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double updates = static_cast<double>(state.iterations()) * static_cast<double>(n);
    state.counters["ours_ns"] = oursSeconds / updates * 1e9;
    state.counters["tweeny_ns"] = theirSeconds / updates * 1e9;
    state.counters["ratio"] = theirSeconds > 0 ? oursSeconds / theirSeconds : 0.0;
    sc::Tweens::Reset();
    sc::Engine::ResetForTests();
}
BENCHMARK(BM_TargetTweenVersusTweeny)->Arg(1000)->Arg(10000)->MinTime(1.0);

}  // namespace
