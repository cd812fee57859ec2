// The window's size and place between runs: window.json in the data folder, read as untrusted.
#include "app/commands/window_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Tests write window.json directly or through WindowMemory, and Play() starts the program on the
// same folder, so both sides work on one file.
class WindowMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stackchef-window-" + std::to_string(::getpid()));
        // A folder left behind under the same process id could hold a window.json and spoil the
        // test that expects none.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "window.json";
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Load.
    void Write(const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    // `play` in a window (SDL's dummy driver) for a few frames with this data folder.
    ProcessRun Play(const std::string& options = "") const {
        return RunStackchef("play --scene Demo --frames 3 --data-dir '" + dir.string() + "' " + options);
    }
    fs::path dir, file;
};

TEST_F(WindowMemoryTest, WhatIsSavedComesBackAndAMissingFileIsNoError) {
    std::string why;
    // A missing file gives no value and leaves the reason empty; that is how a caller tells it
    // from a refused file, which sets a reason.
    EXPECT_FALSE(WindowMemory::Load(file, &why).has_value());
    EXPECT_EQ(why, "");
    // The negative x checks that a place left of the origin survives the round trip.
    const WindowGeometry g{-120, 35, 720, 1280};
    ASSERT_TRUE(WindowMemory::Save(file, g, &why)) << why;
    EXPECT_EQ(WindowMemory::Load(file, &why), std::optional<WindowGeometry>(g));
}

TEST_F(WindowMemoryTest, AnythingButTheFourNumbersInBoundsIsRefused) {
    struct Case {
        const char* what;
        std::string text;
        const char* why;
    };
    // Each text has one thing wrong, so the reason can be pinned down. The missing-key case still
    // has four keys, with z in place of height, so counting keys would not catch it. 15 and 8193
    // lie one step outside the bounds. The last case is valid JSON with good numbers, and only its
    // 5000 trailing spaces make it too large.
    const Case cases[] = {
        {"not JSON", "{\"x\": ", "not a JSON object"},
        {"a list", "[1, 2, 3, 4]", "not a JSON object"},
        {"a key missing", R"({"x": 1, "y": 2, "width": 600, "z": 800})", "height is not a whole number"},
        {"a key more", R"({"x": 1, "y": 2, "width": 600, "height": 800, "z": 0})", "expected exactly"},
        {"a fraction", R"({"x": 1.5, "y": 2, "width": 600, "height": 800})", "x is not a whole number"},
        {"a text", R"({"x": 1, "y": "2", "width": 600, "height": 800})", "y is not a whole number"},
        {"too narrow", R"({"x": 1, "y": 2, "width": 15, "height": 800})", "width is outside 16 to 8192"},
        {"too tall", R"({"x": 1, "y": 2, "width": 600, "height": 8193})", "height is outside 16 to 8192"},
        {"far away", R"({"x": 99999999999, "y": 2, "width": 600, "height": 800})", "x is outside"},
        {"too large", R"({"x": 1, "y": 2, "width": 600, "height": 800})" + std::string(5000, ' '), "larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.text);
        std::string why;
        EXPECT_FALSE(WindowMemory::Load(file, &why).has_value());
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // The file left by the last case has to go first, as a folder cannot be created over it.
    fs::remove(file);
    fs::create_directories(file);
    std::string why;
    EXPECT_FALSE(WindowMemory::Load(file, &why).has_value());
    EXPECT_EQ(why, "not a regular file");
}

// A run opens the window as the last one left it and keeps what it had at the end; --size
// overrides the size only; a broken file is passed over and replaced.
TEST_F(WindowMemoryTest, TheWindowOpensWithTheSizeAndPlaceOfTheLastRun) {
    ProcessRun run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::optional<WindowGeometry> first = WindowMemory::Load(file, nullptr);
    ASSERT_TRUE(first.has_value());
    // With no window.json to go by, the window opens at 540x960, and the run saves that size when
    // it ends.
    EXPECT_EQ(first->width, 540);
    EXPECT_EQ(first->height, 960);

    // A size other than the default shows that the run really read the file: had it ignored it,
    // 540x960 would be written back.
    ASSERT_TRUE(WindowMemory::Save(file, {40, 30, 600, 900}, nullptr));
    ASSERT_EQ(Play().exitCode, 0);
    EXPECT_EQ(WindowMemory::Load(file, nullptr), std::optional<WindowGeometry>(WindowGeometry{40, 30, 600, 900}));

    ASSERT_EQ(Play("--size 720x800").exitCode, 0);
    // The place 40,30 comes from the file and the size from the option, and the mixture is what
    // gets saved.
    EXPECT_EQ(WindowMemory::Load(file, nullptr), std::optional<WindowGeometry>(WindowGeometry{40, 30, 720, 800}));

    Write("{\"width\": -1");
    run = Play();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::optional<WindowGeometry> after = WindowMemory::Load(file, nullptr);
    ASSERT_TRUE(after.has_value());
    // The width is back at the default and not the 720 of the run before, since the broken file
    // was the only record of it.
    EXPECT_EQ(after->width, 540);
}

}  // namespace
}  // namespace sc
