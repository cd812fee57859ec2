/*
 * Runs `shot` and `play` command lines and judges them by exit code, by what they print on
 * standard error and by the PNG files they leave. Each test works in a temporary folder that also
 * holds the data folder, so what a run saves goes away with it. Pictures are checked through their
 * raw bytes, without an image decoder: the signature, the size in the header and, for
 * repeatability, equality of two whole files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_stackchef.h"

namespace {

namespace fs = std::filesystem;

// For tests that need only the exit code; those that read standard error call sc::RunStackchef
// themselves.
int RunStackchef(const std::string& args) { return sc::RunStackchef(args).exitCode; }

// A file that cannot be opened reads as an empty string, so callers check the size before they
// index into it.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The caller makes sure that four bytes from `at` exist. Going through uint8_t stops a signed char
// from spreading its sign: 480 is stored as 00 00 01 E0, giving 256 + 224, while E0 taken as a
// negative char would set all the higher bits.
std::uint32_t BigEndian(const std::string& s, size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint8_t(s[at + 3]);
}

class ShotCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share the name, so TearDown has to empty it.
        dir = fs::temp_directory_path() / ("stackchef-shot-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Common() const { return "--data-dir " + (dir / "data").string(); }
    fs::path dir;
};

TEST_F(ShotCommand, DrawsTheDemoSceneToAPngOfTheAskedSize) {
    const fs::path a = dir / "a.png", b = dir / "b.png";
    ASSERT_EQ(RunStackchef("shot --scene Demo --at 0.5 --seed 3 --size 270x480 --out " + a.string() + " " +
                           Common()),
              0);
    const std::string png = Read(a);
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // A PNG has 8 bytes of signature, then the length and type of its first chunk, 4 bytes each,
    // so the width starts at byte 16 and the height at 20.
    EXPECT_EQ(BigEndian(png, 16), 270u);
    EXPECT_EQ(BigEndian(png, 20), 480u);
    // The same moment and seed draw the same picture.
    ASSERT_EQ(RunStackchef("shot --scene Demo --at 0.5 --seed 3 --size 270x480 --out " + b.string() + " " +
                           Common()),
              0);
    EXPECT_EQ(Read(b), png);
}

TEST_F(ShotCommand, BadRequestsFailWithoutWritingAnything) {
    const std::string out = (dir / "x.png").string();
    struct Case {
        std::string args;
        int exitCode;
    };
    // Code 2 is for a request that is wrong in itself, code 1 for a proper request whose picture
    // has no folder to go to.
    const Case cases[] = {
        {"shot --scene Demo", 2},
        {"shot --out " + out, 2},
        {"shot --scene NoSuchScene --out " + out, 2},
        {"shot --scene Demo --size 0x100 --out " + out, 2},
        {"shot --scene Demo --size wide --out " + out, 2},
        {"shot --scene Demo --at -1 --out " + out, 2},
        {"shot --scene Demo --colour red --out " + out, 2},
        {"shot --scene Demo --out " + (dir / "missing" / "x.png").string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(RunStackchef(c.args + " " + Common()), c.exitCode);
        EXPECT_FALSE(fs::exists(out));
    }
}

// A place the picture cannot go is refused before the scene is played (an hour of it here),
// in one line saying why.
TEST_F(ShotCommand, AnUnwritableOutIsRefusedBeforeTheScenePlays) {
    fs::create_directories(dir / "folder");
    // Opening a FIFO for writing waits for a reader, and none comes here, so it has to be
    // recognised without a plain open.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::ofstream(dir / "plain") << "x";
    struct Case {
        fs::path out;
        const char* says;
    };
    const Case cases[] = {
        {dir / "missing" / "x.png", "no folder"},
        {dir / "plain" / "x.png", "is not a folder"},
        {dir / "folder", "is a folder"},
        {dir / "fifo", "is a FIFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.string());
        const sc::ProcessRun run =
            sc::RunStackchef("shot --scene Demo --at 3600 --out '" + c.out.string() + "' " + Common());
        EXPECT_EQ(run.exitCode, 1);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(run.err.rfind("stackchef shot: could not write", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}

TEST_F(ShotCommand, PlayRunsTheDemoHeadlessOrInAWindow) {
    EXPECT_EQ(RunStackchef("play --scene Demo --headless --frames 30 " + Common()), 0);
    EXPECT_EQ(RunStackchef("play --scene Nowhere --headless " + Common()), 2);
    EXPECT_EQ(RunStackchef("play --scene Demo --size 10x10 --headless " + Common()), 2);
    // A window of SDL's dummy video driver, captured on its last frame.
    const fs::path capture = dir / "window.png";
    ASSERT_EQ(RunStackchef("play --scene Demo --size 270x480 --frames 5 --capture " + capture.string() + " " +
                           Common()),
              0);
    const std::string png = Read(capture);
    ASSERT_GT(png.size(), 1000u);
    EXPECT_EQ(BigEndian(png, 16), 270u);
    EXPECT_EQ(BigEndian(png, 20), 480u);
}

}  // namespace
