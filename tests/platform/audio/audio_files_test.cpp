// Sound files next to the scores: OGG and WAV clips found by name in the content folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_decoder.h"
#include "platform/audio/wav_file.h"
#include "platform/core/paths.h"
#include "support/run_stackchef.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

// Looks up sound files by bare name in a throwaway content folder, and checks streamed playback of
// a WAV file against reading it whole. SetUp points Paths at a temp folder named after the process
// id and then empties the clip cache, so a lookup cannot return a clip loaded earlier. The lookup
// tests put files in audio/sounds and ask AudioClips for them; the streaming test opens its files
// by path through WavFile and WavStream. TearDown undoes the override and the cache before
// deleting the folder.
class AudioFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("stackchef-audiofiles-" + std::to_string(::getpid()));
        fs::create_directories(root / "audio" / "sounds");
        Paths::SetContentDirOverride(root);
        AudioClips::ClearCache();
    }
    void TearDown() override {
        Paths::SetContentDirOverride({});
        AudioClips::ClearCache();
        // With an error code passed in, a failed delete does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A half-second 440 Hz tone, written by the ffmpeg command.
    bool MakeOgg(const fs::path& out) {
        // A false result, here or from a failing ffmpeg run, makes the caller skip its test
        // instead of failing it.
        if (!HasProgram("ffmpeg")) return false;
        const std::string cmd =
            "ffmpeg -v error -y -f lavfi -i 'sine=frequency=440:duration=0.5' -af volume=0.5 "
            "-c:a libvorbis '" +
            out.string() + "'";
        return RunCommand(cmd).exitCode == 0;
    }
    fs::path root;
};

}  // namespace

TEST_F(AudioFilesTest, OggClipIsDecodedByName) {
    if (!MakeOgg(root / "audio" / "sounds" / "tone.ogg"))
        GTEST_SKIP() << "the ffmpeg command cannot make an OGG file";
    std::string error;
    auto clip = AudioClips::TryGet("tone", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "tone");
    EXPECT_NEAR(clip->Length(), 0.5, 0.03);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f / 8, 0.01f);  // the sine source plays at 1/8, halved
    // Still 440 Hz: about 220 upward zero crossings in half a second.
    int rising = 0;
    // Stepping by the channel count compares neighbouring frames of the first channel, so a stereo
    // decode would not be counted twice.
    for (std::size_t i = clip->channels; i < clip->samples.size(); i += clip->channels)
        rising += clip->samples[i - clip->channels] < 0 && clip->samples[i] >= 0;
    EXPECT_NEAR(rising, 220, 8);
}

TEST_F(AudioFilesTest, WavClipIsFoundByNameAndDamagedFilesAreRefused) {
    AudioClip tone;
    // The rate and channel count keep their defaults; the 0.1 s expected below is 4410 samples of
    // mono at 44100 Hz.
    for (int i = 0; i < 4410; ++i) tone.samples.push_back(0.3f * float(std::sin(i * 0.06)));
    ASSERT_TRUE(WavFile::Write(root / "audio" / "sounds" / "blip.wav", tone));
    std::string error;
    auto clip = AudioClips::TryGet("blip", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->Length(), 0.1, 1e-6);

    std::ofstream(root / "audio" / "sounds" / "junk.ogg") << "not a sound at all";
    // This one starts with the right chunk names but ends after 16 bytes, before any format field.
    // Each temporary stream closes at the end of its statement, so the bytes are in the file
    // before it is looked up.
    std::ofstream(root / "audio" / "sounds" / "junk2.wav") << "RIFF....WAVEfmt ";
    for (const char* name : {"junk", "junk2"}) {
        // Cleared so that the message left by the first name cannot pass for the second.
        error.clear();
        EXPECT_EQ(AudioClips::TryGet(name, &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_EQ(AudioDecoder::DecodeFile(root / "nothing.ogg", &error), nullptr);
}

// A track streamed from its file gives, block after block, the very samples the mixer makes of
// the track read whole (float and back to 16 bits), looping or ending in silence; a file that
// is not 16-bit PCM is not streamed.
TEST_F(AudioFilesTest, AStreamedTrackGivesTheSamplesOfTheWholeClip) {
    AudioClip track;
    track.sampleRate = 44100;
    track.channels = 2;
    const std::size_t frames = 3001;
    // Odd samples are the right channel, at 0.7 of the left, so swapped channels would show. The
    // left peaks at 1.3 and is clamped, which also tests full-scale values.
    for (std::size_t i = 0; i < frames * 2; ++i)
        track.samples.push_back(
            std::clamp(1.3f * std::sin(float(i) * 0.013f) * (i % 2 ? 0.7f : 1.0f), -1.0f, 1.0f));
    const fs::path file = root / "track.wav";
    ASSERT_TRUE(WavFile::Write(file, track));
    // The expected values come from the file read back, not from the float track, because writing
    // has already rounded them to 16 bits and the comparison below is exact.
    const auto whole = WavFile::Read(file);
    ASSERT_NE(whole, nullptr);
    auto mixed = [&](std::size_t frame, int ch) {
        // The modulo is the loop seam: frame 3001 is frame 0 again.
        const float v = whole->samples[(frame % frames) * 2 + std::size_t(ch)];
        return std::int16_t(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    const struct {
        const char* label;
        bool loop;
        // Both are in frames. Whole blocks are read until the total is reached, so the first case
        // reads 10 blocks, 10240 frames for a total of 9503, and meets its first seam inside the
        // third block.
        std::size_t block, total;
    } cases[] = {
        {"looping, blocks that do not divide the track", true, 1024, 3 * frames + 500},
        {"looping, one frame at a time", true, 1, frames + 3},
        {"once, then silence", false, 700, frames + 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto stream = WavStream::Open(file);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->Frames(), frames);
        EXPECT_EQ(stream->Channels(), 2);
        std::vector<std::int16_t> block;
        std::size_t at = 0, wrong = 0;
        while (at < c.total) {
            // Filled with ones so that silence has to be written by Read: a sample it left
            // untouched after the end would count as wrong.
            block.assign(c.block * 2, 1);
            stream->Read(block.data(), c.block, c.loop);
            for (std::size_t f = 0; f < c.block; ++f, ++at)
                for (int ch = 0; ch < 2; ++ch) {
                    // Without looping, the fifth block of 700 starts at frame 2800, so it holds
                    // 201 frames of sound and then 499 of zeros.
                    const std::int16_t want = c.loop || at < frames ? mixed(at, ch) : 0;
                    // Mismatches are counted, so a bad stream gives one failure per case and not
                    // thousands.
                    wrong += block[f * 2 + std::size_t(ch)] != want;
                }
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(stream->Finished(), !c.loop);
    }
    AudioClip mono;
    mono.samples.assign(100, 0.25f);
    std::vector<std::uint8_t> bytes = WavFile::Encode(mono);
    // Low byte of the bits-per-sample field; the high byte is already zero for 16.
    bytes[34] = 8;  // 8-bit samples
    std::ofstream(root / "eight.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::string error;
    EXPECT_EQ(WavStream::Open(root / "eight.wav", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(WavStream::Open(root / "missing.wav"), nullptr);
}

}  // namespace sc
