#pragma once
// Whole days played headless by the bot through the real play screen: the account's next rule
// set, the scene, the panel's buttons pressed through pointer events, the finish that reports to
// the account, and the save after the day, as the game does. `stackchef sim`, its test and the
// benchmarks drive it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "session/game_settings.h"

namespace sc {

class Account;

struct SimDayRow {
    int day = 0;
    int locationId = 0;
    GameSettings::Type sessionType = GameSettings::Type::Usual;
    GameSettings::BonusType bonusType = GameSettings::BonusType::None;
    int levelBefore = 0, level = 0;
    long long levelExperience = 0;
    int globalLevel = 0;
    long long globalExperience = 0;
    long long coins = 0, gems = 0;
    int rightTaps = 0, wrongTaps = 0, maxCombo = 0, comboCoins = 0, comboGems = 0;
    int happy = 0, normal = 0, sad = 0;
    bool bossDefeated = false;
    int rewardSoft = 0, rewardHard = 0, rewardExp = 0;
    int customers = 0;
    double gameSeconds = 0;
    double wallMs = 0;
};

class DaySimulator {
public:
    struct Options {
        float accuracy = 0.95f;
        float reaction = 0.4f;
        std::uint64_t seed = 1;
        // Game seconds a day may take before the run gives up on it.
        double dayLimitSeconds = 30 * 60;
        // A completed place is left for the next one (bought on the map) before the day.
        bool moveOn = true;
        // Called before each frame of a day with the frame's number (tests that pause or take
        // the focus away in the middle of a day).
        std::function<void(int frame)> beforeFrame;
    };

    static const char* CsvHeader();
    static std::string CsvRow(const SimDayRow& row);

    // Loads the game from the data folder set beforehand (a fresh account in an empty one).
    explicit DaySimulator(const Options& options);
    ~DaySimulator();
    DaySimulator(const DaySimulator&) = delete;
    DaySimulator& operator=(const DaySimulator&) = delete;

    // Plays the next day; false (with `error`) when it did not end.
    bool PlayDay(SimDayRow& row, std::string* error = nullptr);
    // Asks the day in progress to stop where it is (safe in a signal handler): PlayDay then
    // returns false with the error "stopped" unless the day had already ended, and the day's
    // unfinished play is dropped unsaved.
    static void RequestStop();
    static bool IsStopRequested();

    // The play screen of the day now running (frames so far), for benchmarks.
    int DaysPlayed() const { return _days; }

    static void MoveOnWhenComplete(Account& account);

private:
    Options _options;
    int _days = 0;
};

}  // namespace sc
