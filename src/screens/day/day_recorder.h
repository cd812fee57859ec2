#pragma once
// Records every day played on the play screen, by a player, the attract mode or the simulator:
// when the day's scene is about to be built it notes what the day starts from (the random
// state, the clocks, the save files, the screen), then every input event with its frame, every
// frame's length and the judge's state whenever it changes, and when the day reports its result
// it writes the replay into the data folder's replays/ (the last KEPT_REPLAYS days, and the
// best day of each place beside them).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/day_replay.h"

namespace sc {

class GameScreenController;

class DayRecorder {
public:
    static constexpr int KEPT_REPLAYS = 50;
    static inline const std::string FOLDER = "replays";
    static inline const std::string EXTENSION = ".replay";
    // The best day of place N is kept as best-N.replay.
    static inline const std::string BEST_PREFIX = "best-";

    // Starts listening (again after an engine reset); recording is on unless switched off.
    static void Install();
    // Off: no day is recorded.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Off: days are recorded in memory only (a replay being checked is recorded again to be
    // compared, but nothing is written).
    static void SetKeeping(bool keeping);
    // The day being recorded now, if any.
    static const DayReplay* Current();
    static void SetGameVersion(std::string version);
    // The next day is the daily challenge of this date (kept in its replay).
    static void SetDailyDate(std::string date);
    // Another file the day depends on (the accessibility choices): its name and bytes now.
    static void AddFileSource(std::function<std::optional<ReplayFile>()> source);

    // The replay of the last day that ended, and where it was written ("" when it could not be).
    static const std::optional<DayReplay>& LastReplay();
    static const std::filesystem::path& LastReplayPath();

    static std::filesystem::path Folder();
    // The best day kept for a place, if any.
    static std::filesystem::path BestPath(int locationId);

    // The day judge's state (its clock, taps, fails, combo, income, customers) in one number.
    static std::uint32_t JudgeState(const GameScreenController& controller);

    // Writes a finished day's replay into the folder and keeps what should be kept; false with
    // the reason when it could not be written.
    static bool Keep(const std::filesystem::path& folder, const DayReplay& replay, std::filesystem::path& written,
                     std::string& error);
    // Which of two days of one place is better: more right taps, then fewer wrong ones, then
    // more coins from combos.
    static bool IsBetter(const DayReplay& candidate, const DayReplay& kept);
};

}  // namespace sc
