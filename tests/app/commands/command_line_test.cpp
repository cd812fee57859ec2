// The command line as a player types it: help for the program and every command, the version,
// the manual page, and one line on standard error with exit code 2 for every wrong line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands/commands.h"
#include "app/scene_builders/popups_by_name.h"
#include "app/scene_builders/scene_registry.h"
#include "platform/core/scene.h"
#include "support/run_stackchef.h"

namespace {

namespace fs = std::filesystem;

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A wrong command line: nothing done, nothing on standard output, one line saying why.
void ExpectRefused(const std::string& line, const std::string& command) {
    SCOPED_TRACE(line);
    const sc::ProcessRun run = sc::RunStackchef(line);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind("stackchef " + command + ": ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Every command, also the ones that would open a window or read standard input, prints its
// usage for --help and -h and stops there.
TEST_F(CommandLine, EveryCommandPrintsItsUsageForHelp) {
    for (const auto& c : sc::AllCommands()) {
        for (const char* flag : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(c.name) + " " + flag);
            const sc::ProcessRun run = sc::RunStackchef(std::string(c.name) + " " + flag, "state\n");
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.err, "");
            const std::string usage = std::string("usage: stackchef ") + (c.name == std::string("play") ? "[play]" : c.name);
            EXPECT_EQ(run.out.rfind(usage, 0), 0u) << run.out;
            EXPECT_NE(run.out.find("common options:"), std::string::npos);
            EXPECT_EQ(run.out, sc::RunStackchef(std::string("help ") + c.name).out);
        }
    }
}

TEST_F(CommandLine, TheProgramsHelpVersionAndManualPageNameEveryCommand) {
    const sc::ProcessRun help = sc::RunStackchef("--help");
    const sc::ProcessRun version = sc::RunStackchef("--version");
    const sc::ProcessRun man = sc::RunStackchef("--man");
    for (const auto* run : {&help, &version, &man}) {
        EXPECT_EQ(run->exitCode, 0);
        EXPECT_EQ(run->err, "");
    }
    EXPECT_EQ(version.out, "stackchef " STACKCHEF_TEST_VERSION "\n");
    EXPECT_EQ(man.out.rfind(".TH STACKCHEF 6", 0), 0u);
    for (const auto& c : sc::AllCommands()) {
        EXPECT_NE(help.out.find(std::string("\n  ") + c.name + " "), std::string::npos) << c.name;
        EXPECT_NE(man.out.find(std::string("\n.SS ") + c.name + "\n"), std::string::npos) << c.name;
    }
}

// Bad options of every command: an unknown one, a single-dash word, a missing value.
TEST_F(CommandLine, EveryCommandRefusesBadOptionsWithOneLineAndCodeTwo) {
    for (const auto& c : sc::AllCommands()) {
        const std::string name = c.name;
        ExpectRefused(name + " --no-such-option", name);
        ExpectRefused(name + " -x", name);
        ExpectRefused(name + " --seed", name);
        ExpectRefused(name + " --seed=many", name);
    }
    ExpectRefused("--no-such-option", "play");
    ExpectRefused("--version extra", "--version");
}

// Words a command does not take are refused the same way, never ignored.
TEST_F(CommandLine, StrayArgumentsAreRefused) {
    const std::string out = "'" + (dir / "x.png").string() + "'";
    struct Case {
        std::string line, command;
    };
    const Case cases[] = {
        {"play stray", "play"},
        {"play -x --scene Demo", "play"},
        {"play --headless --frames 1 stray", "play"},
        {"shot --scene Demo --out " + out + " -x", "shot"},
        {"shot --scene Demo --out " + out + " stray", "shot"},
        {"shot --list stray", "shot"},
        {"shot --list --scene Demo", "shot"},
        {"rules stray", "rules"},
        {"recipes stray", "recipes"},
        {"console stray", "console"},
        {"sheet --out '" + dir.string() + "' stray", "sheet"},
        {"sound a b --out " + out, "sound"},
        {"save dump a b", "save"},
        {"skeleton a b --out " + out, "skeleton"},
        {"sim --days 1 stray", "sim"},
        {"shot --scene GameScreen --autoplay --out " + out + " stray", "shot"},
        {"clips stray", "clips"},
    };
    for (const auto& c : cases) ExpectRefused(c.line, c.command);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

// Values a command cannot use, and options where they mean nothing: refused before anything
// is played, drawn or written.
TEST_F(CommandLine, ValuesOutOfRangeAndMisplacedOptionsAreRefused) {
    const std::string out = "'" + (dir / "x.png").string() + "'";
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    struct Case {
        std::string line, command;
    };
    const Case cases[] = {
        {"sim" + data, "sim"},
        {"sim --days -1" + data, "sim"},
        {"sim --days many" + data, "sim"},
        {"sim --days 10000001" + data, "sim"},
        {"sim --days 1 --accuracy 1.5" + data, "sim"},
        {"sim --days 1 --reaction -0.1" + data, "sim"},
        {"sim --days 1 --csv" + data, "sim"},
        {"sim --days 1 --plot=" + data, "sim"},
        {"sim --days 1 --autoplay" + data, "sim"},
        {"play --autoplay --scene MapScreen", "play"},
        {"play --autoplay --scene OutfitScreen --headless", "play"},
        {"play --autoplay=yes --headless", "play"},
        {"shot --scene HomeScreen --autoplay --out " + out, "shot"},
        {"shot --scene MapScreen --autoplay --out " + out, "shot"},
        {"shot --list --autoplay --scene GameScreen", "shot"},
        {"clips --page 8 --out '" + dir.string() + "'", "clips"},
        {"clips --size 65 --out '" + dir.string() + "'", "clips"},
        {"clips --size 32 --out '" + dir.string() + "'", "clips"},
        {"clips --fps 7 --out '" + dir.string() + "'", "clips"},
        {"clips --quality 52 --out '" + dir.string() + "'", "clips"},
        {"clips --out", "clips"},
    };
    for (const auto& c : cases) ExpectRefused(c.line, c.command);
    EXPECT_FALSE(fs::exists(dir / "x.png"));
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_FALSE(fs::exists(dir / "tutorial_0.mp4"));
}

// The list comes from the registries themselves, so a new scene or popup shows up by itself.
TEST_F(CommandLine, ShotListNamesEverySceneAndPopup) {
    const sc::ProcessRun run = sc::RunStackchef("shot --list");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    sc::RegisterScenes();
    std::vector<std::string> expected;
    for (const auto& s : sc::SceneManager::RegisteredNames()) expected.push_back("scene  " + s);
    std::sort(expected.begin(), expected.end());
    for (const char* const* p = sc::PopupNames(); *p; ++p) expected.push_back(std::string("popup  ") + *p);
    EXPECT_EQ(run.OutLines(), expected);
    EXPECT_GE(expected.size(), 5u);
}

}  // namespace
