// The command line of the screens: the language to start in, popups in screenshots, and a play
// without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Runs the shot and play commands with a data folder and picture files kept inside one scratch
// directory, which is deleted after each test. The tests look at exit codes, the single error line
// and whether a picture was written and how large it is. Common supplies the data folder option
// for every run, so the player's own data stays out of it.
class ScreensCommand : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-screens-cmd-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Begins with a space so that it can be appended straight to any command line.
    std::string Common() const { return " --data-dir '" + (dir / "data").string() + "'"; }
    fs::path dir;
};

TEST_F(ScreensCommand, AnUnknownLanguageIsOneLineAndExitTwo) {
    // A number too high, a negative one, a name that does not exist, and a known name in capitals:
    // "japanese" is accepted in the next test, so names are case-sensitive.
    for (const char* lang : {"12", "-1", "klingon", "JAPANESE"}) {
        const ProcessRun run = RunStackchef(std::string("shot --scene HomeScreen --lang ") + lang +
                                            " --out '" + (dir / "x.png").string() + "'" + Common());
        EXPECT_EQ(run.exitCode, 2) << lang;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find("unknown language"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir / "x.png"));
    }
    // The play command must refuse a bad language with the same exit code as shot.
    const ProcessRun play = RunStackchef("play --headless --frames 2 --lang 99" + Common());
    EXPECT_EQ(play.exitCode, 2);
}

TEST_F(ScreensCommand, ShotShowsAPopupInTheLanguageAsked) {
    // A language can be given by number or by name, and both ways are used here.
    for (const char* lang : {"0", "japanese"}) {
        const fs::path out = dir / (std::string("settings_") + lang + ".png");
        const ProcessRun run = RunStackchef("shot --popup settings --at 2 --lang " + std::string(lang) +
                                            " --out '" + out.string() + "'" + Common());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // file_size throws if the picture was not written, and the lower bound rules out an almost
        // empty one.
        EXPECT_GT(fs::file_size(out), 10000u);
    }
    // Different languages, different pictures.
    EXPECT_NE(fs::file_size(dir / "settings_0.png"), fs::file_size(dir / "settings_japanese.png"));
    const ProcessRun bad =
        RunStackchef("shot --popup nothing --out '" + (dir / "y.png").string() + "'" + Common());
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown popup 'nothing'"), std::string::npos) << bad.err;
}

TEST_F(ScreensCommand, PlayWithoutADisplaySaysSoAndHeadlessStillRuns) {
    // No display, and no video driver asked for.
    const ProcessRun run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                      std::string(STACKCHEF_BINARY) + "' play --frames 5" + Common());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // The same stripped environment with only --headless added and more frames, so success here
    // shows that the missing display was what stopped the first run.
    const ProcessRun headless =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(STACKCHEF_BINARY) +
                   "' play --headless --frames 120" + Common());
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
}

}  // namespace
}  // namespace sc
