// The heaviest day as the game plays it: a level-9 huge burger (about 125 layers) on the play
// screen built by the game, with the place's rain on, played by the bot until the first dish is
// done and the next customer walks in while the first walks off with it (two rabbits with their
// clouds, the new recipe rolling down the scroll). One frame of logic headless; the same frames
// drawn at 1080 x 1920 through the window's accelerated renderer (under xvfb-run) next to an
// empty frame of that renderer; and whole days simulated per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/bootstrap/game_bootstrap.h"
#include "app/headless/day_simulator.h"
#include "app/headless/headless_game.h"
#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/scene_registry.h"
#include "characters/rabbits_controller.h"
#include "persistence/global_settings.h"
#include "persistence/quest_meta_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/draw_culler.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/render/window.h"
#include "platform/services/wall_clock.h"
#include "playfield/plate.h"
#include "progression/account.h"
#include "screens/day/game_screen_controller.h"
#include "screens/map/location.h"

namespace {

using namespace sc;
namespace fs = std::filesystem;

// A fresh game in its own data folder, as the start-up leaves it.
struct Game : HeadlessGame {
    explicit Game(const std::string& name, int width = 540, int height = 960)
        : HeadlessGame({.folder = "stackchef-bench-" + name,
                        .seed = 9,
                        .width = width,
                        .height = height,
                        .settings = [] {
                            GlobalSettings::SetGraphicsQuality(GlobalSettings::GraphicsQuality::High);
                            Log::SetQuiet(true);
                        }}) {}
};

// Plays a level-9 huge-burger day until the second customer has come in beside the first.
struct HeaviestDay : Game {
    GameScreenController* day = nullptr;
    explicit HeaviestDay(int width = 540, int height = 960) : Game("day", width, height) {
        Account& a = *Account::Instance();
        a.SetLevel(9);
        a.SetGlobalLevel(8);
        a.SessionsWithoutBonusLevel = 10;  // a bonus day is due: the first of the list, a huge burger
        a.BonusLevelIndex = 0;
        GameScreenAutoplay bot;
        bot.accuracy = 1;
        bot.reaction = 0.1f;
        SetGameScreenAutoplay(bot);
        SceneManager::LoadScene("GameScreen");
        day = GameScreenController::Instance();
        Engine::Frame(1.0f / 60);
        if (Location* l = day->CurrentLocation()) l->SetStormy(true);  // the rain
        for (int i = 0; i < 60 * 120 && day->CustomerCount() < 2; ++i) Engine::Frame(1.0f / 60);
        // Half a second on: the newcomer's clouds are up and the scroll rolls down.
        for (int i = 0; i < 30; ++i) Engine::Frame(1.0f / 60);
    }
    void Count(benchmark::State& state) const {
        int layers = 0;
        for (Plate* p : day->rabbitsController->plates) layers += static_cast<int>(p->ingredients.size());
        state.counters["rabbits"] = static_cast<double>(day->rabbitsController->rabbits.size());
        state.counters["layers"] = layers;
        state.counters["recipe"] = static_cast<double>(day->Recipe().size());
        state.SetLabel(GameSettings::BonusTypeName(day->CurrentGameSettings().SessionBonusType));
    }
};

// The two rabbits' overlap lasts about two seconds: the timed frames stay inside it.
constexpr int kOverlapFrames = 90;

// Timed: one headless frame of the day's logic (every engine phase but drawing). Outside the
// timing: bringing the day to the overlap.
void BM_HeaviestDayLogicFrame(benchmark::State& state) {
    HeaviestDay d;
    d.Count(state);
    for (auto _ : state) Engine::Frame(1.0f / 60);
}
BENCHMARK(BM_HeaviestDayLogicFrame)->Iterations(kOverlapFrames)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
    WindowOptions o;
    o.width = 1080;
    o.height = 1920;
    o.vsync = false;
    o.hidden = true;
    std::string error;
    auto window = Window::Open(o, &error);
    if (!window) state.SkipWithError(("no accelerated renderer: " + error).c_str());
    return window;
}

// Drawing only: the frame's logic runs outside the timing.
void BM_HeaviestDayDrawnAccelerated1080x1920(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    HeaviestDay d(window->TargetWidth(), window->TargetHeight());
    if (std::getenv("SC_NOCULL")) window->SetCulling(false);  // to compare with the whole frame drawn
    DrawList list;
    FrameRenderer::Render(*window, list);  // rasterise art and glyphs before timing
    window->Present();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Frame(1.0f / 60);
        state.ResumeTiming();
        FrameRenderer::Render(*window, list);
        window->Present();
    }
    d.Count(state);
    if (const DrawCuller* c = window->Culler()) {
        state.counters["tris_in"] = c->LastStats().trianglesIn;
        state.counters["tris_out"] = c->LastStats().trianglesOut;
    }
    // The last frame's filling, in screens of pixels: as submitted and as the window draws it.
    DrawCuller measure;
    measure.SetMeasureArea(true);
    measure.Cull(list, window->TargetWidth(), window->TargetHeight());
    const double screen = static_cast<double>(window->TargetWidth()) * window->TargetHeight();
    state.counters["fill_in"] = measure.LastStats().pixelsIn / screen;
    state.counters["fill_out"] = measure.LastStats().pixelsOut / screen;
    // The window's last frame against the software renderer's drawing of the same list (what
    // shots and clips show): the pixels with a colour value off by more than 8 (the two
    // rasterisers may still disagree on a sliver of a raindrop), and the largest difference.
    FrameRenderer::Render(*window, list);
    const std::vector<std::uint8_t> drawn = window->ReadPixels();
    SoftwareRenderer reference(window->TargetWidth(), window->TargetHeight());
    reference.BeginFrame(FrameRenderer::Background());
    reference.Draw(list);
    int largest = 0;
    long off = 0;
    for (std::size_t i = 0; i + 3 < drawn.size() && i + 3 < reference.Pixels().size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(drawn[i + c]) - int(reference.Pixels()[i + c])));
        largest = std::max(largest, worst);
        off += worst > 8;
    }
    state.counters["px_off_vs_software"] = static_cast<double>(off);
    state.counters["max_diff_vs_software"] = largest;
    state.counters["draws"] = static_cast<double>(list.CommandCount());
    state.counters["batches"] = static_cast<double>(list.Batches().size());
    state.SetLabel(window->RendererName() + " " + std::to_string(window->TargetWidth()) + "x" +
                   std::to_string(window->TargetHeight()));
}
BENCHMARK(BM_HeaviestDayDrawnAccelerated1080x1920)
    ->Iterations(kOverlapFrames)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

// Timed: drawing and presenting a frame with only a camera, the floor of the drawn figure above.
void BM_AcceleratedEmptyFrame1080x1920(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    Engine::ResetForTests();
    Camera::SetTargetSize(window->TargetWidth(), window->TargetHeight());
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    DrawList list;
    FrameRenderer::Render(*window, list);
    window->Present();
    for (auto _ : state) {
        FrameRenderer::Render(*window, list);
        window->Present();
    }
    state.SetLabel(window->RendererName());
    Engine::ResetForTests();
    Camera::SetTargetSize(0, 0);
}
BENCHMARK(BM_AcceleratedEmptyFrame1080x1920)->Unit(benchmark::kMillisecond);

// Timed: whole days from a fresh account (the bot's default accuracy and reaction), each
// loading the play screen, playing to the result and saving, as `stackchef sim` does: days 1 to
// 20, the first place's first levels (the shortest days). Outside the timing: the game's start.
void BM_SimulatedDays(benchmark::State& state) {
    Game g("sim");
    DaySimulator sim(DaySimulator::Options{});
    SimDayRow row;
    double gameSeconds = 0;
    for (auto _ : state) {
        sim.PlayDay(row);
        gameSeconds += row.gameSeconds;
    }
    state.counters["days_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_s_per_day"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimulatedDays)->Iterations(20)->Unit(benchmark::kMillisecond);

// Timed: the same whole days later on, at the first place's last level (level 9 counting from
// 0) with its experience half full: the usual and bonus days that fill it (every feature of the
// level on), then the boss fights it brings (two buttons moving), won or lost. Outside the
// timing: the game's start and setting the account there.
void BM_SimulatedDaysLevel9(benchmark::State& state) {
    Game g("sim-level9");
    DaySimulator sim(DaySimulator::Options{});
    Account& a = *Account::Instance();
    a.SetLevel(9);
    a.SetGlobalLevel(6);
    a.SetExperiencePoints(a.ExperienceToGetLevel(a.LocationId(), 9) / 2);
    SimDayRow row;
    double gameSeconds = 0;
    int bossDays = 0, bossesDefeated = 0;
    for (auto _ : state) {
        sim.PlayDay(row);
        gameSeconds += row.gameSeconds;
        bossDays += row.sessionType == GameSettings::Type::Boss;
        bossesDefeated += row.bossDefeated;
    }
    state.counters["days_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["game_s_per_day"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["boss_days"] = bossDays;
    state.counters["bosses_defeated"] = bossesDefeated;
}
BENCHMARK(BM_SimulatedDaysLevel9)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
