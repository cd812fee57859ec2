/*
 * Keeps the daily challenge results in memory by date and moves them to and from a JSON file. Load
 * reads the file and hands its text to FromJson, which takes either the whole record or, after one
 * bad entry, none of it. AddTry changes only the record in memory, so a caller has to call Save
 * afterwards to keep the try. Streak and Find look dates up by their text form, which is also the
 * key in the file.
 */
#include "progression/daily_record.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/files/file_service.h"

namespace sc {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr int kVersion = 1;
constexpr int kMaxCount = 1'000'000;

// Refuses a missing key, a fraction, a negative number or one above kMaxCount, and leaves out
// untouched then. A number written as 3.0 counts as a fraction and is refused too.
bool ReadCount(const json& j, const char* key, int& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < 0 || v > kMaxCount) return false;
    out = static_cast<int>(v);
    return true;
}

// On failure the score may already be partly filled, so the caller has to discard it.
bool ReadScore(const json& j, DailyScore& s) {
    if (!j.is_object()) return false;
    const auto boss = j.find("bossDefeated");
    if (boss == j.end() || !boss->is_boolean()) return false;
    s.bossDefeated = boss->get<bool>();
    return ReadCount(j, "right", s.right) && ReadCount(j, "wrong", s.wrong) &&
           ReadCount(j, "coins", s.coins) && ReadCount(j, "maxCombo", s.maxCombo);
}

// The keys here must match those ReadScore looks for, or a saved record is refused at the next
// load.
json ScoreJson(const DailyScore& s) {
    return {{"right", s.right},
            {"wrong", s.wrong},
            {"coins", s.coins},
            {"maxCombo", s.maxCombo},
            {"bossDefeated", s.bossDefeated}};
}

}  // namespace

DailyScore DailyScore::Of(const ResultData& r) {
    DailyScore s;
    s.right = r.successfulCount;
    s.wrong = r.failedCount;
    s.coins = r.softCurrency;
    s.maxCombo = r.comboPoints;
    // The boss flag counts only for a boss session, whatever the result carries for other types.
    s.bossDefeated = r.sessionType == GameSettings::Type::Boss && r.isBossDefeated;
    return s;
}

// 20 right and 3 wrong beats 20 right and 4 wrong whatever the coins. A full tie returns false, so
// the earlier try stays the best; combo and boss do not decide.
bool DailyScore::IsBetterThan(const DailyScore& o) const {
    if (right != o.right) return right > o.right;
    if (wrong != o.wrong) return wrong < o.wrong;
    return coins > o.coins;
}

DailyRecord DailyRecord::FromJson(const std::string& text, bool& damaged) {
    damaged = false;
    DailyRecord record;
    // With exceptions switched off, broken JSON yields a discarded value that is not an object, so
    // the check below catches it.
    const json j = json::parse(text, nullptr, false);
    auto fail = [&] {
        damaged = true;
        return DailyRecord{};
    };
    if (!j.is_object() || j.value("version", 0) != kVersion) return fail();
    const auto days = j.find("dates");
    if (days == j.end() || !days->is_object() || days->size() > MAX_DATES) return fail();
    for (const auto& [key, value] : days->items()) {
        const auto date = DailyDate::Parse(key);
        DailyEntry e;
        // The key must be exactly the text ToString gives for its date; another spelling of the
        // same date would never be found by a lookup.
        if (!date || date->ToString() != key || !value.is_object()) return fail();
        const auto first = value.find("first"), best = value.find("best");
        if (first == value.end() || best == value.end() || !ReadScore(*first, e.first) ||
            !ReadScore(*best, e.best) || !ReadCount(value, "tries", e.tries) || e.tries < 1)
            return fail();
        record.dates.emplace(key, e);
    }
    return record;
}

std::string DailyRecord::ToJson() const {
    json days = json::object();
    for (const auto& [key, e] : dates)
        days[key] = {{"first", ScoreJson(e.first)}, {"best", ScoreJson(e.best)}, {"tries", e.tries}};
    return json{{"version", kVersion}, {"dates", days}}.dump(1);
}

DailyRecord DailyRecord::Load(const fs::path& folder) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    const auto read = FileService::ReadFile(folder / FILE_NAME, MAX_FILE_SIZE, bytes, error);
    if (read == FileService::ReadResult::Missing) return {};
    // Starts as true so that a read that neither succeeded nor found the file missing also ends in
    // the warning.
    bool damaged = true;
    DailyRecord record;
    if (read == FileService::ReadResult::Read)
        record = FromJson(std::string(bytes.begin(), bytes.end()), damaged);
    if (damaged) {
        Log::Warning("Load data: " + FILE_NAME + " could not be read" +
                     (error.empty() ? "" : " (" + error + ")") + ", the daily challenges start afresh");
        return {};
    }
    return record;
}

bool DailyRecord::Save(const fs::path& folder, std::string& error) const {
    const std::string text = ToJson();
    // The file entry holds only a pointer to these bytes, so they must live until WriteFiles
    // returns.
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    FileService::FileToWrite file;
    file.name = FILE_NAME;
    file.bytes = &bytes;
    const auto results = FileService::WriteFiles(folder, {file});
    if (results.empty() || !results[0].empty()) {
        error = results.empty() ? "nothing was written" : results[0];
        return false;
    }
    return true;
}

const DailyEntry* DailyRecord::Find(const DailyDate& date) const {
    const auto it = dates.find(date.ToString());
    return it == dates.end() ? nullptr : &it->second;
}

// The first try sets both scores and later ones can only replace the best. Beyond MAX_DATES the
// smallest date goes, which can be the one just added if it is older than all the others.
bool DailyRecord::AddTry(const DailyDate& date, const DailyScore& score) {
    auto [it, first] = dates.try_emplace(date.ToString());
    DailyEntry& e = it->second;
    if (first) {
        e.first = e.best = score;
    } else if (score.IsBetterThan(e.best)) {
        e.best = score;
    }
    // Stops at the largest count ReadCount accepts; one more would make the saved file unreadable
    // as a record.
    if (e.tries < kMaxCount) ++e.tries;
    while (dates.size() > MAX_DATES) dates.erase(dates.begin());
    return first;
}

// With today unplayed, the two days before played and the third missing, the walk starts at
// yesterday and returns 2.
int DailyRecord::Streak(const DailyDate& today) const {
    std::int64_t day = today.DayNumber();
    // Today not played yet: the run up to yesterday still stands.
    if (!Played(today)) --day;
    int streak = 0;
    while (dates.count(DailyDate::FromDayNumber(day).ToString())) {
        ++streak;
        --day;
    }
    return streak;
}

}  // namespace sc
