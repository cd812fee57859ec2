// Sound files next to the scores: OGG and WAV clips found by name in the content folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_decoder.h"
#include "platform/audio/wav_file.h"
#include "platform/core/paths.h"
#include "support/run_stackchef.h"

namespace sc {

namespace fs = std::filesystem;

namespace {

// Points the content folder at a temporary tree named after the process id, so test processes
// running side by side do not share files. The clip cache is cleared after each switch of folder,
// otherwise a name could still be answered with a clip from the previous one.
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
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // A half-second 440 Hz tone, written by the ffmpeg command.
    bool MakeOgg(const fs::path& out) {
        if (!HasProgram("ffmpeg")) return false;
        const std::string cmd =
            "ffmpeg -v error -y -f lavfi -i 'sine=frequency=440:duration=0.5' -af volume=0.5 "
            "-c:a libvorbis '" +
            out.string() + "'";
        // A missing ffmpeg and one that fails, for instance for lack of the Vorbis encoder, both
        // give false, and the caller then skips its test.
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
    // Compares neighbouring samples of the first channel only, hence the start at and the step by
    // the channel count; comparing across channels would miscount.
    for (std::size_t i = clip->channels; i < clip->samples.size(); i += clip->channels)
        rising += clip->samples[i - clip->channels] < 0 && clip->samples[i] >= 0;
    EXPECT_NEAR(rising, 220, 8);
}

TEST_F(AudioFilesTest, WavClipIsFoundByNameAndDamagedFilesAreRefused) {
    AudioClip tone;
    // 4410 mono samples at 44100 per second make the 0.1 s expected below.
    for (int i = 0; i < 4410; ++i) tone.samples.push_back(0.3f * float(std::sin(i * 0.06)));
    ASSERT_TRUE(WavFile::Write(root / "audio" / "sounds" / "blip.wav", tone));
    std::string error;
    auto clip = AudioClips::TryGet("blip", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_NEAR(clip->Length(), 0.1, 1e-6);

    std::ofstream(root / "audio" / "sounds" / "junk.ogg") << "not a sound at all";
    // Stops right after the "fmt " tag, so there is neither a format nor any sound data.
    std::ofstream(root / "audio" / "sounds" / "junk2.wav") << "RIFF....WAVEfmt ";
    for (const char* name : {"junk", "junk2"}) {
        // Cleared so that the message about the first file cannot pass for one about the second.
        error.clear();
        EXPECT_EQ(AudioClips::TryGet(name, &error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_EQ(AudioDecoder::DecodeFile(root / "nothing.ogg", &error), nullptr);
}

}  // namespace sc
