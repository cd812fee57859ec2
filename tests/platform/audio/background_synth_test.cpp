// Scores synthesised on the worker thread: a clip comes back at once as a pending clip and is
// filled in later with exactly the samples a synchronous render gives; a music track left on
// disk is rendered only once it is played; a bad score is reported when its work is collected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_synth.h"
#include "platform/core/paths.h"

namespace sc {
namespace {

namespace fs = std::filesystem;

// Runs AudioClips with background synthesis on, against a temporary folder holding two good
// scores, a broken one and a private render cache. The tests keep the clip pointer they are given,
// call FinishBackgroundWork, and then look at the same object, because a finished render is filled
// into the clip already handed out. A direct SoundSynth render of this score is the reference. At
// tempo 60 a beat is one second, so its two notes take just 0.14 s and the tests stay quick.
constexpr const char* kScore = R"({"tempo": 60, "peak": 0.5,
  "instruments": {"tick": {"wave": "triangle", "attack": 0.002, "decay": 0.03, "sustain": 0, "release": 0.01}},
  "tracks": {"tick": "E6:0.04 C5:0.1"}})";

class BackgroundSynthTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("stackchef-bgsynth-" + std::to_string(::getpid()));
        // Renders left under the same process id would be loaded from the cache, and the clip
        // would not come back pending.
        fs::remove_all(root);
        for (const char* folder : {"sounds", "music"}) fs::create_directories(root / "content" / "audio" / folder);
        Write("sounds/tick.json", kScore);
        Write("music/theme.json", kScore);
        // Valid JSON, but its tracks are a number, so the failure comes from the score's content
        // and not from parsing.
        Write("sounds/broken.json", "{\"tracks\": 7}");
        Paths::SetContentDirOverride(root / "content");
        const char* cache = std::getenv("XDG_CACHE_HOME");
        // Copied before setenv below, which may invalidate the pointer from getenv. The flag tells
        // a variable that was unset from one set to an empty string.
        if (cache) oldCache = cache;
        hadCache = cache != nullptr;
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        AudioClips::ClearCache();
        AudioClips::SetBackgroundSynthesis(true);
    }
    void TearDown() override {
        // Comes first, so that outstanding work ends while the content folder and the cache it
        // uses are still in place.
        AudioClips::FinishBackgroundWork();
        AudioClips::SetBackgroundSynthesis(false);
        AudioClips::ClearCache();
        Paths::SetContentDirOverride({});
        if (hadCache) ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
        else ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(root);
    }
    // The path is relative to content/audio, and its folder must exist already, since ofstream
    // does not create one.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(root / "content" / "audio" / file, std::ios::binary) << text;
    }
    fs::path root;
    std::string oldCache;
    bool hadCache = false;
};

TEST_F(BackgroundSynthTest, ASoundComesBackPendingAndIsFilledWithTheSynchronousSamples) {
    const AudioClipPtr clip = AudioClips::Get("tick");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->pending);
    EXPECT_EQ(clip->Frames(), 0u) << "silent until it is rendered";
    EXPECT_EQ(AudioClips::Get("tick"), clip) << "asked again, the same clip";
    AudioClips::FinishBackgroundWork();
    EXPECT_FALSE(clip->pending);
    const auto direct = SoundSynth::RenderScore(kScore, "tick");
    ASSERT_TRUE(direct);
    // Exact float equality: the worker must render just as the direct call does, with no 16-bit
    // rounding on the way.
    EXPECT_EQ(clip->samples, direct->samples);
    EXPECT_EQ(clip->sampleRate, direct->sampleRate);
    // Kept in the cache (as 16-bit WAV): the next run loads it at once, not pending.
    AudioClips::ClearCache();
    const AudioClipPtr again = AudioClips::Get("tick");
    EXPECT_FALSE(again->pending);
    // Must hold before the loop, which indexes both clips by one counter. The tolerance there is
    // slightly more than one 16-bit step.
    ASSERT_EQ(again->samples.size(), direct->samples.size());
    for (size_t i = 0; i < direct->samples.size(); ++i)
        ASSERT_NEAR(again->samples[i], direct->samples[i], 1.0 / 32000) << "sample " << i;
}

TEST_F(BackgroundSynthTest, AMusicTrackIsRenderedOnlyOnceItIsPlayed) {
    const AudioClipPtr track = AudioClips::OnDisk("theme");
    ASSERT_TRUE(track);
    EXPECT_TRUE(track->pending);
    // Nothing has asked for the track's samples yet, so finishing the work leaves it pending; Play
    // below is what requests the render.
    AudioClips::FinishBackgroundWork();
    EXPECT_TRUE(track->pending) << "nobody played it yet";
    AudioSource source;
    source.clip = track;
    source.Play();
    AudioClips::FinishBackgroundWork();
    EXPECT_FALSE(track->pending);
    EXPECT_TRUE(track->IsOnDisk()) << "a track stays in its file";
    EXPECT_EQ(track->Frames(), SoundSynth::RenderScore(kScore, "theme")->Frames());
}

TEST_F(BackgroundSynthTest, ABrokenScoreEndsAsAnEmptyClip) {
    // The score's failure does not show in the returned clip until the work is collected; it then
    // stops being pending, with no frames.
    const AudioClipPtr clip = AudioClips::Get("broken");
    AudioClips::FinishBackgroundWork();
    EXPECT_FALSE(clip->pending);
    EXPECT_EQ(clip->Frames(), 0u);
}

}  // namespace
}  // namespace sc
