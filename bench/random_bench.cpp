/*
 * Times one ranged draw from a local generator with fixed seed 1.
 */
#include <benchmark/benchmark.h>

#include "platform/core/random.h"

static void BM_RandomRange(benchmark::State& state) {
    sc::RandomGenerator g(1);
    for (auto _ : state) benchmark::DoNotOptimize(g.Range(0, 100));
}
BENCHMARK(BM_RandomRange);
