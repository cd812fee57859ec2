/*
 * Sets up a complete game without a window in a temporary folder and takes it down again. The
 * constructor puts folder, clock, seed, settings and screen size in place first and starts the
 * game last, because start-up reads them. Much of this state is process-wide, so one such game
 * should live at a time.
 */
#include "app/headless/headless_game.h"

#include <unistd.h>

#include <optional>
#include <system_error>

#include "app/bootstrap/game_bootstrap.h"
#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/scene_registry.h"
#include "persistence/global_settings.h"
#include "persistence/quest_meta_data.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/wall_clock.h"
#include "screens/day/game_screen_controller.h"

namespace sc {

namespace fs = std::filesystem;

HeadlessGame::HeadlessGame(const HeadlessGameOptions& options, const HeadlessGameStart& start) {
    // The process id keeps test programs running side by side out of each other's folders;
    // leftovers under the same name are removed first.
    _dir = fs::temp_directory_path() / (options.folder + "-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(_dir, ec);
    Paths::SetDataDirOverride(_dir);
    if (start.prepareFolder) {
        fs::create_directories(_dir, ec);
        start.prepareFolder(_dir);
    }
    // Zero or a negative value selects a fixed default moment, so the system clock is not used
    // either way.
    WallClock::SetFixed(start.wallClockTicks > 0 ? start.wallClockTicks
                                                   : QuestMetaData::TicksFromUnixSeconds(1'800'000'000.0));
    Random::Seed(options.seed);
    Engine::ResetForTests();
    GlobalSettings::ResetToStartValues();
    // Runs after the reset, which would undo its changes, and before the game starts.
    if (options.settings) options.settings();
    // Every tutorial page counts as read: none opens over the day.
    GlobalSettings::IS_TUTORIAL_SHOWN.assign(8, true);
    Input::SetScreenSize(options.width, options.height);
    Camera::SetTargetSize(options.width, options.height);
    GlobalSettings::SetScreenSize(options.width, options.height);
    // Without this, EnsureGameStarted could take an earlier game in the same process for this one.
    ForgetGameStartedForTests();
    RegisterScenes();
    EnsureGameStarted();
}

// Clears the static hook and bot first, and deletes the folder only after the managers have
// stopped.
HeadlessGame::~HeadlessGame() {
    GameScreenController::DayReported = nullptr;
    SetGameScreenAutoplay(std::nullopt);
    Engine::ResetForTests();
    StopManagers();
    Camera::SetTargetSize(0, 0);
    WallClock::UseSystemClock();
    std::error_code ec;
    fs::remove_all(_dir, ec);
}

}  // namespace sc
