// `stackchef sim` as it is typed: days played by the bot through the play screen, the same
// rows for the same seed, data folder and options, the chart, and bad options refused with one
// line before anything in the data folder is touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/day_simulator.h"
#include "persistence/save_manager.h"
#include "platform/core/paths.h"
#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// A row without its last column (the wall time).
std::string WithoutWallTime(const std::string& row) { return row.substr(0, row.rfind(',')); }

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = Read(e.path());
    return files;
}

class SimCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-sim-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Q(const fs::path& p) const { return "'" + p.string() + "'"; }
    fs::path dir;
};

TEST_F(SimCommand, TheSameSeedFolderAndOptionsGiveTheSameDays) {
    std::vector<std::string> runs[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path data = dir / ("data" + std::to_string(i)),
                       csv = dir / ("days" + std::to_string(i) + ".csv");
        const ProcessRun run =
            RunStackchef("sim --days 4 --seed 5 --accuracy 0.8 --reaction 0.35 --data-dir " + Q(data) +
                         " --csv " + Q(csv));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "");
        // Progress on standard error, ending with all the days.
        EXPECT_NE(run.err.find("sim: 4/4 days, "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(" days/s"), std::string::npos);
        // Saved after the days as the game saves.
        EXPECT_TRUE(fs::exists(data / "account.qorel"));
        runs[i] = Lines(Read(csv));
    }
    ASSERT_EQ(runs[0].size(), 5u);
    EXPECT_EQ(runs[0][0], DaySimulator::CsvHeader());
    EXPECT_EQ(
        runs[0][0],
        "day,locationId,sessionType,bonusType,levelBefore,level,levelExperience,globalLevel,"
        "globalExperience,coins,gems,rightTaps,wrongTaps,maxCombo,comboCoins,comboGems,happy,normal,sad,"
        "bossDefeated,rewardSoft,rewardHard,rewardExp,customers,gameSeconds,wallMs");
    ASSERT_EQ(runs[1].size(), runs[0].size());
    for (size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_EQ(WithoutWallTime(runs[0][i]), WithoutWallTime(runs[1][i]));
    // A fresh account starts with a usual day, then its first bonus day, a huge burger.
    EXPECT_EQ(runs[0][1].rfind("1,0,Usual,None,0,", 0), 0u) << runs[0][1];
    EXPECT_EQ(runs[0][2].rfind("2,0,Bonus,HugeBurger,0,", 0), 0u) << runs[0][2];
}

// The rows of a short seeded run, kept in the repository: work that makes the simulator faster
// must not change a single byte of them. A change to the rules of a day that is meant to move the
// rows writes the file again (`stackchef sim --days 6 --seed 7 --csv FILE`, without the wallMs
// column) and says so in its commit.
TEST_F(SimCommand, ASeededRunGivesTheRowsKeptInTheRepository) {
    const fs::path csv = dir / "days.csv";
    const ProcessRun run =
        RunStackchef("sim --days 6 --seed 7 --data-dir " + Q(dir / "data") + " --csv " + Q(csv));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto kept = Lines(Read(fs::path(STACKCHEF_TEST_FIXTURES) / "sim" / "seed7_six_days.csv"));
    const auto rows = Lines(Read(csv));
    ASSERT_EQ(kept.size(), 7u);
    ASSERT_EQ(rows.size(), kept.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(WithoutWallTime(rows[i]), kept[i]) << "row " << i;
}

// A column of a CSV row by its header name.
std::string Column(const std::string& header, const std::string& row, const std::string& name) {
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string c; std::getline(in, c, ',');) cells.push_back(c);
        return cells;
    };
    const auto names = split(header), cells = split(row);
    for (size_t i = 0; i < names.size() && i < cells.size(); ++i)
        if (names[i] == name) return cells[i];
    return "";
}

TEST_F(SimCommand, HalfTheGameSpeedMakesTheDaysTwiceAsLongWithTheSameRewards) {
    std::vector<std::string> runs[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path data = dir / ("data" + std::to_string(i));
        fs::create_directories(data);
        // The data folder's accessibility.json, as the console writes it.
        if (i == 1) {
            const ProcessRun access = RunStackchef("console --data-dir " + Q(data), "access gameSpeed=0.5\n");
            ASSERT_EQ(access.exitCode, 0) << access.err;
            ASSERT_NE(access.out.find("\"gameSpeed\":0.5"), std::string::npos) << access.out;
        }
        const ProcessRun run = RunStackchef("sim --days 5 --seed 4 --data-dir " + Q(data));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        runs[i] = Lines(run.out);
    }
    ASSERT_EQ(runs[0].size(), 6u);
    ASSERT_EQ(runs[1].size(), 6u);
    const std::string& header = runs[0][0];
    for (size_t day = 1; day < runs[0].size(); ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        for (const char* same :
             {"sessionType", "bonusType", "rightTaps", "wrongTaps", "maxCombo", "rewardSoft", "rewardHard",
              "rewardExp", "levelExperience", "coins", "gems", "customers"})
            EXPECT_EQ(Column(header, runs[0][day], same), Column(header, runs[1][day], same)) << same;
        const double usual = std::stod(Column(header, runs[0][day], "gameSeconds"));
        const double slow = std::stod(Column(header, runs[1][day], "gameSeconds"));
        EXPECT_GT(usual, 5);
        // Twice as many frames, to the frame (the column has hundredths).
        EXPECT_NEAR(slow, 2 * usual, 0.011) << usual << " s against " << slow << " s";
    }
}

// The soundtrack turns over on the real clock; the days must not notice whether it plays.
TEST_F(SimCommand, TheMusicOnOrOffPlaysTheSameDays) {
    std::vector<std::string> runs[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path data = dir / ("data" + std::to_string(i));
        fs::create_directories(data);
        if (i == 1) {
            const ProcessRun off =
                RunStackchef("console --data-dir " + Q(data), "settings musicVolume=0\nsettings-save\n");
            ASSERT_EQ(off.exitCode, 0) << off.err;
        }
        const ProcessRun run = RunStackchef("sim --days 5 --seed 1 --data-dir " + Q(data));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        runs[i] = Lines(run.out);
    }
    ASSERT_EQ(runs[0].size(), 6u);
    ASSERT_EQ(runs[1].size(), runs[0].size());
    for (size_t i = 1; i < runs[0].size(); ++i)
        EXPECT_EQ(WithoutWallTime(runs[0][i]), WithoutWallTime(runs[1][i]));
}

TEST_F(SimCommand, ItGoesOnFromTheAccountInTheFolderAndDrawsItsChart) {
    const fs::path data = dir / "data", plot = dir / "days.png";
    ASSERT_EQ(RunStackchef("sim --days 2 --data-dir " + Q(data)).exitCode, 0);
    const ProcessRun run = RunStackchef("sim --days 1 --data-dir " + Q(data) + " --plot " + Q(plot));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Without --csv the rows come on standard output; the third day of this account follows.
    const auto rows = Lines(run.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rfind("1,0,Usual,None,", 0), 0u) << rows[1];
    const std::string png = Read(plot);
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(SimCommand, BadOptionsGetOneLineAndCodeTwoAndLeaveTheDataFolderAlone) {
    const fs::path data = dir / "data";
    ASSERT_EQ(RunStackchef("sim --days 1 --data-dir " + Q(data) + " --csv " + Q(dir / "first.csv")).exitCode,
              0);
    const auto before = Snapshot(data);
    ASSERT_FALSE(before.empty());
    const std::string d = " --data-dir " + Q(data);
    const std::string cases[] = {
        "sim --days -1" + d,
        "sim --days 3 --accuracy 1.5" + d,
        "sim --days 3 --accuracy -0.1" + d,
        "sim --days 3 --reaction -1" + d,
        "sim --days many" + d,
        "sim" + d,
        "sim --days 3 stray" + d,
        "sim --days 3 --csv " + Q(dir / "no" / "such" / "folder.csv") + d,
        "sim --days 3 --csv " + Q(dir) + d,
        "sim --days 3 --plot " + Q(dir / "no" / "such" / "chart.png") + d,
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        const ProcessRun run = RunStackchef(line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("stackchef sim: ", 0), 0u) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Snapshot(data), before);
    }
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// Saving that fails is a failed run: exit 1 with the first error line, not 0.
TEST_F(SimCommand, ARunWhoseSavesFailExitsOneWithTheFirstErrorLine) {
    std::ofstream(dir / "plain") << "not a folder";
    for (const fs::path& data : {dir / "plain", dir / "plain" / "data"}) {
        SCOPED_TRACE(data.string());
        const ProcessRun run =
            RunStackchef("sim --days 3 --data-dir " + Q(data) + " --csv " + Q(dir / "d.csv"));
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("stackchef sim: Save data failed: "), std::string::npos) << run.err;
        // It stops at the first day whose progress could not be kept.
        EXPECT_EQ(Lines(Read(dir / "d.csv")).size(), 2u);
    }
    EXPECT_EQ(Read(dir / "plain"), "not a folder");
}

// Stopped by a signal, the run keeps every day it finished: each has its row in the CSV, written
// whole, and its progress in the saves; the day in progress is dropped.
TEST_F(SimCommand, ASignalStopsTheRunAfterItsLastWholeDay) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path data = dir / ("data" + std::to_string(signal)),
                       csv = dir / ("d" + std::to_string(signal) + ".csv");
        const std::string script = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                   std::string(STACKCHEF_BINARY) + "' sim --days 100000 --data-dir " +
                                   Q(data) + " --csv " + Q(csv) +
                                   " 2>/dev/null & p=$!; "
                                   "while [ \"$(cat " +
                                   Q(csv) +
                                   " 2>/dev/null | wc -l)\" -lt 4 ]; do sleep 0.02; done; "
                                   "kill -" +
                                   std::to_string(signal) + " $p; wait $p; echo $?";
        const ProcessRun run = RunCommand(script);
        EXPECT_EQ(run.out, std::to_string(128 + signal) + "\n");
        const std::vector<std::string> rows = Lines(Read(csv));
        ASSERT_GE(rows.size(), 4u);
        const std::string text = Read(csv);
        EXPECT_EQ(text.back(), '\n');
        for (size_t i = 1; i < rows.size(); ++i)
            EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), 25) << rows[i];
        // The saved account played exactly the days that have rows.
        Paths::SetDataDirOverride(data);
        const auto account = SaveManager::LoadData<AccountDataToSave>(SaveManager::ACCOUNT);
        Paths::SetDataDirOverride({});
        ASSERT_TRUE(account.has_value());
        int days = 0;
        for (int n : account->dayNumbers) days += n;
        EXPECT_EQ(static_cast<size_t>(days), rows.size() - 1);
    }
}

}  // namespace
}  // namespace sc
