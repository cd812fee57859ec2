#include <benchmark/benchmark.h>

#include "platform/core/random.h"

// Timed: one integer drawn in a range from the game's seeded generator.
static void BM_RandomRange(benchmark::State& state) {
    sc::RandomGenerator g(1);
    for (auto _ : state) benchmark::DoNotOptimize(g.Range(0, 100));
}
BENCHMARK(BM_RandomRange);
