/*
 * Plays days by loading the real play scene and stepping the engine frame by frame until the
 * screen reports its result. The constructor fixes the random seed and the clock before it starts
 * the game, and each PlayDay call then sets up the bot, hooks the report, runs the frames, saves
 * and fills a row from the report and the account. The bot, the report hook, the clock and the
 * stop flag are process-wide, so two simulators at once would disturb each other.
 */
#include "app/headless/day_simulator.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/scene_builders/game_screen_autoplay.h"
#include "app/scene_builders/game_start.h"
#include "app/scene_builders/scene_registry.h"
#include "persistence/accessibility_settings.h"
#include "persistence/data_manager.h"
#include "persistence/quest_meta_data.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/wall_clock.h"
#include "progression/account.h"
#include "progression/location_progression.h"
#include "screens/day/game_screen_controller.h"

namespace sc {

namespace {
// The quest clock of a simulated run starts here and moves with the game's time, so the same
// options give the same days whenever they run.
constexpr double kSimClockStartUnixSeconds = 1'798'761'600.0;  // 2027-01-01

// A type that a signal handler may write while the frame loop reads it. Nothing here sets it back
// to 0, so after a stop request later days end before their first frame.
volatile std::sig_atomic_t stopRequested = 0;
}  // namespace

void DaySimulator::RequestStop() { stopRequested = 1; }
bool DaySimulator::IsStopRequested() { return stopRequested != 0; }

const char* DaySimulator::CsvHeader() {
    return "day,locationId,sessionType,bonusType,levelBefore,level,levelExperience,globalLevel,"
           "globalExperience,"
           "coins,gems,rightTaps,wrongTaps,maxCombo,comboCoins,comboGems,happy,normal,sad,bossDefeated,"
           "rewardSoft,rewardHard,rewardExp,customers,gameSeconds,wallMs";
}

// The values must keep the order of CsvHeader, as only the position ties a number to its column.
std::string DaySimulator::CsvRow(const SimDayRow& r) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "%d,%d,%s,%s,%d,%d,%lld,%d,%lld,%lld,%lld,%d,%d,%d,%d,%d,%d,%d,%d,%s,%d,%d,%d,%d,%.2f,%.1f",
                  r.day, r.locationId, GameSettings::TypeName(r.sessionType),
                  GameSettings::BonusTypeName(r.bonusType), r.levelBefore, r.level, r.levelExperience,
                  r.globalLevel, r.globalExperience, r.coins, r.gems, r.rightTaps, r.wrongTaps, r.maxCombo,
                  r.comboCoins, r.comboGems, r.happy, r.normal, r.sad, r.bossDefeated ? "true" : "false",
                  r.rewardSoft, r.rewardHard, r.rewardExp, r.customers, r.gameSeconds, r.wallMs);
    return buf;
}

// Seed and clock come before EnsureGameStarted, so that anything drawn or dated during start-up is
// already repeatable.
DaySimulator::DaySimulator(const Options& options) : _options(options) {
    Random::Seed(options.seed);
    WallClock::SetFixed(QuestMetaData::TicksFromUnixSeconds(kSimClockStartUnixSeconds));
    RegisterScenes();
    EnsureGameStarted();
}

// The hook and the bot are static and would otherwise carry over to whatever plays next in this
// process.
DaySimulator::~DaySimulator() {
    GameScreenController::DayReported = nullptr;
    SetGameScreenAutoplay(std::nullopt);
}

// Does nothing until the level reaches LEVEL_COUNT, nor in the last location, which has no next
// one. If the purchase is refused, the player stays and cooks in the old place.
void DaySimulator::MoveOnWhenComplete(Account& account) {
    const int next = account.LocationId() + 1;
    if (account.Level() < Account::LEVEL_COUNT || next >= Account::LOCATION_COUNT) return;
    // On the map, as a player whose place is complete: buy the next one and cook there.
    const auto bought = LocationProgression::Buy(next);
    if (bought == LocationProgression::BuyResult::Bought ||
        bought == LocationProgression::BuyResult::AlreadyPurchased)
        LocationProgression::Choose(next);
}

bool DaySimulator::PlayDay(SimDayRow& row, std::string* error) {
    Account* account = Account::Instance();
    if (!account) {
        if (error) *error = "the account did not load";
        return false;
    }
    if (_options.moveOn) MoveOnWhenComplete(*account);
    // Counts the day as soon as it is tried, so a day that is stopped or runs out of time still
    // uses up its number.
    const int day = ++_days;
    GameScreenAutoplay bot;
    bot.accuracy = _options.accuracy;
    bot.reaction = _options.reaction;
    // Gives each day its own bot seed, the same in every run: seed 1 on day 3 gives 1,000,006. The
    // large factor keeps neighbouring seeds from sharing values until past a million days.
    bot.seed = _options.seed * 1'000'003ull + static_cast<std::uint64_t>(day);
    SetGameScreenAutoplay(bot);

    bool reported = false;
    GameScreenController::DayReport report;
    // The lambda refers to local variables of this call, so the hook has to be cleared before
    // PlayDay returns; that happens right after the loop, ahead of each later return.
    GameScreenController::DayReported = [&](const GameScreenController::DayReport& r) {
        report = r;
        reported = true;
    };
    row = SimDayRow{};
    row.day = day;
    row.levelBefore = account->Level();

    // A slower game speed is a slower clock for the player: as many frames, the same in game
    // time, each one longer in real time (the play screen keeps the scale for the whole day).
    const float speed = AccessibilitySettings::gameSpeed;
    // At a speed of 0.5 the frame lasts twice as long and the time scale halves it again, so game
    // time per frame stays the same.
    const float frameTime = Engine::kHeadlessFrameTime / speed;

    const auto wall0 = std::chrono::steady_clock::now();
    SceneManager::LoadScene("GameScreen");
    // From the first frame on (the day before gave the scale back as it went).
    if (speed != 1.0f) Time::SetTimeScale(speed);
    // Worked out from the unstretched frame time, so the limit allows the same number of frames at
    // any game speed.
    const int limit = static_cast<int>(_options.dayLimitSeconds / Engine::kHeadlessFrameTime);
    int frames = 0;
    int customers = 0;
    // The report arrives from inside Engine::Frame, which makes the frame that ends the day the
    // last one.
    while (!reported && frames < limit && !stopRequested) {
        if (_options.beforeFrame) _options.beforeFrame(frames);
        Engine::Frame(frameTime);
        WallClock::Advance(frameTime);
        ++frames;
        // The screen may be gone by the end of a frame, so the last count seen is kept.
        if (GameScreenController::Instance()) customers = GameScreenController::Instance()->CustomerCount();
    }
    GameScreenController::DayReported = nullptr;
    // A day that reported counts as played even if a stop was asked for in the same frame; only an
    // unreported one is dropped, before the save below.
    if (!reported && stopRequested) {
        if (error) *error = "stopped";
        return false;
    }
    if (!reported) {
        if (error) *error = "day " + std::to_string(day) + " did not end within its time limit";
        return false;
    }
    // The change home would save everything; the next day starts here instead.
    if (DataManager* data = DataManager::Instance()) data->SaveData();
    const auto wall1 = std::chrono::steady_clock::now();

    // What happened during the day comes from the report, while level, experience and money are
    // read from the account and show where it stands afterwards.
    const ResultData& res = report.result;
    row.locationId = account->LocationId();
    row.sessionType = res.sessionType;
    row.bonusType = res.bonusType;
    row.level = account->Level();
    row.levelExperience = account->ExperiencePoints();
    row.globalLevel = account->GlobalLevel();
    row.globalExperience = account->GlobalExperiencePoints();
    row.coins = account->SoftCurrency();
    row.gems = account->HardCurrency();
    row.rightTaps = res.successfulCount;
    row.wrongTaps = res.failedCount;
    row.maxCombo = res.comboPoints;
    row.comboCoins = res.softCurrency;
    row.comboGems = res.hardCurrency;
    row.happy = res.happyCount;
    row.normal = res.normalCount;
    row.sad = res.sadCount;
    // The flag counts only for boss sessions, so other days show false whatever it holds.
    row.bossDefeated = res.sessionType == GameSettings::Type::Boss && res.isBossDefeated;
    row.rewardSoft = report.reward.softCurrency;
    row.rewardHard = report.reward.hardCurrency;
    row.rewardExp = report.reward.experience;
    row.customers = customers;
    row.gameSeconds = frames * static_cast<double>(frameTime);
    row.wallMs = std::chrono::duration<double, std::milli>(wall1 - wall0).count();
    return true;
}

}  // namespace sc
