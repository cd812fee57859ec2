// `stackchef clips`: the tutorial pages' clips filmed from scripted days, and the clips that ship.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/paths.h"
#include "platform/video/video_decoder.h"
#include "support/run_stackchef.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ClipsCommand, FilmsAPagesDayTheSameWayEveryTime) {
    const fs::path dir = fs::temp_directory_path() / ("stackchef-clips-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string first;
    for (int run = 0; run < 2; ++run) {
        const ProcessRun r = RunStackchef("clips --page 2 --size 96 --fps 10 --out '" + dir.string() + "'");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ASSERT_EQ(r.OutLines().size(), 1u) << r.out;
        EXPECT_NE(r.out.find("tutorial_2.mp4: page 2"), std::string::npos) << r.out;
        const std::string bytes = Bytes(dir / "tutorial_2.mp4");
        ASSERT_FALSE(bytes.empty());
        if (run == 0) first = bytes;
        else EXPECT_EQ(bytes, first);
    }
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(dir / "tutorial_2.mp4", &error)) << error;
    EXPECT_EQ(d.Width(), 96);
    EXPECT_EQ(d.Height(), 96);
    EXPECT_NEAR(d.FrameRate(), 10.0, 1e-6);
    // Frames change as the day is played (the bot's taps, the dish growing).
    VideoFrame f, previous;
    int frames = 0, changes = 0;
    while (d.ReadFrame(f)) {
        if (frames > 0 && f.rgba != previous.rgba) ++changes;
        previous = f;
        ++frames;
    }
    EXPECT_EQ(frames, 50);  // the page's 5 s
    EXPECT_GT(changes, 40);
    // Only the clip: the day's folder is gone, nothing half written is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

// The tutorial paper plays content/video/tutorial_N.mp4 on page N: all eight ship, at the size
// the paper shows them, a few seconds long and small.
TEST(ShippedClips, EveryTutorialPageHasItsClip) {
    for (int page = 0; page < 8; ++page) {
        const fs::path clip = Paths::ContentDir() / "video" / ("tutorial_" + std::to_string(page) + ".mp4");
        SCOPED_TRACE(clip.string());
        VideoDecoder d;
        std::string error;
        ASSERT_TRUE(d.Open(clip, &error)) << error;
        EXPECT_EQ(d.Width(), 720);
        EXPECT_EQ(d.Height(), 720);
        EXPECT_GE(d.Duration(), 4.0);
        EXPECT_LE(d.Duration(), 8.0);
        EXPECT_FALSE(d.HasAudio());
        EXPECT_LT(fs::file_size(clip), 512u * 1024);
    }
}

}  // namespace
}  // namespace sc
