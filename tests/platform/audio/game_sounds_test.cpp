// The game's own clips in content/audio: every sound the cues name, the clip lists, and the
// music, checked for what a player would hear: present, audible, never clipping, music long
// and seamless enough to loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_source.h"

namespace sc {

namespace {

// Looks at the samples of all channels together and gives 0 for an empty clip.
float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

// Root mean square over all channels. The sum is kept in double because a minute of stereo has
// millions of samples, and an empty clip gives 0 instead of dividing by zero.
double Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples) sum += double(s) * s;
    return c.samples.empty() ? 0.0 : std::sqrt(sum / double(c.samples.size()));
}

// Renders go to a cache folder of the test's own.
class GameSoundsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share one cache folder. The variable is changed
    // before the clip cache is cleared, so later lookups start with the new folder in place.
    static void SetUpTestSuite() {
        cache = std::filesystem::temp_directory_path() / ("stackchef-audio-" + std::to_string(::getpid()));
        // Copied into a string at once, since the pointer from getenv may not survive the setenv
        // that follows.
        if (const char* old = std::getenv("XDG_CACHE_HOME")) oldCache = old;
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        AudioClips::ClearCache();
    }
    static void TearDownTestSuite() {
        // An empty saved value stands for a variable that was not set, so it is removed rather
        // than set to nothing.
        if (oldCache.empty())
            ::unsetenv("XDG_CACHE_HOME");
        else
            ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
        AudioClips::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(cache, ec);
    }
    // Records a failure and still returns the null clip. Callers must check for null before using
    // it; they move on to the next name, so one run reports all the clips that fail to load.
    static AudioClipPtr Load(const std::string& name) {
        std::string error;
        auto clip = AudioClips::TryGet(name, &error);
        EXPECT_TRUE(clip) << name << ": " << error;
        return clip;
    }
    static inline std::filesystem::path cache;
    static inline std::string oldCache;
};

}  // namespace

TEST_F(GameSoundsTest, EverySingleCueClipIsShortAudibleAndUnclipped) {
    const char* names[] = {"counter",
                           "usual_button",
                           "ingredient_button_success",
                           "ingredient_button_fail",
                           "location_transition",
                           "purchase",
                           "paper",
                           "scene_entrance",
                           "chest_unlock",
                           "win",
                           "fail",
                           "level_up",
                           "collectable_particle",
                           "emoji_particle",
                           "ingredient_rain",
                           "combo_rate_reward"};
    for (const char* name : names) {
        auto clip = Load(name);
        if (!clip) continue;
        EXPECT_GT(clip->Length(), 0.02) << name;
        EXPECT_LT(clip->Length(), 3.0) << name;
        EXPECT_GT(Peak(*clip), 0.1f) << name;
        // Full scale is 1.0, so a clip that had been cut off at the limit would fail here.
        EXPECT_LE(Peak(*clip), 0.99f) << name;
    }
}

TEST_F(GameSoundsTest, EveryClipListHasThreeToFiveDifferentClips) {
    const char* lists[] = {"ingredient_fall", "ingredient_touchdown", "walk_footstep", "jump_footstep",
                           "snail"};
    for (const char* list : lists) {
        auto clips = AudioClips::List(list);
        EXPECT_GE(clips.size(), 3u) << list;
        EXPECT_LE(clips.size(), 5u) << list;
        // A set of whole sample vectors: clips with identical samples collapse into one entry, so
        // four clips with one duplicate leave three and the sizes differ.
        std::set<std::vector<float>> distinct;
        for (const auto& c : clips) {
            // Ends the test on a null clip, because the lines below dereference it.
            ASSERT_TRUE(c) << list;
            EXPECT_GT(c->Length(), 0.01) << c->name;
            EXPECT_LT(c->Length(), 1.5) << c->name;
            EXPECT_GT(Peak(*c), 0.05f) << c->name;
            EXPECT_LE(Peak(*c), 0.99f) << c->name;
            distinct.insert(c->samples);
        }
        EXPECT_EQ(distinct.size(), clips.size()) << list << ": two clips sound the same";
    }
    EXPECT_TRUE(AudioClips::List("no_such_list").empty());
}

TEST_F(GameSoundsTest, MusicTracksAreLongStereoLoopsWithoutClipping) {
    const char* tracks[] = {"kitchen_morning", "market_stroll", "picnic_breeze", "boss_showdown"};
    for (const char* name : tracks) {
        auto clip = Load(name);
        if (!clip) continue;
        EXPECT_GE(clip->Length(), 60.0) << name;
        EXPECT_EQ(clip->channels, 2) << name;
        EXPECT_LE(Peak(*clip), 0.9f) << name;
        const double rms = Rms(*clip);
        EXPECT_GT(rms, 0.05) << name;  // a full arrangement, not a thin line
        // Seamless: the step from the last frame to the first is no bigger than the steps a
        // loud passage makes anyway.
        const std::size_t frames = clip->Frames();
        double largestStep = 0;
        // Even indexes are the left channel of interleaved stereo, so 2 * i and 2 * i - 2 are the
        // same channel one frame apart.
        for (std::size_t i = 1; i < frames; ++i)
            largestStep =
                std::max(largestStep, double(std::abs(clip->samples[2 * i] - clip->samples[2 * i - 2])));
        // The jump heard when the loop wraps: last left sample to first left sample.
        const double seam = std::abs(clip->samples[0] - clip->samples[2 * (frames - 1)]);
        // With a largest step of 0.2 inside the track, the seam has to stay below 0.1.
        EXPECT_LT(seam, 0.5 * largestStep) << name;
        // Every quarter of the track is playing, none is a long silence.
        for (int q = 0; q < 4; ++q) {
            double sum = 0;
            // Multiplying before dividing makes the quarters meet without gaps even when the frame
            // count is not a multiple of four: 10 frames split at 0, 2, 5, 7 and 10.
            const std::size_t from = frames * q / 4, to = frames * (q + 1) / 4;
            for (std::size_t i = from; i < to; ++i)
                sum += double(clip->samples[2 * i]) * clip->samples[2 * i];
            // The left channel's level in this quarter is held against half the level of the whole
            // track in both channels.
            EXPECT_GT(std::sqrt(sum / double(to - from)), 0.5 * rms) << name << " quarter " << q;
        }
    }
}

TEST_F(GameSoundsTest, ABrokenOrMissingClipIsSilenceWithAReason) {
    std::string error;
    EXPECT_EQ(AudioClips::TryGet("no_such_sound", &error), nullptr);
    EXPECT_NE(error.find("no_such_sound"), std::string::npos);
    // Names that climb out of the folder, contain a separator, are empty or carry a file
    // extension. "win" itself is a valid clip, so the last one fails only because of its
    // extension.
    for (const char* bad : {"../../etc/passwd", "a/b", "", "win.json"}) {
        error.clear();
        EXPECT_EQ(AudioClips::TryGet(bad, &error), nullptr) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // The game goes on with an empty clip of that name, which plays as nothing.
    auto silent = AudioClips::Get("no_such_sound");
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->name, "no_such_sound");
    EXPECT_EQ(silent->Frames(), 0u);
}

TEST_F(GameSoundsTest, CuesRotateThroughAListOnTheEffectsPlayer) {
    auto backend = std::make_unique<NullAudioBackend>();
    // The plain pointer is taken before ownership moves to Audio; it may be used until the backend
    // is replaced at the end of the test.
    NullAudioBackend* null = backend.get();
    Audio::UseBackend(std::move(backend));
    AudioSource effects;
    effects.SetVolume(0.6f);
    auto steps = AudioClips::List("walk_footstep");
    ASSERT_FALSE(steps.empty());
    // Two rounds of steps, quieter at the screen edge (distance factor 0.3).
    for (std::size_t i = 0; i < 2 * steps.size(); ++i) {
        // The factor is applied twice, so odd steps get a scale of 0.3 * 0.67 * 0.3 = 0.0603, and
        // the source volume of 0.6 brings that to about 0.036. Even steps come out at 0.402.
        const float dist = i % 2 ? 0.3f : 1.0f;
        effects.PlayOneShot(steps[i % steps.size()], dist * 0.67f * dist);
    }
    // No time passes between the calls, yet every start must be recorded: a new one-shot does not
    // replace the one before.
    ASSERT_EQ(null->History().size(), 2 * steps.size());
    for (std::size_t i = 0; i < null->History().size(); ++i) {
        const auto& h = null->History()[i];
        EXPECT_EQ(h.clip, steps[i % steps.size()]->name);
        const float dist = i % 2 ? 0.3f : 1.0f;
        EXPECT_NEAR(h.volume, 0.6f * dist * 0.67f * dist, 1e-6f);
    }
    // This fixture installs no backend of its own, so the test has to take its backend out again
    // or later tests would play into it.
    Audio::UseBackend(nullptr);
}

}  // namespace sc
