// stackchef clips: the tutorial pages' clips, filmed from the game itself. Each page gets a
// scripted day (the customers' recipes and clouds given, the bot tapping every item right) played
// headless in presentation mode: a plain background, no HUD, the buttons without their backs.
// The shot is square, as the tutorial paper shows it; the camera follows the dish as in play.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/bootstrap/game_bootstrap.h"
#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "app/headless/headless_game.h"
#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/scene_registry.h"
#include "persistence/global_settings.h"
#include "persistence/ingredient_name_table.h"
#include "persistence/quest_meta_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/software_renderer.h"
#include "platform/services/wall_clock.h"
#include "platform/video/video_encoder.h"
#include "progression/account.h"
#include "screens/day/game_screen_controller.h"
#include "screens/day/tutorial_mode_helper.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

// The burger diner's ingredients (location 0), by id.
enum : int { kBun = 0, kTopBun = 1, kPatty = 2, kLettuce = 3, kTomato = 4, kCheese = 5, kEgg = 6 };

struct Customer {
    std::vector<int> recipe;  // bottom first
    CloudRequirementList clouds;
    std::vector<std::optional<HiddenAppearenceSwitchingData>> hidden;
    std::vector<std::optional<SkinnedAppearenceSwitchingData>> skinned;
};

// One tutorial page's scripted day: the kind of day, its customers, and the shot.
struct ClipScript {
    int page = 0;
    GameSettings::BonusType bonus = GameSettings::BonusType::None;
    std::vector<Customer> customers;
    float reaction = 0.4f;  // the bot's pace: slow enough to follow
    double lead = 0.8;      // seconds filmed before the first tap is allowed
    double seconds = 5.0;   // the clip's length
};

std::shared_ptr<RemoveCloudRequirement> Remove(int id) {
    auto r = std::make_shared<RemoveCloudRequirement>();
    r->ingredientToRemoveId = id;
    r->ingredientToRemoveName = IngredientNameTable::NameOf(id);
    return r;
}
std::shared_ptr<MultiplyCloudRequirement> Multiply(int id) {
    auto r = std::make_shared<MultiplyCloudRequirement>();
    r->ingredientToMultiplyId = id;
    r->ingredientToMultiplyName = IngredientNameTable::NameOf(id);
    r->multCoefficient = 2;
    return r;
}
std::shared_ptr<ReplaceCloudRequirement> Replace(int from, int to) {
    auto r = std::make_shared<ReplaceCloudRequirement>();
    r->ingredientToRemoveId = from;
    r->ingredientToRemoveName = IngredientNameTable::NameOf(from);
    r->ingredientToAddId = to;
    r->ingredientToAddName = IngredientNameTable::NameOf(to);
    return r;
}
std::shared_ptr<AddCloudRequirement> Add(int id) {
    auto r = std::make_shared<AddCloudRequirement>();
    r->ingredientToAddId = id;
    r->ingredientToAddName = IngredientNameTable::NameOf(id);
    r->addCount = 1;
    return r;
}

// What each page teaches, as a day that shows it.
std::vector<ClipScript> Scripts() {
    std::vector<ClipScript> s(8);
    for (int i = 0; i < 8; ++i) s[static_cast<size_t>(i)].page = i;
    // 0: tap in the recipe's order from the bottom up; quick right taps make a combo.
    s[0].customers = {{{kBun, kPatty, kCheese, kLettuce, kTomato, kTopBun}, {}, {}, {}}};
    s[0].reaction = 0.3f;
    // 1: a giant order, stacked sky-high.
    {
        Customer c;
        c.recipe.push_back(kBun);
        for (int i = 0; i < 7; ++i)
            for (int id : {kPatty, kCheese, kTomato, kLettuce}) c.recipe.push_back(id);
        c.recipe.push_back(kTopBun);
        s[1].bonus = GameSettings::BonusType::HugeBurger;
        s[1].customers = {c};
        s[1].reaction = 0.14f;
        s[1].seconds = 7.0;
    }
    // 2: a x2 cloud: that ingredient twice every time.
    s[2].customers = {{{kBun, kPatty, kCheese, kTomato, kTopBun}, {Multiply(kCheese)}, {}, {}}};
    // 3: a crossed-out ingredient is thrown away with another button.
    s[3].customers = {{{kBun, kPatty, kLettuce, kCheese, kTopBun}, {Remove(kLettuce)}, {}, {}}};
    // 4: an ingredient wearing other looks; the marks tell the real one.
    {
        Customer c{{kBun, kPatty, kCheese, kTomato, kLettuce, kTopBun}, {}, {}, {}};
        c.skinned.resize(c.recipe.size());
        c.skinned[2] = SkinnedAppearenceSwitchingData{{kCheese, kEgg, kTomato}, 1, 0};
        c.skinned[4] = SkinnedAppearenceSwitchingData{{kLettuce, kCheese}, 1, 0};
        s[4].customers = {c};
        s[4].reaction = 0.6f;
        s[4].seconds = 6.0;
    }
    // 5: the cloud swaps one ingredient for another.
    s[5].customers = {{{kBun, kPatty, kTomato, kLettuce, kTopBun}, {Replace(kTomato, kEgg)}, {}, {}}};
    // 6: a hidden ingredient peeks out now and then.
    {
        Customer c{{kBun, kPatty, kTomato, kCheese, kLettuce, kTopBun}, {}, {}, {}};
        c.hidden.resize(c.recipe.size());
        for (size_t i : {2u, 3u, 4u}) c.hidden[i] = HiddenAppearenceSwitchingData{true, 1, 0};
        s[6].customers = {c};
        s[6].reaction = 0.6f;
        s[6].seconds = 6.0;
    }
    // 7: the cloud adds an ingredient after every layer but the last.
    s[7].customers = {{{kBun, kPatty, kTomato, kLettuce, kTopBun}, {Add(kCheese)}, {}, {}}};
    s[7].seconds = 6.0;
    return s;
}

struct Recording {
    int size = 720;
    int framesPerSecond = 30;
    int quality = 30;
};

// The game as a start-up leaves it, in a folder of its own, for one page, in presentation mode.
struct ClipGame : HeadlessGame {
    ClipGame(const ClipScript& script, int size)
        : HeadlessGame({.folder = "stackchef-clip-" + std::to_string(script.page),
                        .seed = 20 + static_cast<std::uint64_t>(script.page),
                        .width = size,
                        .height = size,
                        .settings = [] { GlobalSettings::IS_TUTORIAL_MODE_ON = true; }}) {}
    ~ClipGame() { GlobalSettings::IS_TUTORIAL_MODE_ON = false; }
};

// Plays the page's day and films it; false with `error` when it could not.
bool RecordClip(const ClipScript& script, const Recording& rec, const fs::path& out, std::string* error) {
    ClipGame game(script, rec.size);
    Account& a = TheAccount();
    a.SetLevel(9);  // every ingredient unlocked: no locked button on the panel
    a.SetExperiencePoints(0);
    if (script.bonus != GameSettings::BonusType::None) {
        a.SessionsWithoutBonusLevel = 10;
        const auto& list = GameSettings::BONUS_LEVEL_TYPE_LIST;
        a.BonusLevelIndex = static_cast<int>(std::find(list.begin(), list.end(), script.bonus) - list.begin());
    } else {
        a.SessionsWithoutBonusLevel = 0;
    }
    GameScreenAutoplay bot;
    bot.accuracy = 1;
    bot.reaction = script.reaction;
    bot.seed = 5 + static_cast<std::uint64_t>(script.page);
    SetGameScreenAutoplay(bot);
    // The day ends off camera: no popups, no way home.
    GameScreenController::DayReported = [](const GameScreenController::DayReport&) {};
    SceneManager::LoadScene("GameScreen");
    GameScreenController* day = GameScreenController::Instance();
    if (!day) {
        if (error) *error = "the play screen did not open";
        return false;
    }
    // Presentation mode's own framing is made for a one-row panel and a fixed camera; the clip
    // keeps the panel as it is laid out and lets the camera follow the dish.
    if (auto* helper = day->gameObject()->GetComponent<TutorialModeHelper>()) {
        helper->ingredientPanel = nullptr;
        helper->cameraController = nullptr;
    }
    std::deque<Customer> customers(script.customers.begin(), script.customers.end());
    auto next = [&] {
        if (customers.empty()) return;
        Customer& c = customers.front();
        day->SetNextRecipe(c.recipe, c.clouds, c.hidden, c.skinned);
        customers.pop_front();
    };
    next();

    VideoEncoder video;
    VideoEncoder::Options vo;
    vo.width = vo.height = rec.size;
    vo.framesPerSecond = rec.framesPerSecond;
    vo.quality = rec.quality;
    if (!video.Open(out, vo, error)) return false;
    SoftwareRenderer renderer(rec.size, rec.size);
    DrawList list;
    const int step = 60 / rec.framesPerSecond;
    // Frames are drawn from the start and kept for the lead, so the clip can begin a little
    // before the first tap is allowed (the customer walking in).
    const std::size_t leadFrames = static_cast<std::size_t>(script.lead * rec.framesPerSecond);
    std::deque<std::vector<std::uint8_t>> kept;
    const int total = static_cast<int>(script.seconds * rec.framesPerSecond);
    int filmed = 0, customersSeen = day->CustomerCount();
    bool rolling = false;
    for (int f = 0; filmed < total; ++f) {
        if (f > 60 * 120) {
            if (error) *error = "page " + std::to_string(script.page) + ": the day never let the bot tap";
            return false;
        }
        Input::BeginFrame();
        Engine::Frame(1.0f / 60);
        WallClock::Advance(1.0 / 60);
        if (day->CustomerCount() != customersSeen) {
            customersSeen = day->CustomerCount();
            next();
        }
        if (!rolling && day->IsInputAllowed()) {
            rolling = true;
            for (auto& frame : kept) {
                if (!video.AddFrame(frame.data(), error)) return false;
                ++filmed;
            }
            kept.clear();
        }
        if (f % step) continue;
        FrameRenderer::Render(renderer, list);
        if (rolling) {
            if (!video.AddFrame(renderer.Pixels().data(), error)) return false;
            ++filmed;
        } else {
            kept.push_back(renderer.Pixels());
            if (kept.size() > leadFrames) kept.pop_front();
        }
    }
    return video.Finish(error);
}

}  // namespace

// stackchef clips [--out DIR] [--page N] [--size N] [--fps N] [--quality Q]
int RunClipsCommand(const CommandArgs& argv) {
    std::string outDir;
    int page = -1;
    Recording rec;
    try {
        Args args(argv, {"out", "page", "size", "fps", "quality"}, {});
        if (!args.Positional().empty())
            throw ArgsError("unexpected argument '" + args.Positional().front() + "'");
        outDir = args.Get("out", (Paths::ContentDir() / "video").string());
        if (args.Has("out") && outDir.empty()) throw ArgsError("option --out needs a folder");
        page = static_cast<int>(args.GetInt("page", -1, 0, 7));
        rec.size = static_cast<int>(args.GetInt("size", 720, 64, 2048));
        if (rec.size % 2) throw ArgsError("--size must be even");
        rec.framesPerSecond = static_cast<int>(args.GetInt("fps", 30, 10, 60));
        if (60 % rec.framesPerSecond) throw ArgsError("--fps must divide 60 (10, 12, 15, 20, 30 or 60)");
        rec.quality = static_cast<int>(args.GetInt("quality", 30, 0, 51));
        ApplyCommonOptions(args);
    } catch (const ArgsError& e) {
        return UsageError("clips", e.what());
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir)) return UsageError("clips", "cannot make the folder '" + outDir + "'");
    Log::SetQuiet(true);
    int exitCode = 0;
    for (const ClipScript& s : Scripts()) {
        if (page >= 0 && s.page != page) continue;
        const fs::path out = fs::path(outDir) / ("tutorial_" + std::to_string(s.page) + ".mp4");
        std::string error;
        if (!RecordClip(s, rec, out, &error)) {
            std::fprintf(stderr, "stackchef clips: %s\n", error.c_str());
            exitCode = 1;
            continue;
        }
        std::error_code sizeError;
        const auto bytes = fs::file_size(out, sizeError);
        std::printf("%s: page %d, %.1f s, %dx%d, %llu KB\n", out.string().c_str(), s.page, s.seconds, rec.size,
                    rec.size, static_cast<unsigned long long>(sizeError ? 0 : bytes / 1024));
    }
    if (!Engine::IsQuitRequested()) Engine::Quit();
    return exitCode;
}

}  // namespace sc
