// A whole session in a real window, for its peak memory: the start-up, days played by the
// attract mode's bot (home, play, the day's end popups, home again), then every other screen
// and every popup. The game runs in fixed 1/60 s steps as fast as it goes, and draws through
// the accelerated renderer every few frames, so every picture it shows is made and uploaded.
// Prints the days, frames and the process's peak resident memory.
//   stackchef_session_memory [--days N] [--draw-every K] [--size WxH]
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/popups_by_name.h"
#include "app/scene_builders/scene_registry.h"
#include "persistence/global_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/texture_store.h"
#include "platform/render/window.h"
#include "progression/account.h"
#include "screens/day/attract_mode.h"
#include "screens/day/game_screen_controller.h"
#include "screens/shell/transition_controller.h"

namespace {

using namespace sc;
namespace fs = std::filesystem;

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls, so a later reading
// includes every earlier peak, and a stage that used less than the one before it shows the same
// figure.
long PeakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The resident memory now, from /proc (kB).
long ResidentKilobytes() {
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    // Takes the first word of each line and drops the rest until the key matches; a line "VmRSS:
    // 204800 kB" gives 204800. If the file can't be opened or has no such line, the result is 0.
    while (in >> key) {
        if (key == "VmRSS:") {
            in >> value;
            return value;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// One reading in kB. The first three figures come from what is held at that moment; copiesKb is
// worked out from page sizes, not measured.
struct Breakdown {
    long residentKb = 0, allocatedKb = 0, pagesKb = 0, copiesKb = 0;
};

Breakdown Now() {
    Breakdown b;
    b.residentKb = ResidentKilobytes();
    const struct mallinfo2 mi = mallinfo2();
    // glibc counts blocks it maps separately (hblkhd) apart from those in its heaps (uordblks), so
    // large buffers show up only when both are added. The shift turns bytes into kB.
    b.allocatedKb = static_cast<long>((mi.uordblks + mi.hblkhd) >> 10);
    const TextureStore& ts = TextureStore::Instance();
    std::size_t bytes = 0, copies = 0;
    // Page may return null for an index, and such slots count for nothing.
    for (std::uint32_t i = 0; i < ts.PageCount(); ++i)
        if (const TexturePage* p = ts.Page(i)) {
            bytes += p->rgba.size();
            for (const TexturePage::Piece& piece : p->pieces) bytes += piece.rgba.size();
            // Four bytes a pixel, whether or not the page still keeps its own pixels: a 1024x1024
            // page adds 4096 kB. The cast comes first so that the product is computed in size_t.
            copies += static_cast<std::size_t>(p->width) * p->height * 4;
        }
    b.pagesKb = static_cast<long>(bytes >> 10);
    b.copiesKb = static_cast<long>(copies >> 10);
    return b;
}

int DaysPlayed() {
    Account* a = Account::Instance();
    // Until an account exists the count is 0, so the loop in main keeps stepping.
    if (!a) return 0;
    const auto& days = a->DayNumbersArray();
    return std::accumulate(days.begin(), days.end(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    int days = 10, drawEvery = 3, width = 540, height = 960;
    // A flag that comes last without its value, an unknown word or a size such as "540" ends in
    // the usage text and exit code 2. The draw interval is raised to at least 1 because the draw
    // system takes a remainder by it.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--days" && hasValue)
            days = std::atoi(argv[++i]);
        else if (a == "--draw-every" && hasValue)
            drawEvery = std::max(1, std::atoi(argv[++i]));
        else if (a == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2)
            continue;
        else {
            std::fprintf(stderr, "usage: %s [--days N] [--draw-every K] [--size WxH]\n", argv[0]);
            return 2;
        }
    }
    // The process id keeps simultaneous runs apart, and clearing the folder first makes the
    // session start without old saves.
    const fs::path dir = fs::temp_directory_path() / ("stackchef-session-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Paths::SetDataDirOverride(dir);
    Log::SetQuiet(true);
    SetOpenAudioDevices(true);
    WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    if (!window) {
        std::fprintf(stderr, "session_memory: %s\n", error.c_str());
        return 1;
    }
    Input::SetScreenSize(window->TargetWidth(), window->TargetHeight());
    GlobalSettings::SetScreenSize(window->TargetWidth(), window->TargetHeight());
    RegisterScenes();
    SetGameScreenAutoplay(GameScreenAutoplay{});
    GameObject* attract = GameObject::Create("AttractMode");
    // The bot is created before the first scene loads, so it has to outlive each scene change.
    GameObject::DontDestroyOnLoad(attract);
    attract->AddComponent<AttractMode>();

    Camera::SetTargetSize(window->TargetWidth(), window->TargetHeight());
    long frames = 0;
    DrawList list;
    // Last frame's events are cleared before the new ones are fed; the other way round, the new
    // ones would be lost. Both systems capture locals by reference, so no frame may run once the
    // window is gone.
    Engine::AddSystem(FramePhase::InputEvents, [&] {
        Input::BeginFrame();
        Input::ClearFrameEvents();
        for (const InputEvent& e : window->PollEvents()) Input::Feed(e);
    });
    Engine::AddSystem(FramePhase::Draw, [&] {
        // The count rises after each engine frame, so with an interval of 3 frames 0, 3, 6 are
        // drawn.
        if (frames % drawEvery) return;
        FrameRenderer::Render(*window, list);
        window->Present();
    });
    // Seconds are game time: step(3) runs 180 frames however long they take, fewer if a quit is
    // requested.
    auto step = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !Engine::IsQuitRequested(); ++i) {
            Engine::Frame(1.0f / 60);
            ++frames;
        }
    };
    const long startKb = ResidentKilobytes();
    SceneManager::LoadScene("Startup");
    step(3);
    const long homeKb = PeakKilobytes();
    const Breakdown atHome = Now();
    // The days: each at most half an hour of game time.
    for (int guard = 0; DaysPlayed() < days && guard < days * 30 * 60; ++guard) step(1);
    // The loop may also stop at its guard, 18000 one-second steps for 10 days, so this can be
    // below the number asked for.
    const int daysPlayed = DaysPlayed();
    const long daysKb = PeakKilobytes();
    // The other screens, then every popup over the home screen (the attract mode closes each).
    attract->SetActive(false);
    // The home screen comes last because the popups are then opened over it.
    for (const char* scene : {"MapScreen", "OutfitScreen", "HomeScreen"}) {
        step(1);
        if (TransitionController::Instance()) TransitionController::Instance()->GoToScene(scene, 0);
        step(4);
    }
    attract->SetActive(true);
    // The name list ends with a null pointer.
    for (const char* const* name = PopupNames(); *name; ++name) {
        RequestPopupByName(*name);
        step(5);
    }
    step(3);
    std::printf("session: %d days, %ld frames (drawn every %d), %dx%d %s\n", daysPlayed, frames, drawEvery,
                window->TargetWidth(), window->TargetHeight(), window->RendererName().c_str());
    std::printf("resident at start %.1f MB; peak to the first home screen %.1f MB (goal <= 150 MB), after the days "
                "%.1f MB\n",
                startKb / 1024.0, homeKb / 1024.0, daysKb / 1024.0);
    const Breakdown atEnd = Now();
    for (const auto& [when, b] : {std::pair{"at home", atHome}, std::pair{"at the end", atEnd}})
        std::printf(
            "%s: resident %.1f MB, of it allocated %.1f MB (pictures' pixels the game keeps %.1f MB; the "
            "renderer's copies of the pages %.1f MB, in this process when GL draws in software)\n",
            when, b.residentKb / 1024.0, b.allocatedKb / 1024.0, b.pagesKb / 1024.0, b.copiesKb / 1024.0);
    std::printf("peak resident memory of the whole session: %.1f MB (goal <= 250 MB; now %.1f MB)\n",
                PeakKilobytes() / 1024.0, ResidentKilobytes() / 1024.0);
    // The engine quits while the window still exists, and the data folder goes last.
    Engine::Quit();
    window.reset();
    fs::remove_all(dir);
    // Only the day count decides the exit code; going over a memory goal doesn't fail the run.
    return daysPlayed >= days ? 0 : 1;
}
