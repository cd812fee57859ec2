// `stackchef daily` as it is typed: a date's rule set and recipes printed the same from any
// data folder and seed and differently for another date, bad dates refused with one line, and
// a daily played by the bot whose replay plays to the identical result, counted once for the
// record while the account's own progress stays where it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs the real program again and again on folders below one scratch directory and judges it by
// exit code, output, error text and the files it leaves. SetUp empties that directory before each
// test and TearDown deletes it, so no test meets another's saves. Folder names go to the command
// line through Q. Account reads the player's state back through the console command, which lets
// the bot test compare it before and after its dailies.
class DailyCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-daily-cmd-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Q(const fs::path& p) const { return "'" + p.string() + "'"; }
    // Sends one "state" line to the console's standard input and picks the "account" member from
    // the answer. Parsing has exceptions turned off, so output that is not JSON, or has no
    // account, comes back as a null value instead of throwing.
    json Account(const fs::path& folder) {
        const ProcessRun run = RunStackchef("console --data-dir " + Q(folder), "state\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const json j = json::parse(run.out, nullptr, false);
        return j.is_object() ? j.value("account", json()) : json();
    }
    fs::path dir;
};

TEST_F(DailyCommand, PrintIsTheSameEverywhereForADateAndDiffersBetweenDates) {
    // One folder has three simulated days behind it and the other does not exist, so the runs
    // below differ in history, seed and option order, and the third names no folder at all.
    fs::create_directories(dir / "played");
    ASSERT_EQ(RunStackchef("sim --days 3 --data-dir " + Q(dir / "played")).exitCode, 0);
    const ProcessRun a = RunStackchef("daily --date 2027-01-06 --print --data-dir " + Q(dir / "fresh"));
    const ProcessRun b =
        RunStackchef("daily --date 2027-01-06 --print --seed 77 --data-dir " + Q(dir / "played"));
    const ProcessRun c = RunStackchef("daily --print --date 2027-01-06 --seed 5");
    const ProcessRun other = RunStackchef("daily --date 2027-01-07 --print --data-dir " + Q(dir / "fresh"));
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.out, c.out);
    EXPECT_NE(a.out, other.out);
    EXPECT_FALSE(fs::exists(dir / "fresh")) << "printing touches no data folder";

    const json j = json::parse(a.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << a.out;
    EXPECT_EQ(j["date"], "2027-01-06");
    EXPECT_EQ(j["sessionType"], "Bonus");  // a Wednesday
    EXPECT_EQ(j["rules"]["sessionType"], "Bonus");
    EXPECT_EQ(j["recipes"].size(), 3u);
    EXPECT_FALSE(j["recipes"][0]["recipe"].empty());
    // Integer division drops the last digit of an id: 21 / 10 and 27 / 10 both give 2, the place
    // the ingredient belongs to.
    for (const auto& id : j["recipes"][0]["recipe"])
        EXPECT_EQ(id.get<int>() / 10, j["locationId"].get<int>()) << "the day's own place's ingredients";
}

TEST_F(DailyCommand, BadDatesAndCommandLinesAreRefusedWithOneLine) {
    // 2026-02-30 has the right shape but is no real day, and 2027-1-3 lacks the zero padding. The
    // last three dates are good, but the mode is wrong: none given, printing and playing at once,
    // or autoplay without headless.
    for (const char* line :
         {"daily --date 2026-02-30 --print", "daily --date garbage --print", "daily --date 2027-1-3 --print",
          "daily --date '' --print", "daily --date 2027-01-03",
          "daily --date 2027-01-03 --print --headless --autoplay", "daily --date 2027-01-03 --autoplay"}) {
        SCOPED_TRACE(line);
        const ProcessRun run = RunStackchef(std::string(line) + " --data-dir " + Q(dir / "x"));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // Searching backwards from position 0 can match only at the start, so this is a "begins
        // with" check.
        EXPECT_EQ(run.err.rfind("stackchef daily: ", 0), 0u) << run.err;
    }
    // Every refused run was given this folder, so its absence shows that the command line is
    // judged before any data is written.
    EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(DailyCommand, ABotPlayedDailyReplaysToTheIdenticalResultAndCountsOnce) {
    const fs::path data = dir / "data";
    const json before = Account(data);
    // A boss day (a Sunday), then a bonus day and a usual day.
    for (const char* date : {"2027-01-03", "2027-01-06", "2027-01-05"}) {
        SCOPED_TRACE(date);
        const ProcessRun played = RunStackchef(std::string("daily --date ") + date +
                                               " --headless --autoplay --data-dir " + Q(data));
        ASSERT_EQ(played.exitCode, 0) << played.err;
        ASSERT_EQ(played.OutLines().size(), 1u) << played.out;
        // Standard output carries the replay's path and nothing else, while the remarks about
        // record and practice go to standard error.
        const fs::path replay = played.OutLines()[0];
        ASSERT_TRUE(fs::exists(replay)) << replay;
        EXPECT_EQ(replay.parent_path().filename(), "replays");
        EXPECT_NE(played.err.find("the try for the record"), std::string::npos) << played.err;

        const ProcessRun again = RunStackchef("replay " + Q(replay) + " --headless");
        // A replay that strays from its recording exits with 1, so 0 here means the same result
        // came out again.
        EXPECT_EQ(again.exitCode, 0) << again.err;
        const json result = json::parse(again.out, nullptr, false);
        ASSERT_TRUE(result.is_object()) << again.out;
        EXPECT_GT(result["successfulCount"].get<int>(), 0);
    }
    // The last date of the loop a second time: its try for the record is spent, so this run must
    // be called practice.
    const ProcessRun practice =
        RunStackchef("daily --date 2027-01-05 --headless --autoplay --data-dir " + Q(data));
    ASSERT_EQ(practice.exitCode, 0) << practice.err;
    EXPECT_NE(practice.err.find("practice"), std::string::npos) << practice.err;
    EXPECT_NE(practice.err.find("streak 1"), std::string::npos) << practice.err;

    // Three first tries: their gems, and nothing else of the account moved.
    json after = Account(data);
    // Five gems for each of three dates makes 15. The fourth run was practice and must add none.
    EXPECT_EQ(after["gems"].get<int>(), before["gems"].get<int>() + 3 * 5);
    // With the gems set back to the old value, one comparison of the whole object covers all the
    // other account fields.
    after["gems"] = before["gems"];
    EXPECT_EQ(after, before);

    const json record = json::parse(RunCommand("cat " + Q(data / "daily.json")).out, nullptr, false);
    ASSERT_TRUE(record.is_object());
    // Four runs leave three entries, because the repeated date raises its own count of tries to 2
    // instead of adding an entry.
    EXPECT_EQ(record["dates"].size(), 3u);
    EXPECT_EQ(record["dates"]["2027-01-05"]["tries"], 2);
}

}  // namespace
}  // namespace sc
