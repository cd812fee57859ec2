/*
 * Encodes small red and blue clips with VideoEncoder and reads them back with VideoDecoder, so
 * that picture content, order, timing and output bytes are checked from end to end. The encoder is
 * driven in a fixed order: Open, one AddFrame per picture, then Finish, each returning false on
 * failure. The second test drives it with bad sizes, a missing folder and no frames at all, and
 * expects the disk to stay empty.
 */
#include "platform/video/video_encoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/video/video_decoder.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

class VideoEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("stackchef-encoder-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // `frames` frames of 96 x 64 at 10 per second: the first half red, then blue.
    static bool Encode(const fs::path& path, int frames, std::string* error) {
        VideoEncoder e;
        VideoEncoder::Options o;
        o.width = 96;
        o.height = 64;
        o.framesPerSecond = 10;
        if (!e.Open(path, o, error)) return false;
        std::vector<std::uint8_t> px(96 * 64 * 4);
        for (int f = 0; f < frames; ++f) {
            for (std::size_t i = 0; i < px.size(); i += 4) {
                // With 20 frames, 0 to 9 are red and 10 to 19 blue; an odd count gives the extra
                // frame to blue.
                const bool red = f < frames / 2;
                px[i] = red ? 230 : 20, px[i + 1] = 30, px[i + 2] = red ? 20 : 230, px[i + 3] = 255;
            }
            if (!e.AddFrame(px.data(), error)) return false;
        }
        return e.Finish(error);
    }
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(VideoEncoderTest, FramesComeBackInOrderAndTheSameFramesMakeTheSameFile) {
    std::string error;
    const fs::path a = dir / "a.mp4", b = dir / "b.mp4";
    ASSERT_TRUE(Encode(a, 20, &error)) << error;
    ASSERT_TRUE(Encode(b, 20, &error)) << error;
    EXPECT_EQ(Bytes(a), Bytes(b));
    EXPECT_FALSE(fs::exists(dir / "a.mp4.part"));

    VideoDecoder d;
    ASSERT_TRUE(d.Open(a, &error)) << error;
    EXPECT_EQ(d.Width(), 96);
    EXPECT_EQ(d.Height(), 64);
    EXPECT_NEAR(d.FrameRate(), 10.0, 1e-6);
    EXPECT_NEAR(d.Duration(), 2.0, 0.15);
    EXPECT_FALSE(d.HasAudio());
    VideoFrame f;
    int frames = 0, red = 0, blue = 0;
    while (d.ReadFrame(f)) {
        // The centre pixel, row 32 and column 48: (32 * 96 + 48) * 4 = byte 12480.
        const std::uint8_t* mid = &f.rgba[(32 * 96 + 48) * 4];
        // Encoding is lossy, so the 230 and 20 written by Encode are matched with a margin of 50
        // instead of exactly.
        red += mid[0] > 180 && mid[2] < 70;
        blue += mid[2] > 180 && mid[0] < 70;
        ++frames;
    }
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(red, 10);
    EXPECT_EQ(blue, 10);
}

TEST_F(VideoEncoderTest, WrongSizesAndUnwritableFilesFailWithoutLeavingAFile) {
    struct Case {
        int w, h;
        fs::path path;
    };
    const Case cases[] = {
        {95, 64, dir / "odd.mp4"},
        {8, 8, dir / "tiny.mp4"},
        {5000, 64, dir / "huge.mp4"},
        {96, 64, dir / "no" / "such" / "folder.mp4"},
    };
    for (const Case& c : cases) {
        VideoEncoder e;
        VideoEncoder::Options o;
        o.width = c.w;
        o.height = c.h;
        std::string error;
        EXPECT_FALSE(e.Open(c.path, o, &error)) << c.path;
        EXPECT_NE(error.find(c.path.filename().string()), std::string::npos) << error;
        // Open has failed, so AddFrame has to refuse before it reads the null pixels.
        EXPECT_FALSE(e.AddFrame(nullptr));
        EXPECT_FALSE(fs::exists(c.path));
    }
    // Opened but given no frames: no file either.
    VideoEncoder e;
    VideoEncoder::Options o;
    o.width = 96;
    o.height = 64;
    std::string error;
    ASSERT_TRUE(e.Open(dir / "empty.mp4", o, &error)) << error;
    EXPECT_FALSE(e.Finish(&error));
    EXPECT_FALSE(fs::exists(dir / "empty.mp4"));
    // Looks at the whole folder, so a leftover under another name, such as a .part file, is caught
    // too.
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace sc
