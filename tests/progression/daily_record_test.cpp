// The daily record: the first try of a date is the one for the record, the best of all tries
// is kept beside it, the streak runs over consecutive dates and starts again after a gap, and
// a damaged daily.json gives a fresh record with one warning and touches nothing else.
#include "progression/daily_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Dereferences the parse result unchecked, so pass only real dates in year-month-day form.
DailyDate D(const char* text) { return *DailyDate::Parse(text); }

// Sets the two counts alone; coins, combo and boss result keep their defaults, so they can't
// decide which try is better.
DailyScore Score(int right, int wrong) {
    DailyScore s;
    s.right = right;
    s.wrong = wrong;
    return s;
}

TEST(DailyRecord, FirstTryIsTheRecordAndTheBestIsKeptBesideIt) {
    DailyRecord r;
    // AddTry returns true only for the first try of a date. More right answers win over fewer
    // wrong ones: 30 with 1 wrong stays the best against 25 with none.
    EXPECT_TRUE(r.AddTry(D("2027-01-03"), Score(20, 3)));
    EXPECT_FALSE(r.AddTry(D("2027-01-03"), Score(30, 1)));
    EXPECT_FALSE(r.AddTry(D("2027-01-03"), Score(25, 0)));
    const DailyEntry* e = r.Find(D("2027-01-03"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->first, Score(20, 3));
    EXPECT_EQ(e->best, Score(30, 1));
    EXPECT_EQ(e->tries, 3);
    // A new date has its own first try, however poor the score or good the day before.
    EXPECT_TRUE(r.AddTry(D("2027-01-04"), Score(1, 9)));
}

TEST(DailyRecord, StreakCountsConsecutiveDatesAndResetsAfterAGap) {
    struct Case {
        std::vector<const char*> played;
        const char* today;
        int streak;
    };
    // The count runs back from today, or from yesterday if today has no try yet. Played on the 1st
    // and 2nd, it is 2 on the 3rd but 0 on the 4th.
    const Case cases[] = {
        {{}, "2027-01-03", 0},
        {{"2027-01-03"}, "2027-01-03", 1},
        {{"2027-01-01", "2027-01-02", "2027-01-03"}, "2027-01-03", 3},
        // Today still open: yesterday's run stands.
        {{"2027-01-01", "2027-01-02"}, "2027-01-03", 2},
        // A day missed: it starts again.
        {{"2027-01-01", "2027-01-02"}, "2027-01-04", 0},
        {{"2027-01-01", "2027-01-02", "2027-01-04"}, "2027-01-04", 1},
        {{"2027-01-01", "2027-01-02", "2027-01-04", "2027-01-05"}, "2027-01-05", 2},
        // Across a month, a year and a leap day.
        {{"2023-12-31", "2024-01-01"}, "2024-01-01", 2},
        {{"2024-02-28", "2024-02-29", "2024-03-01"}, "2024-03-01", 3},
    };
    for (const Case& c : cases) {
        DailyRecord r;
        // The score plays no part in the streak; having a try on the date is enough.
        for (const char* d : c.played) r.AddTry(D(d), Score(1, 0));
        EXPECT_EQ(r.Streak(D(c.today)), c.streak) << c.today << " after " << c.played.size() << " dates";
    }
}

class DailyRecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart. Tests within one process share the name,
        // so the folder is emptied before each of them.
        dir = fs::temp_directory_path() / ("stackchef-daily-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it. Binary mode keeps the bytes as given.
        std::ofstream(dir / DailyRecord::FILE_NAME, std::ios::binary) << text;
    }
    fs::path dir;
};

TEST_F(DailyRecordFile, SavesAndLoadsTheSameRecord) {
    DailyRecord r;
    r.AddTry(D("2027-01-02"), Score(10, 2));
    r.AddTry(D("2027-01-03"), Score(12, 0));
    // A second try on the 3rd makes first and best differ, so the comparison would notice if one
    // were written in place of the other.
    r.AddTry(D("2027-01-03"), Score(14, 0));
    std::string error;
    ASSERT_TRUE(r.Save(dir, error)) << error;
    LogCapture capture;
    const DailyRecord back = DailyRecord::Load(dir);
    EXPECT_EQ(back.dates, r.dates);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(back.Streak(D("2027-01-03")), 2);
}

TEST_F(DailyRecordFile, ADamagedFileGivesAFreshRecordWithOneWarning) {
    // Cutting real output in half gives a truncated file that follows the current format without a
    // copy of it here.
    const std::string good = [] {
        DailyRecord r;
        r.AddTry(D("2027-01-03"), Score(12, 0));
        return r.ToJson();
    }();
    // From unreadable text to valid JSON with wrong contents: another version, a list in place of
    // the dates, an impossible date, missing scores, a negative count, and text where a number
    // belongs. One bad entry rejects the whole record.
    const std::string damaged[] = {
        "",
        "{",
        "[]",
        "not json at all",
        good.substr(0, good.size() / 2),
        R"({"version":2,"dates":{}})",
        R"({"version":1,"dates":[]})",
        R"({"version":1,"dates":{"2026-02-30":{"first":{},"best":{},"tries":1}}})",
        R"({"version":1,"dates":{"2027-01-03":{"tries":1}}})",
        R"({"version":1,"dates":{"2027-01-03":{"first":{"right":-4,"wrong":0,"coins":0,"maxCombo":0,"bossDefeated":false},"best":{"right":1,"wrong":0,"coins":0,"maxCombo":0,"bossDefeated":false},"tries":1}}})",
        R"({"version":1,"dates":{"2027-01-03":{"first":{"right":"many","wrong":0,"coins":0,"maxCombo":0,"bossDefeated":false},"best":{"right":1,"wrong":0,"coins":0,"maxCombo":0,"bossDefeated":false},"tries":1}}})",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        Write(text);
        // A neighbour in the same folder shows that handling the damaged file leaves other saves
        // alone.
        std::ofstream(dir / "account.qorel", std::ios::binary) << "untouched";
        LogCapture capture;
        const DailyRecord r = DailyRecord::Load(dir);
        EXPECT_TRUE(r.dates.empty());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(capture.Lines()[0].text.find("daily.json"), std::string::npos);
        std::ifstream other(dir / "account.qorel");
        std::string kept;
        std::getline(other, kept);
        EXPECT_EQ(kept, "untouched");
    }
    // A folder where daily.json is a folder: the same.
    fs::remove(dir / DailyRecord::FILE_NAME);
    // The regular file had to go first, since a folder can't be created under a name already taken
    // by a file.
    fs::create_directories(dir / DailyRecord::FILE_NAME);
    LogCapture capture;
    EXPECT_TRUE(DailyRecord::Load(dir).dates.empty());
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// No file is the normal state before the first try, so it gives no warning, unlike an existing but
// empty file.
TEST_F(DailyRecordFile, AMissingFileIsAFreshRecordWithoutAWord) {
    LogCapture capture;
    EXPECT_TRUE(DailyRecord::Load(dir).dates.empty());
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace sc
