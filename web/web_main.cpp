// The browser build's entry: the page passes its query options as the play command's own
// (?seed=N, ?autoplay=1, ?lang=ID become --seed N, --autoplay, --lang ID), the saves live in
// the page's persistent storage at /saves (mounted and read by the page before main), and the
// game then runs the same play command as the desktop.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/commands/commands.h"
#include "persistence/data_manager.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/paths.h"
#include "platform/core/scene.h"
#include "platform/render/web_page.h"
#include "platform/services/link_opener.h"
#include "screens/day/game_screen_controller.h"

namespace {

nlohmann::json ResultJson(const sc::ResultData& r) {
    return {{"successfulCount", r.successfulCount},
            {"failedCount", r.failedCount},
            {"comboPoints", r.comboPoints},
            {"happyCount", r.happyCount},
            {"sadCount", r.sadCount},
            {"normalCount", r.normalCount},
            {"softCurrency", r.softCurrency},
            {"hardCurrency", r.hardCurrency},
            {"isBossDefeated", r.isBossDefeated},
            {"sessionType", static_cast<int>(r.sessionType)},
            {"bonusType", static_cast<int>(r.bonusType)}};
}

template <class T>
bool Reads(const std::string& name) {
    return sc::SaveManager::LoadData<T>(name).has_value();
}

}  // namespace

// The page's import asks whether one save file reads as the game reads it, before anything of
// the player's progress is touched: the bytes go to a scratch folder and are read back there.
extern "C" EMSCRIPTEN_KEEPALIVE int stackchef_save_file_reads(const char* name, const std::uint8_t* bytes,
                                                              int size) {
    namespace fs = std::filesystem;
    using SM = sc::SaveManager;
    const std::string file = name ? name : "";
    const fs::path saves = sc::Paths::DataDir(), scratch = "/tmp/import-check";
    std::error_code ec;
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch, ec);
    {
        std::ofstream out(scratch / file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes), size);
    }
    sc::Paths::SetDataDirOverride(scratch);
    bool ok = false;
    if (file == SM::ACCOUNT)
        ok = Reads<sc::AccountDataToSave>(file);
    else if (file == SM::QUESTS)
        ok = Reads<sc::QuestMetaData>(file);
    else if (file == SM::SETTINGS)
        ok = Reads<sc::GlobalSettingsToSave>(file);
    else if (file == SM::ACHIEVEMENTS)
        ok = Reads<sc::AchievementDictionary>(file);
    else if (file == SM::LOCATIONS || file == SM::OUTFIT_PLATES || file == SM::OUTFIT_PACKS)
        ok = Reads<sc::IntSet>(file);
    sc::Paths::SetDataDirOverride(saves);
    fs::remove_all(scratch, ec);
    return ok ? 1 : 0;
}

int main(int argc, char** argv) {
    sc::Paths::SetContentDirOverride("/content");
    // Every save reaches the page's storage at once, so closing the tab loses nothing.
    sc::SaveManager::SetChangedHook([] {
        EM_ASM({
            if (Module.stackchefFlush) Module.stackchefFlush();
        });
    });
    sc::GameScreenController::DayEnded.Add([](const sc::GameScreenController::DayReport& day) {
        const std::string line = "stackchef: day finished " + ResultJson(day.result).dump();
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    // A hidden tab pauses a day under way behind its pause popup (the day may already have opened
    // it for the application pause); the page says so on its console.
    sc::OnPageHidden() = [] {
        auto* c = sc::GameScreenController::Instance();
        if (!c || c->IsTimeOver() || c->IsFinished()) return;
        if (!c->IsPopupShown() && c->IsTimerActive()) c->OnPauseButtonPressed();
        std::printf("stackchef: page hidden, the day is paused\n");
        std::fflush(stdout);
    };
    // Links open in a new tab of the browser (the opener checked them to be http or https).
    sc::LinkOpener::SetLauncher([](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        return true;
    });
    // The page's milestones on its console, for its load budgets: the first frame drawn and the
    // first frame of the home screen.
    sc::Engine::AddSystem(
        sc::FramePhase::Draw,
        [] {
            static bool first = false, home = false;
            if (!first) {
                first = true;
                std::printf("stackchef: first frame\n");
            }
            const sc::Scene* scene = sc::SceneManager::GetActiveScene();
            if (!home && scene && scene->name() == "HomeScreen") {
                home = true;
                std::printf("stackchef: home screen\n");
            }
            std::fflush(stdout);
        },
        1000);
    std::vector<std::string> args(argv + 1, argv + argc);
    args.insert(args.end(), {"--data-dir", "/saves"});
    try {
        return sc::RunPlayCommand(sc::CommandArgs(args.begin(), args.end()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stackchef: %s\n", e.what());
        return 1;
    }
}
