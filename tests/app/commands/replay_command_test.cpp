// `stackchef replay FILE --headless` as it is typed: a recorded day checked against its result,
// and files that are no replay of this game refused with one line and nothing written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "session/day_replay.h"
#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Records one simulated day and runs the replay command on that file and on altered copies of it.
// The recording is made once for the suite and shared through a static path, so tests must write
// their copies under other names and leave the original alone. Files are read and written as raw
// bytes, and DecodeReplay and EncodeReplay turn them into an editable replay and back. The command
// is expected to exit with 0 when the day plays as recorded, 1 when it strays and 2 when the file
// is refused.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream closes when the function returns, so the file is complete before a test hands it to
// the program.
void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class ReplayCommand : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, which is why the paths it fills in are static.
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("stackchef-replay-command-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const ProcessRun sim = RunStackchef("sim --days 1 --seed 3 --data-dir '" + (dir / "data").string() + "'");
        ASSERT_EQ(sim.exitCode, 0) << sim.err;
        // Keeps the file whose name starts with "day-". Directory order is unspecified, so this
        // relies on the one-day simulation leaving a single such file.
        for (const auto& e : fs::directory_iterator(dir / "data" / "replays"))
            if (e.path().filename().string().rfind("day-", 0) == 0) day = e.path();
        ASSERT_FALSE(day.empty());
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static ProcessRun Replay(const fs::path& file) {
        return RunStackchef("replay '" + file.string() + "' --headless");
    }
    static inline fs::path dir, day;
};

TEST_F(ReplayCommand, ARecordedDayChecksOutAndPrintsItsResult) {
    const ProcessRun run = Replay(day);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The file is decoded in the test as well, so the printed line is compared with the result
    // stored in the recording itself.
    const auto replay = DecodeReplay(ReadBytes(day));
    ASSERT_TRUE(replay);
    ASSERT_EQ(run.OutLines().size(), 1u);
    EXPECT_EQ(run.OutLines()[0], replay->resultJson);
    // A small file: a day's start, its inputs and its result.
    EXPECT_LT(fs::file_size(day), 64u * 1024);
}

TEST_F(ReplayCommand, AFileThatIsNoPlayableReplayIsRefusedWithOneLine) {
    const auto bytes = ReadBytes(day);
    auto replay = DecodeReplay(bytes);
    ASSERT_TRUE(replay);
    auto flipped = bytes;
    // XOR with a non-zero value is sure to change the byte while the length stays the same, so the
    // checksum has to catch it and not the check for a cut file.
    flipped[flipped.size() / 2] ^= 0x5A;
    // Changed in the decoded replay and encoded again, so the file is well formed and only its
    // version stands in the way.
    replay->gameVersion = "0.1.0";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"foreign", std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 26, '\n', 0, 0, 0, 13}, "is not a replay"},
        {"truncated", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)),
         "damaged"},
        {"damaged", flipped, "checksum"},
        {"too-large", std::vector<std::uint8_t>(DayReplay::MAX_FILE_SIZE + 1, 0), "large"},
        {"other-version", EncodeReplay(*replay), "recorded by Stackchef 0.1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".replay");
        WriteBytes(file, c.bytes);
        // Taken after the copy is written, so an equal time later shows that the refused file was
        // not written to.
        const auto before = fs::last_write_time(file);
        const ProcessRun run = Replay(file);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(fs::last_write_time(file), before);
    }
    const ProcessRun missing = Replay(dir / "nothing.replay");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos);
}

TEST_F(ReplayCommand, AnEditedInputIsReportedWithTheFrameWhereTheDayWentAnotherWay) {
    auto replay = DecodeReplay(ReadBytes(day));
    ASSERT_TRUE(replay);
    int presses = 0;
    for (ReplayEvent& e : replay->events)
        if (e.kind == ReplayEvent::Kind::Input && e.input.type == InputEventType::PointerDown && ++presses == 2) {
            e.input.x = 1;
            e.input.y = 1;
        }
    const fs::path file = dir / "edited.replay";
    WriteBytes(file, EncodeReplay(*replay));
    const ProcessRun run = Replay(file);
    // The file itself is valid, so this is 1 for a day that went differently, not 2 for a refusal.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("differently from its recording from frame "), std::string::npos) << run.err;
}

}  // namespace
}  // namespace sc
