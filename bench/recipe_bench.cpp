// How long one customer's recipe takes to make, for the heaviest days.
#include <benchmark/benchmark.h>

#include <chrono>

#include "persistence/ingredient_name_table.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "session/game_settings.h"
#include "session/recipe_generator.h"

namespace {

// Returns the ids at positions 0 to count - 1 of the location's list; the count depends on the
// level alone, and a count of zero gives an empty list.
std::vector<int> LocationIngredients(int location, int level) {
    std::vector<int> ids;
    for (int i = 0; i < sc::IngredientNameTable::UnlockedCountAtLevel(level); ++i)
        ids.push_back(sc::IngredientNameTable::IdOf(location, i));
    return ids;
}

// Swaps the log sink for one that drops every message and puts the old one back on leaving the
// scope, so it is declared ahead of the work it should silence.
struct QuietLog {
    QuietLog() { previous = sc::Log::SetSink([](sc::LogLevel, const std::string&) {}); }
    ~QuietLog() { sc::Log::SetSink(std::move(previous)); }
    sc::Log::Sink previous;
};

// Timed: one level-9 huge-burger recipe generated (about 125 items).
void BM_HugeBurgerLevel9(benchmark::State& state) {
    QuietLog quiet;
    sc::Random::Seed(1);
    sc::GameSettings settings;
    settings.Initialize(sc::GameSettings::Type::Bonus, sc::GameSettings::BonusType::HugeBurger, 9, 0.5f, 7, 0.0f, 0,
                        0);
    sc::RecipeGenerator generator;
    generator.SetLocationId(0);
    generator.SetUnlockedIngredients(LocationIngredients(0, 9));
    size_t items = 0;
    for (auto _ : state) {
        generator.GenerateNewRecipe(settings);
        items += generator.Recipe().size();
        benchmark::DoNotOptimize(generator.Recipe().data());
    }
    // Mean length over the run: recipes of 120 and 130 items give 125.
    state.counters["items/recipe"] = static_cast<double>(items) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HugeBurgerLevel9);

// A usual level-9 day on the scheme with every feature.
struct UsualLevel9 {
    QuietLog quiet;
    sc::GameSettings settings;
    sc::RecipeGenerator generator;
    UsualLevel9() {
        sc::Random::Seed(2);
        settings.Initialize(sc::GameSettings::Type::Usual, sc::GameSettings::BonusType::None, 9, 0.5f, 7,
                            0.0f, 0, 32);
        generator.SetLocationId(0);
        generator.SetUnlockedIngredients(LocationIngredients(0, 9));
    }
};

// Timed: only the recipes that got three clouds (the others are made outside the timing until
// one does), the heaviest kind of a usual day's customer. BM_UsualLevel9Recipes times them all.
void BM_UsualLevel9ThreeClouds(benchmark::State& state) {
    UsualLevel9 day;
    sc::GameSettings& settings = day.settings;
    sc::RecipeGenerator& generator = day.generator;
    for (auto _ : state) {
        for (;;) {
            const auto start = std::chrono::steady_clock::now();
            generator.GenerateNewRecipe(settings);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(generator.Recipe().data());
            if (generator.CloudRequirements().size() == 3) {
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                break;
            }
        }
    }
}
BENCHMARK(BM_UsualLevel9ThreeClouds)->UseManualTime();

// Timed: every recipe of the same day as it comes, whatever its clouds: the cost per customer
// over the mix a day really deals. Counters: the share with three clouds, clouds and items per
// recipe.
void BM_UsualLevel9Recipes(benchmark::State& state) {
    UsualLevel9 day;
    std::size_t clouds = 0, threeClouds = 0, items = 0;
    for (auto _ : state) {
        day.generator.GenerateNewRecipe(day.settings);
        benchmark::DoNotOptimize(day.generator.Recipe().data());
        const std::size_t n = day.generator.CloudRequirements().size();
        clouds += n;
        threeClouds += n == 3;
        items += day.generator.Recipe().size();
    }
    const double recipes = static_cast<double>(state.iterations());
    state.counters["three_cloud_share"] = static_cast<double>(threeClouds) / recipes;
    state.counters["clouds/recipe"] = static_cast<double>(clouds) / recipes;
    state.counters["items/recipe"] = static_cast<double>(items) / recipes;
}
BENCHMARK(BM_UsualLevel9Recipes);

}  // namespace
