#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/commands/size_option.h"
#include "app/commands/window_memory.h"
#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/scene_registry.h"
#include "app/showcase/playfield_bench.h"
#include "app/showcase/skeleton_viewer.h"
#include "persistence/global_settings.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/replay_viewer.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/window.h"
#include "platform/render/window_loop.h"
#include "screens/day/attract_mode.h"

namespace sc {

// stackchef [play] [--scene NAME] [--size WxH] [--frames N] [--capture FILE.png] [--headless]
int RunPlayCommand(const CommandArgs& argv) {
    std::string scene, capture, reportScene;
    int width = 540, height = 960;
    int frames = 0;
    bool headless = false;
    bool sizeGiven = false;
    bool autoplay = false;
    std::uint64_t seed = 1;
    try {
        Args args(argv, {"size", "scene", "skeleton", "frames", "capture", "report-first-frame-of", "layout"},
                  {"autoplay"});
        if (!args.Positional().empty()) throw ArgsError("unexpected argument '" + args.Positional()[0] + "'");
        ApplyCommonOptions(args);
        ApplyPlayfieldBenchOptions(args, !args.Has("headless"));
        scene = args.Get("scene", "");
        capture = args.Get("capture", "");
        reportScene = args.Get("report-first-frame-of", "");
        headless = args.Has("headless");
        autoplay = args.Has("autoplay");
        seed = static_cast<std::uint64_t>(args.GetInt("seed", 1, 0, 9223372036854775807LL));
        frames = static_cast<int>(args.GetInt("frames", 0, 0, 100000000));
        sizeGiven = args.Get("size").has_value();
        if (auto s = args.Get("size")) {
            auto size = ParseSizeOption(*s);
            if (!size)
                throw ArgsError("option --size needs WIDTHxHEIGHT (16 to 8192 each), got '" + *s + "'");
            width = size->first;
            height = size->second;
        }
        if (!capture.empty() && headless) throw ArgsError("--capture needs a window, not --headless");
        if (auto file = args.Get("skeleton")) return RunSkeletonViewer(*file, width, height, frames);
    } catch (const ArgsError& e) {
        return UsageError("play", e.what());
    }
    RegisterScenes();
    if (scene.empty()) scene = SceneManager::IsRegistered("Startup") ? "Startup" : "Demo";
    if (!SceneManager::IsRegistered(scene)) return UsageError("play", "unknown scene '" + scene + "'");
    // The game's own screens save the player's progress: one run at a time on a data folder.
    // The showcase scenes (demo, gallery, benches) leave it alone.
    const bool usesSaves = scene == "Startup" || scene == "HomeScreen" || scene == "GameScreen" ||
                           scene == "OutfitScreen" || scene == "MapScreen" || scene == "DevPanel";
    if (usesSaves && !LockDataFolder("play")) return 1;
    if (autoplay && scene != "Playfield") {
        if (scene != "Startup" && scene != "HomeScreen" && scene != "GameScreen")
            return UsageError("play", "--autoplay is for the game's own screens or --scene Playfield");
        // Attract mode: the bot plays the days, presses play at home and closes the popups.
        GameScreenAutoplay bot;
        bot.seed = seed;
        SetGameScreenAutoplay(bot);
        GameObject* attract = GameObject::Create("AttractMode");
        GameObject::DontDestroyOnLoad(attract);
        attract->AddComponent<AttractMode>();
    }

    GlobalSettings::SetScreenSize(width, height);
    if (headless) {
        Input::SetScreenSize(width, height);
        SceneManager::LoadScene(scene);
        Engine::RunHeadless(frames > 0 ? frames : 600);
        if (!Engine::IsQuitRequested()) Engine::Quit();
        return 0;
    }

    // Without a display the game would run unseen on an offscreen driver: say so instead.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((!display || !*display) && (!wayland || !*wayland) && (!driver || !*driver))
        return UsageError("play", "no display to open a window on (set DISPLAY, or add --headless)");
    SetOpenAudioDevices(true);
    WindowOptions wo;
    wo.width = width;
    wo.height = height;
    // The size and place of the last run, unless --size says otherwise (the place still holds).
    std::string error;
    if (auto last = WindowMemory::Load(WindowMemory::File(), &error)) {
        if (!sizeGiven) {
            wo.width = last->width;
            wo.height = last->height;
        }
        wo.placed = true;
        wo.x = last->x;
        wo.y = last->y;
    } else if (!error.empty()) {
        Log::Warning("Window size and place: " + WindowMemory::File().string() + " " + error + "; not used");
    }
    auto window = Window::Open(wo, &error);
    if (!window) {
        std::fprintf(stderr, "stackchef play: %s\n", error.c_str());
        return 1;
    }
    Input::SetScreenSize(window->TargetWidth(), window->TargetHeight());
    // A window to play in, so "Watch again" can open another one.
    ReplayViewer::UseGameExecutable();
    // Sounds and music not in the cache yet are synthesised beside the first frames.
    AudioClips::SetBackgroundSynthesis(true);
    // The screen's shape decides the interface's layout: the window's own size (the last run's
    // when --size is not given), and the size it is given while the game runs.
    GlobalSettings::SetScreenSize(window->TargetWidth(), window->TargetHeight());
    Engine::AddSystem(FramePhase::InputEvents,
                      [] { GlobalSettings::SetScreenSize(Input::ScreenWidth(), Input::ScreenHeight()); });
    SceneManager::LoadScene(scene);
    WindowLoopOptions lo;
    lo.maxFrames = frames;
    bool captureFailed = false;
    if (!capture.empty()) {
        // The last frame's pixels (or frame 120 when the run has no end).
        const int at = frames > 0 ? frames : 120;
        lo.beforePresent = [&, at](int frame) {
            if (frame != at) return;
            auto px = window->ReadPixels();
            if (px.empty() || !WritePng(capture, window->TargetWidth(), window->TargetHeight(), px))
                captureFailed = true;
        };
    }
    if (!reportScene.empty()) {
        // For the cold-start measure: the wall clock when the scene's first frame is drawn, then quit.
        auto previous = lo.beforePresent;
        lo.beforePresent = [previous, reportScene](int frame) {
            if (previous) previous(frame);
            if (Engine::IsQuitRequested() || SceneManager::GetActiveScene()->name() != reportScene) return;
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf(
                "first frame of %s drawn at %lld ns (frame %d)\n", reportScene.c_str(),
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                frame);
            std::fflush(stdout);
            Engine::Quit();
        };
    }
    RunWindowLoop(*window, lo);
    if (!Engine::IsQuitRequested()) Engine::Quit();
    if (!WindowMemory::Save(WindowMemory::File(), window->WindowedGeometry(), &error))
        Log::Warning("Window size and place not kept: " + error);
    if (captureFailed) {
        std::fprintf(stderr, "stackchef play: could not capture the window to '%s'\n", capture.c_str());
        return 1;
    }
    return 0;
}

}  // namespace sc
