/*
 * Runs `stackchef sound` to render a named clip or a JSON score to a WAV file, then reads that
 * file back to check its length. Requests that cannot be met must give a failing exit code and
 * exactly one line on standard error. The fixture keeps the last run, so Err() speaks of the
 * latest Run() only.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/wav_file.h"
#include "support/run_stackchef.h"

namespace {

namespace fs = std::filesystem;

class SoundCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-sound-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int Run(const std::string& args) {
        // The cache folder is moved into the test's own folder, so a run neither finds nor leaves
        // anything in the user's cache.
        last = sc::RunStackchef("sound " + args, "", "XDG_CACHE_HOME='" + dir.string() + "'");
        return last.exitCode;
    }
    std::string Err() const { return last.err; }
    fs::path dir;
    sc::ProcessRun last;
};

}  // namespace

TEST_F(SoundCommand, RendersAClipOrAScoreFileToWav) {
    ASSERT_EQ(Run("win --out '" + (dir / "win.wav").string() + "'"), 0) << Err();
    std::string error;
    auto clip = sc::WavFile::Read(dir / "win.wav", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_GT(clip->Length(), 0.5);

    std::ofstream(dir / "draft.json") << R"({"instruments": {"a": {}}, "tracks": {"a": "C4:0.5 E4"}})";
    ASSERT_EQ(Run("'" + (dir / "draft.json").string() + "' --out '" + (dir / "draft.wav").string() + "'"), 0)
        << Err();
    clip = sc::WavFile::Read(dir / "draft.wav", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->Length(), 1.05, 0.01);
}

TEST_F(SoundCommand, BadRequestsGetOneLineAndAFailingExit) {
    std::ofstream(dir / "bad.json") << R"({"instruments": {"a": {}}, "tracks": {"a": "Z9"}})";
    struct Case {
        std::string args;
        int rc;
    };
    // Wrong arguments give 2; an unknown sound, a score with a bad note or an output that cannot
    // be written gives 1.
    const Case cases[] = {
        {"", 2},
        {"win", 2},  // no --out
        {"win other --out x.wav", 2},
        {"no_such_sound --out '" + (dir / "x.wav").string() + "'", 1},
        {"'" + (dir / "bad.json").string() + "' --out '" + (dir / "x.wav").string() + "'", 1},
        {"win --out '" + (dir / "missing" / "x.wav").string() + "'", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), c.rc) << c.args;
        const std::string err = Err();
        EXPECT_FALSE(err.empty()) << c.args;
        // The first newline must also be the last character. Empty text would pass this, as npos
        // equals 0 - 1 in size_t, hence the check for emptiness above.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.args << ": " << err;
    }
}
