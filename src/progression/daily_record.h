#pragma once
// The player's daily challenges, kept in daily.json in the data folder: per date the result of
// its first try (the one for the record), the best of all its tries and how many there were.
// The streak is the run of consecutive dates played up to today (or up to yesterday, while
// today is still open).
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "session/daily_challenge.h"
#include "session/result_data.h"

namespace sc {

struct DailyScore {
    int right = 0, wrong = 0, coins = 0, maxCombo = 0;
    bool bossDefeated = false;
    bool operator==(const DailyScore&) const = default;

    static DailyScore Of(const ResultData& result);
    // More right taps, then fewer wrong ones, then more coins.
    bool IsBetterThan(const DailyScore& other) const;
};

struct DailyEntry {
    DailyScore first;
    DailyScore best;
    int tries = 0;
    bool operator==(const DailyEntry&) const = default;
};

class DailyRecord {
public:
    static inline const std::string FILE_NAME = "daily.json";
    static constexpr std::size_t MAX_FILE_SIZE = 256 * 1024;
    // The oldest dates go beyond this many.
    static constexpr std::size_t MAX_DATES = 1000;
    // Gems for the first try of a date.
    static constexpr int REWARD_GEMS = 5;

    // By "YYYY-MM-DD", so in date order.
    std::map<std::string, DailyEntry> dates;

    // The record in `folder`; a missing file is a fresh record, a damaged one too, with one
    // warning (the file is replaced by the next save; nothing else is touched).
    static DailyRecord Load(const std::filesystem::path& folder);
    // The record in `text`; `damaged` when it is not one.
    static DailyRecord FromJson(const std::string& text, bool& damaged);
    std::string ToJson() const;
    bool Save(const std::filesystem::path& folder, std::string& error) const;

    bool Played(const DailyDate& date) const { return dates.count(date.ToString()) > 0; }
    const DailyEntry* Find(const DailyDate& date) const;
    // Counts a try of `date`; true when it was the first, the one for the record.
    bool AddTry(const DailyDate& date, const DailyScore& score);
    int Streak(const DailyDate& today) const;
};

}  // namespace sc
