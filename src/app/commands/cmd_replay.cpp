// `stackchef replay FILE`: a recorded day watched again in a window, or checked headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/commands/args.h"
#include "app/commands/command_help.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/headless/replay_player.h"
#include "app/scene_builders/game_start.h"
#include "app/showcase/replay_touches.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/file_service.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/window.h"

namespace sc {

namespace {

// Reads and checks a replay file; 2 (with its line printed) when it cannot be played.
int LoadReplay(const std::string& path, DayReplay& replay) {
    // The file passes three checks in turn: it can be read within the size limit, it decodes, and
    // this program can play it. The caller's replay is assigned only after the last one, so a
    // failure leaves it as it was.
    std::vector<std::uint8_t> bytes;
    std::string error;
    const auto read = FileService::ReadFile(path, DayReplay::MAX_FILE_SIZE, bytes, error);
    if (read == FileService::ReadResult::Missing) {
        std::fprintf(stderr, "stackchef replay: no such file '%s'\n", path.c_str());
        return 2;
    }
    if (read != FileService::ReadResult::Read) {
        std::fprintf(stderr, "stackchef replay: '%s' cannot be read: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    auto decoded = DecodeReplay(bytes, &error);
    if (!decoded) {
        std::fprintf(stderr, "stackchef replay: '%s' is not a replay Stackchef can play: %s\n", path.c_str(),
                     error.c_str());
        return 2;
    }
    // A well-formed file can still be refused here, since the answer also depends on the version
    // of the running program.
    if (!ReplayPlayer::CanPlay(*decoded, ProgramVersion(), error)) {
        std::fprintf(stderr, "stackchef replay: '%s' cannot be played: %s\n", path.c_str(), error.c_str());
        return 2;
    }
    replay = std::move(*decoded);
    return 0;
}

// Plays the recording to its end without a window and compares. The exit code is 0 for a match and
// 1 for a difference, while LoadReplay uses 2 for a file that cannot be played, so a script can
// tell them apart. The result is printed even when the day differs.
int CheckHeadless(const DayReplay& replay) {
    Log::SetQuiet(true);
    ReplayPlayer player(replay);
    const ReplayPlayer::Verdict v = player.Finish();
    if (!v.resultJson.empty()) std::cout << v.resultJson << "\n";
    std::cout.flush();
    if (!v.same) {
        std::fprintf(stderr, "stackchef replay: the day played differently from its recording from frame %d on\n",
                     v.firstDifferentFrame);
        return 1;
    }
    return 0;
}

// The window: x1, x2 or x4 (keys 1, 2, 4), Space pauses, Right steps a frame while paused,
// Backspace starts again, Escape or closing the window ends it.
int Watch(const DayReplay& replay) {
    WindowOptions wo;
    // The window opens at the screen size stored in the recording, not at a default size.
    wo.width = replay.screenWidth;
    wo.height = replay.screenHeight;
    wo.title = "Stackchef replay";
    std::string error;
    auto window = Window::Open(wo, &error);
    if (!window) {
        std::fprintf(stderr, "stackchef replay: %s\n", error.c_str());
        return 1;
    }
    SetOpenAudioDevices(true);
    bool quit = false;
    // Each pass builds a new player from the same unchanged replay. Backspace only has to leave
    // the inner loop to start again, and speed and pause go back to their defaults with it.
    while (!quit) {
        ReplayPlayer player(replay);
        ReplayTouches touches;
        DrawList list;
        int speed = 1;
        bool paused = false, restart = false;
        auto next = std::chrono::steady_clock::now();
        while (!quit && !restart) {
            // The step lasts for one pass, so each press of Right gives at most one frame. While
            // the replay is running it has no effect.
            bool step = false;
            for (const InputEvent& e : window->PollEvents()) {
                if (e.type == InputEventType::Quit) quit = true;
                // Key repeats are dropped, so holding Space does not flicker between paused and
                // running. Quit is tested first because it is not a key event and would be skipped
                // here.
                if (e.type != InputEventType::KeyDown || e.repeat) continue;
                switch (e.key) {
                    case Key::Escape: quit = true; break;
                    case Key::Digit1: speed = 1; break;
                    case Key::Digit2: speed = 2; break;
                    case Key::Digit4: speed = 4; break;
                    case Key::Space: paused = !paused; break;
                    case Key::Right: step = true; break;
                    case Key::Backspace: restart = true; break;
                    case Key::F11: window->SetFullscreen(!window->IsFullscreen()); break;
                    default: break;
                }
            }
            float played = 0;
            // At x4 the player advances four frames and the window draws once. A paused replay
            // advances one frame after Right, otherwise none.
            const int frames = paused ? (step ? 1 : 0) : speed;
            // FrameIndex is read after Step, so it counts from 1 and the frame's recorded time
            // sits at index minus 1. Past the recorded frames there is no stored time, and the
            // fixed headless frame time is used. The loop ends early when Step returns false.
            for (int i = 0; i < frames && player.Step(); ++i)
                played += player.FrameIndex() <= player.FrameCount()
                              ? replay.frameTimes[static_cast<size_t>(player.FrameIndex() - 1)]
                              : Engine::kHeadlessFrameTime;
            // The day's end keeps its last frame, with the note saying so and the keys to go on.
            const bool finished = player.DayEnded() || player.FrameIndex() >= player.FrameCount();
            // The touch mark is hidden once the day is over, even if the pointer was still held on
            // the last frame.
            touches.Show(player.PointerHeld() && !finished, player.PointerX(), player.PointerY());
            touches.ShowState(speed, paused, finished);
            FrameRenderer::Render(*window, list);
            window->Present();
            // Real time at the chosen speed; a paused or finished replay only keeps the window alive.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(played > 0 ? played / speed : 1.0 / 30));
            // The deadline moved on by the recorded time divided by the speed. At x2, two frames
            // of 0.02 s give 0.04 / 2 = 0.02 s of waiting, so the day runs twice as fast. When
            // nothing was played, the pass lasts 1/30 s.
            const auto now = std::chrono::steady_clock::now();
            // A pass that is already late sets the deadline to now. Otherwise a long stall would
            // be followed by a burst of passes without any wait.
            if (next > now) std::this_thread::sleep_until(next);
            else next = now;
        }
    }
    // The player belongs to the loop body, so it is gone by now, while the window is still open.
    if (!Engine::IsQuitRequested()) Engine::Quit();
    return 0;
}

}  // namespace

// stackchef replay FILE [--headless]
int RunReplayCommand(const CommandArgs& argv) {
    std::string path;
    bool headless = false;
    try {
        Args args(argv, {}, {});
        if (args.Positional().size() != 1) throw ArgsError("needs one replay FILE");
        path = args.Positional()[0];
        headless = args.Has("headless");
        ApplyCommonOptions(args);
    } catch (const ArgsError& e) {
        return UsageError("replay", e.what());
    }
    DayReplay replay;
    // Zero means loaded; any other code becomes the exit code of the command.
    if (int code = LoadReplay(path, replay)) return code;
    // The headless check comes before the display test, so it also runs on a machine without a
    // screen.
    if (headless) return CheckHeadless(replay);
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // One non-empty variable of the three is enough, and one set to an empty string counts as
    // unset. With DISPLAY empty and SDL_VIDEODRIVER=x11, the test passes and the window is tried.
    if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver))
        return UsageError("replay", "no display to open a window on (set DISPLAY, or add --headless)");
    return Watch(replay);
}

}  // namespace sc
