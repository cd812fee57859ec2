// One frame of n float tweens with an out-back curve: ours (through a getter and a setter,
// with delays, loops, tags and callbacks available) against the tweeny library of the
// distribution (a value returned by each step). Both write every value into the same array.
// The tweens are long enough that none ends during a run, so every frame does the same work.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/tween/tween.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDurationSeconds = 10000.0f;
constexpr std::uint32_t kDurationMs = 10000u * 1000u;
constexpr std::int32_t kFrameMs = 16;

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

}  // namespace
