// Checking a recorded day headless: a level-9 day at the burger diner played by the bot and
// recorded once, then played again from its replay alone (a fresh game brought up from the
// replay's files, every frame fed its recorded inputs) until its result, as
// `stackchef replay FILE --headless` does. The counter "x real time" is the day's recorded
// seconds over the wall time of one check.
#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>
#include <optional>

#include "app/headless/day_simulator.h"
#include "app/headless/headless_game.h"
#include "app/headless/replay_player.h"
#include "platform/core/log.h"
#include "progression/account.h"
#include "screens/day/day_recorder.h"

namespace {

using namespace sc;

std::optional<DayReplay> RecordLevel9Day() {
    Log::SetQuiet(true);
    HeadlessGameOptions o;
    o.folder = "stackchef-bench-replay";
    HeadlessGame game(o);
    DaySimulator::Options options;
    options.seed = 5;
    DaySimulator sim(options);
    if (Account* a = Account::Instance()) a->SetLevel(9);
    SimDayRow row;
    if (!sim.PlayDay(row)) return std::nullopt;
    return DayRecorder::LastReplay();
}

// Timed: bringing a fresh game up from the replay and playing it to its verdict. Outside the
// timing: recording the day once (the first run only).
void BM_ReplayLevel9DayHeadless(benchmark::State& state) {
    static const std::optional<DayReplay> replay = RecordLevel9Day();
    if (!replay) {
        state.SkipWithError("the day did not end");
        return;
    }
    const double gameSeconds = std::accumulate(replay->frameTimes.begin(), replay->frameTimes.end(), 0.0);
    double wall = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        ReplayPlayer player(*replay);
        const ReplayPlayer::Verdict v = player.Finish();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++runs;
        if (!v.same) state.SkipWithError("the replay played differently");
    }
    state.counters["x real time"] = wall > 0 ? gameSeconds * runs / wall : 0;
    state.counters["day seconds"] = gameSeconds;
    state.counters["file KB"] = static_cast<double>(EncodeReplay(*replay).size()) / 1024.0;
}
BENCHMARK(BM_ReplayLevel9DayHeadless)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
