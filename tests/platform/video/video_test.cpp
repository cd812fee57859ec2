/*
 * Checks the video decoder and player against real clips that the ffmpeg command encodes once for
 * the whole suite. The fixture keeps the clip paths in static members, and an empty clip path is
 * the signal that makes SetUp skip a test. Decoder tests pull frames until the end and compare
 * times and colours, while player tests push time forward by calling Update with fixed steps, so
 * no real clock is involved. Since the main clip turns from red to blue at 1 s, the colour of a
 * frame tells which part of the clip is showing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/video/video_decoder.h"
#include "platform/video/video_player.h"
#include "support/run_stackchef.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

// A short clip made with the ffmpeg command: 2 s at 10 frames per second, 64 x 48, the
// first second red, the second blue, with a tone as its sound track.
class VideoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HasProgram("ffmpeg")) return;
        // The process id in the name keeps test runs that overlap from writing to or deleting each
        // other's clips.
        dir = fs::temp_directory_path() / ("stackchef-video-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        clip = dir / "clip.mp4";
        const std::string cmd =
            "ffmpeg -v error -y -f lavfi -i color=c=red:s=64x48:r=10:d=1 -f lavfi -i "
            "color=c=blue:s=64x48:r=10:d=1 "
            "-f lavfi -i sine=frequency=440:duration=2 -filter_complex '[0:v][1:v]concat=n=2:v=1[v]' -map "
            "'[v]' "
            "-map 2:a -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" +
            clip.string() + "'";
        if (RunCommand(cmd).exitCode != 0) clip.clear();
        // A second clip, all blue, for pages that change clips.
        blueClip = dir / "blue.mp4";
        // A failure here clears clip, not blueClip, because clip is the only path SetUp looks at.
        if (RunCommand("ffmpeg -v error -y -f lavfi -i color=c=blue:s=64x48:r=10:d=1 -c:v libx264 -pix_fmt "
                       "yuv420p '" +
                       blueClip.string() + "'")
                .exitCode != 0)
            clip.clear();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // dir stays empty when ffmpeg was not found, so there is nothing to remove. The error_code
        // overload reports a failed removal without throwing.
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    void SetUp() override {
        // GTEST_SKIP returns from SetUp, and the test body is then not run.
        if (clip.empty()) GTEST_SKIP() << "the ffmpeg command is not available";
        Audio::UseBackend(nullptr);
    }
    static inline fs::path dir, clip, blueClip;
};

// Red and blue as they come out of the decoder, roughly.
bool IsRed(const VideoFrame& f) { return f.rgba[0] > 200 && f.rgba[2] < 60; }
// Like IsRed, this looks at the first pixel only, so the frame must hold pixels. The loose limits
// allow for the colour shift of lossy YUV encoding.
bool IsBlue(const VideoFrame& f) { return f.rgba[2] > 200 && f.rgba[0] < 60; }

}  // namespace

TEST_F(VideoTest, DecoderReadsEveryFrameInOrder) {
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(clip, &error)) << error;
    EXPECT_EQ(d.Width(), 64);
    EXPECT_EQ(d.Height(), 48);
    EXPECT_NEAR(d.FrameRate(), 10.0, 1e-6);
    EXPECT_NEAR(d.Duration(), 2.0, 0.1);
    EXPECT_TRUE(d.HasAudio());
    VideoFrame f;
    int frames = 0, red = 0, blue = 0;
    // Starts below zero so that the first frame, at time 0, passes the strictly greater check.
    double last = -1;
    while (d.ReadFrame(f)) {
        // 12288 bytes: four per pixel, with no padding at the row ends.
        ASSERT_EQ(f.rgba.size(), std::size_t(64 * 48 * 4));
        EXPECT_GT(f.time, last);
        last = f.time;
        red += IsRed(f);
        blue += IsBlue(f);
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(red, 10);
    EXPECT_EQ(blue, 10);
    // The loop above ran to the end of the clip, so this also checks that a finished decoder can
    // be read again.
    ASSERT_TRUE(d.Rewind());
    ASSERT_TRUE(d.ReadFrame(f));
    EXPECT_NEAR(f.time, 0.0, 1e-6);
    EXPECT_TRUE(IsRed(f));
}

TEST_F(VideoTest, PlayerShowsFramesInTimeAndLoops) {
    VideoPlayer p;
    p.url = clip;
    p.isLooping = false;
    int prepared = 0, ended = 0;
    p.prepareCompleted = [&] { ++prepared; };
    p.loopPointReached = [&] { ++ended; };
    p.Prepare();
    EXPECT_TRUE(p.IsPrepared());
    EXPECT_EQ(prepared, 0);  // told on the next update
    p.Update(0.0);
    EXPECT_EQ(prepared, 1);
    p.SetVolume(0.25f);
    p.Play();
    EXPECT_TRUE(p.IsPlaying());
    // Play alone must put up the first frame, since no update has run after it.
    EXPECT_TRUE(IsRed(p.Frame()));
    for (int i = 0; i < 90; ++i) p.Update(1.0 / 60);  // 1.5 s
    EXPECT_TRUE(IsBlue(p.Frame()));
    // Frames lie 0.1 s apart, so those from 0.0 to 1.5 s have been due: 16, counting the one Play
    // showed.
    EXPECT_EQ(p.FramesShown(), 16);
    // 40 more steps bring the total to about 2.17 s, past the 2 s end, so the last frames are
    // shown and the end is reported once.
    for (int i = 0; i < 40; ++i) p.Update(1.0 / 60);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(p.FramesShown(), 20);

    p.isLooping = true;
    p.Play();  // from the start again
    EXPECT_TRUE(IsRed(p.Frame()));
    for (int i = 0; i < 150; ++i) p.Update(1.0 / 60);  // 2.5 s: round once, then red again
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_TRUE(IsRed(p.Frame()));
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_NEAR(p.Time(), 0.0, 1e-9);
}

TEST_F(VideoTest, MissingOrBrokenClipsLeaveThePlayerUnprepared) {
    const fs::path junk = dir / "junk.mp4";
    {
        FILE* f = std::fopen(junk.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not a video", f);
        // Closing flushes the text to disk before the player opens the file.
        std::fclose(f);
    }
    for (const fs::path& path : {dir / "missing.mp4", junk}) {
        VideoPlayer p;
        p.url = path;
        p.Play();
        EXPECT_FALSE(p.IsPrepared()) << path;
        EXPECT_FALSE(p.IsPlaying()) << path;
        // An update without an open clip must do nothing.
        p.Update(0.1);
        EXPECT_EQ(p.FramesShown(), 0);
    }
}

TEST_F(VideoTest, AnotherUrlIsOpenedAndAnnouncedOnTheNextPlay) {
    // A paged view turns pages by changing the url: each page's clip shows, also when coming back.
    VideoPlayer p;
    int prepared = 0;
    p.prepareCompleted = [&] { ++prepared; };
    p.url = clip;
    p.Play();
    p.Update(1.0 / 60);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(IsRed(p.Frame()));
    // The player already shows clip, so going to blueClip and back makes two changes of url. With
    // the first announcement that gives the 3 expected at the end.
    for (const auto& [url, red] : {std::pair{blueClip, false}, std::pair{clip, true}}) {
        p.Stop();
        p.url = url;
        p.Play();
        EXPECT_TRUE(p.IsPlaying()) << url;
        EXPECT_EQ(IsRed(p.Frame()), red) << url;
        EXPECT_EQ(IsBlue(p.Frame()), !red) << url;
        // Taken after Play, so the check below passes only if the callback waits for the next
        // update.
        const int before = prepared;
        p.Update(1.0 / 60);
        EXPECT_EQ(prepared, before + 1) << url;
    }
    p.Stop();
    p.url = clip;
    p.Play();  // the same url: nothing to open again
    p.Update(1.0 / 60);
    EXPECT_EQ(prepared, 3);
}

TEST_F(VideoTest, DecoderTellsEachFramesTimeBeforeConvertingIt) {
    VideoDecoder d;
    ASSERT_TRUE(d.Open(clip));
    VideoFrame f;
    int frames = 0;
    double next = -1;
    while (d.NextFrameTime(next)) {
        double again = -1;
        ASSERT_TRUE(d.NextFrameTime(again));  // asking twice decodes nothing further
        // Compared exactly, as both calls should report the time of the same waiting frame.
        EXPECT_EQ(again, next);
        ASSERT_TRUE(d.ReadFrame(f));
        EXPECT_EQ(f.time, next) << frames;
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_FALSE(d.ReadFrame(f));
    // A rewind drops the picture that was waiting: the first frame comes next.
    ASSERT_TRUE(d.Rewind());
    ASSERT_TRUE(d.ReadFrame(f));
    // Leaves the frame at 0.1 s waiting. If Rewind kept it, the next call would give 0.1 again,
    // not 0.0.
    ASSERT_TRUE(d.NextFrameTime(next));
    EXPECT_NEAR(next, 0.1, 1e-6);
    ASSERT_TRUE(d.Rewind());
    ASSERT_TRUE(d.NextFrameTime(next));
    EXPECT_NEAR(next, 0.0, 1e-6);
    ASSERT_TRUE(d.ReadFrame(f));
    EXPECT_TRUE(IsRed(f));
}

TEST_F(VideoTest, AStoppedClipHoldsNoFrameAndPlaysAgainFromItsStart) {
    // Stopped while playing, after its end, while paused, and before it ever played.
    struct Case {
        const char* name;
        double played;  // seconds played before stopping
        bool isLooping, pause;
    };
    for (const Case& c : {Case{"playing", 1.5, true, false}, Case{"ended", 3.0, false, false},
                          Case{"paused", 0.5, true, true}, Case{"never played", 0.0, true, false}}) {
        VideoPlayer p;
        int prepared = 0;
        p.prepareCompleted = [&] { ++prepared; };
        p.url = clip;
        p.isLooping = c.isLooping;
        // The case that never plays is only prepared, yet it too must hold a picture before Stop,
        // as the assertion below demands.
        if (c.played > 0)
            p.Play();
        else
            p.Prepare();
        for (double t = 0; t < c.played; t += 1.0 / 60) p.Update(1.0 / 60);
        if (c.pause) p.Pause();
        ASSERT_FALSE(p.Frame().rgba.empty()) << c.name;
        // The version must keep growing across Stop, whereas FramesShown starts over and is 1
        // after the next Play.
        const std::uint64_t version = p.FrameVersion();
        p.Stop();
        EXPECT_TRUE(p.Frame().rgba.empty()) << c.name;
        // Capacity, not just size, must be zero: clearing a vector would keep its buffer
        // allocated.
        EXPECT_EQ(p.Frame().rgba.capacity(), 0u) << c.name;
        EXPECT_TRUE(p.IsPrepared()) << c.name;
        EXPECT_EQ(p.Width(), 64) << c.name;  // still known for laying out
        EXPECT_NEAR(p.Length(), 2.0, 0.1) << c.name;
        p.Update(1.0 / 60);
        EXPECT_TRUE(p.Frame().rgba.empty()) << c.name;
        p.Play();
        EXPECT_TRUE(p.IsPlaying()) << c.name;
        EXPECT_TRUE(IsRed(p.Frame())) << c.name;
        EXPECT_GT(p.FrameVersion(), version) << c.name;
        EXPECT_EQ(p.FramesShown(), 1) << c.name;
        for (int i = 0; i < 66; ++i) p.Update(1.0 / 60);  // 1.1 s: into the blue second
        EXPECT_TRUE(IsBlue(p.Frame())) << c.name;
        // In the "never played" case no update runs before Stop, so the single announcement has to
        // survive it and arrive with a later update.
        EXPECT_EQ(prepared, 1) << c.name;  // opened again, not announced again
    }
}

TEST_F(VideoTest, AClosedClipHoldsNoFrame) {
    VideoPlayer p;
    p.url = clip;
    p.Play();
    p.Update(0.5);
    p.Close();
    // Unlike Stop, which keeps the clip prepared and its size known, Close forgets both.
    EXPECT_FALSE(p.IsPrepared());
    EXPECT_EQ(p.Frame().rgba.capacity(), 0u);
    EXPECT_EQ(p.Width(), 0);
}

}  // namespace sc
