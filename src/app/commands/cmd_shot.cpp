#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/commands/size_option.h"
#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/popups_by_name.h"
#include "app/scene_builders/scene_registry.h"
#include "app/showcase/playfield_bench.h"
#include "app/commands/shot_all.h"
#include "persistence/global_settings.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/files/file_service.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"

namespace sc {

namespace {

// Every scene and popup there is, straight from their registries, so new ones appear here
// without being listed twice.
void PrintShotList() {
    RegisterScenes();
    std::vector<std::string> scenes = SceneManager::RegisteredNames();
    std::sort(scenes.begin(), scenes.end());
    for (const auto& name : scenes) std::printf("scene  %s\n", name.c_str());
    for (const char* const* n = PopupNames(); *n; ++n) std::printf("popup  %s\n", *n);
}

}  // namespace

// stackchef shot --list
// stackchef shot --all --out DIR [--jobs N]
// stackchef shot --scene NAME [--popup NAME] [--at SECONDS] [--seed N] [--size WxH] --out FILE.png
//                [--layout NAME] (the Playfield bench) [--autoplay] (GameScreen, Playfield)
// Runs the scene headless (1/60 s steps) for the given time and draws what its camera and
// canvases show with the offscreen renderer.
int RunShotCommand(const CommandArgs& argv) {
    std::string scene, out, popup;
    double at = 1.0;
    int width = 540, height = 960;
    try {
        Args args(argv, {"scene", "at", "size", "out", "popup", "layout", "jobs"}, {"list", "autoplay", "all"});
        if (!args.Positional().empty()) throw ArgsError("unexpected argument '" + args.Positional()[0] + "'");
        ApplyCommonOptions(args);
        if (args.Has("all")) {
            for (const char* option : {"scene", "popup", "at", "size", "list", "autoplay", "lang", "data-dir"})
                if (args.Has(option)) throw ArgsError(std::string("--all takes no --") + option);
            const std::string dir = args.Get("out", "");
            if (dir.empty()) throw ArgsError("--all needs --out DIR");
            const int jobs = static_cast<int>(args.GetInt("jobs", 4, 1, 64));
            return RunShotAll("/proc/self/exe", dir, jobs);
        }
        if (args.Has("jobs")) throw ArgsError("--jobs is for --all");
        ApplyPlayfieldBenchOptions(args, false);
        if (args.Has("list")) {
            for (const char* option : {"scene", "popup", "at", "size", "out"})
                if (args.Has(option)) throw ArgsError(std::string("--list takes no --") + option);
            PrintShotList();
            return 0;
        }
        popup = args.Get("popup", "");
        scene = args.Get("scene", popup.empty() ? "" : "HomeScreen");
        if (args.Has("autoplay") && scene != "Playfield" && scene != "GameScreen")
            throw ArgsError("--autoplay is for --scene GameScreen or Playfield");
        if (args.Has("autoplay") && scene == "GameScreen") {
            GameScreenAutoplay bot;
            bot.seed = static_cast<std::uint64_t>(args.GetInt("seed", 1, 0, 9223372036854775807LL));
            SetGameScreenAutoplay(bot);
        }
        out = args.Get("out", "");
        if (scene.empty()) throw ArgsError("--scene NAME is needed");
        if (out.empty()) throw ArgsError("--out FILE.png is needed");
        at = args.GetReal("at", 1.0, 0.0, 3600.0);
        if (auto s = args.Get("size")) {
            auto size = ParseSizeOption(*s);
            if (!size)
                throw ArgsError("option --size needs WIDTHxHEIGHT (16 to 8192 each), got '" + *s + "'");
            width = size->first;
            height = size->second;
        }
    } catch (const ArgsError& e) {
        return UsageError("shot", e.what());
    }
    // The picture's place is checked before the scene is played, not after.
    if (const std::string why = FileService::CannotWriteReason(out); !why.empty()) {
        std::fprintf(stderr, "stackchef shot: could not write '%s': %s\n", out.c_str(), why.c_str());
        return 1;
    }
    RegisterScenes();
    if (!SceneManager::IsRegistered(scene)) return UsageError("shot", "unknown scene '" + scene + "'");
    if (!popup.empty()) {
        bool known = false;
        std::string names;
        for (const char* const* n = PopupNames(); *n; ++n) {
            known = known || popup == *n;
            names += std::string(names.empty() ? "" : ", ") + *n;
        }
        if (!known) return UsageError("shot", "unknown popup '" + popup + "' (one of " + names + ")");
    }
    GlobalSettings::SetScreenSize(width, height);

    Input::SetScreenSize(width, height);
    Camera::SetTargetSize(width, height);
    SceneManager::LoadScene(scene);
    // At least one frame, so every object has started.
    const int frames = std::max(1, static_cast<int>(std::lround(at / Engine::kHeadlessFrameTime)));
    if (!popup.empty()) {
        // The popup is asked for once the screen has started; --at counts from the start.
        Engine::RunHeadless(1);
        if (!RequestPopupByName(popup)) return UsageError("shot", "scene '" + scene + "' has no popups");
        Engine::RunHeadless(std::max(frames - 1, 0));
    } else {
        Engine::RunHeadless(frames);
    }

    SoftwareRenderer renderer(width, height);
    DrawList list;
    FrameRenderer::Render(renderer, list);
    if (!WritePng(out, width, height, renderer.Pixels())) {
        std::fprintf(stderr, "stackchef shot: could not write '%s'\n", out.c_str());
        return 1;
    }
    std::printf("%s: scene %s at %.2f s, %dx%d\n", out.c_str(), scene.c_str(),
                frames * Engine::kHeadlessFrameTime, width, height);
    return 0;
}

}  // namespace sc
