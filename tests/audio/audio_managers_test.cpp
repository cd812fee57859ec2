// The managers as the game ships them: the builder's clips and patterns from content/, and the
// pattern files' reader.
#include "audio/audio_managers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/haptic_and_sound_manager.h"
#include "audio/haptic_pattern_files.h"
#include "audio/music_manager.h"
#include "audio_test_support.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace sc {
namespace {

namespace fs = std::filesystem;
using M = HapticAndSoundManager;

// Checks what the audio builder hands to the sound and music managers, that the shipped haptic
// patterns can be played, and how the pattern reader treats malformed or absent files. Each test
// runs on the silent backends of the base fixture, with the cache variable pointed at a folder
// named after the process id, so parallel runs do not share it. SetUp saves the old variable
// before replacing it, and TearDown resets the engine first, then puts the content folder and the
// variable back, and deletes the temporary folder last.
class AudioManagersTest : public testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // Rendered scores go to a cache folder of the test's own.
        temp = fs::temp_directory_path() / ("stackchef-audio-managers-" + std::to_string(::getpid()));
        // The value is copied before the setenv below, which may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("XDG_CACHE_HOME")) oldCache = old;
        ::setenv("XDG_CACHE_HOME", (temp / "cache").c_str(), 1);
        AudioClips::ClearCache();
    }
    void TearDown() override {
        AudioFixture::TearDown();
        // Undone for every test, though only the malformed-file test sets it. Left in place, it
        // would send later tests to a folder that is about to be deleted.
        Paths::SetContentDirOverride({});
        if (oldCache.empty())
            ::unsetenv("XDG_CACHE_HOME");
        else
            ::setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
        AudioClips::ClearCache();
        // With an error code remove_all reports failure instead of throwing, so a cleanup problem
        // cannot abort the test run.
        std::error_code ec;
        fs::remove_all(temp, ec);
    }
    // An ofstream does not create folders, so the parents are made first. The unnamed stream
    // closes at the end of its statement, which puts the text on disk before a test loads it.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path temp;
    std::string oldCache;
};

}  // namespace

TEST_F(AudioManagersTest, TheBuilderGivesBothManagersTheShippedClipsAndPatterns) {
    GameObject* managers = GameObject::Create("Managers");
    int asked = 0;
    LogCapture log;
    // The callback counts how often the day is asked for, then the comma operator makes 0, the
    // first day, its result.
    AddAudioManagers(managers, {[&] { return ++asked, 0; }, false});
    M* sounds = M::Instance();
    MusicManager* music = MusicManager::Instance();
    ASSERT_TRUE(sounds && music);
    // The streamed part is evaluated only when the check fails, and then at least one line exists,
    // so front() is not called on an empty log.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.Lines().front().text;

    // Comparing names as well as presence catches two settings that were given each other's clips.
    const std::pair<AudioClipPtr, const char*> clips[] = {
        {sounds->counterSound, "counter"},
        {sounds->usualButtonSound, "usual_button"},
        {sounds->ingredientButtonSuccessSound, "ingredient_button_success"},
        {sounds->ingredientButtonFailSound, "ingredient_button_fail"},
        {sounds->locationTransitionSound, "location_transition"},
        {sounds->purchaseSound, "purchase"},
        {sounds->paperSound, "paper"},
        {sounds->sceneEntranceSound, "scene_entrance"},
        {sounds->chestUnlockSound, "chest_unlock"},
        {sounds->winSound, "win"},
        {sounds->failSound, "fail"},
        {sounds->levelUpSound, "level_up"},
        {sounds->collectableParticleSound, "collectable_particle"},
        {sounds->emojiParticleSound, "emoji_particle"},
        {sounds->ingredientRainSound, "ingredient_rain"},
        {sounds->comboRateRewardSound, "combo_rate_reward"},
        {music->bossfightTrack, "boss_showdown"},
    };
    for (const auto& [clip, name] : clips) {
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->Length(), 0) << name;
    }
    EXPECT_EQ(sounds->ingredientFallSounds.size(), 4u);
    EXPECT_EQ(sounds->ingredientTouchdownSounds.size(), 4u);
    EXPECT_EQ(sounds->walkFootstepSounds.size(), 4u);
    EXPECT_EQ(sounds->jumpFootstepSounds.size(), 3u);
    EXPECT_EQ(sounds->snailSounds.size(), 3u);
    // Fatal, because the next check indexes the list.
    ASSERT_EQ(music->tracks.size(), 3u);
    EXPECT_EQ(music->tracks[0]->name, "kitchen_morning");
    ASSERT_EQ(sounds->hapticPresets.size(), 2u);
    EXPECT_FALSE(sounds->wobbleAHAPFile.empty());

    // A second call (another scene's start-up) keeps the first managers and their object.
    AddAudioManagers(GameObject::Create("Managers again"));
    // Two frames let the first managers start and the second call's leftovers settle before the
    // checks below.
    Run(2.0 / 60);
    EXPECT_EQ(M::Instance(), sounds);
    EXPECT_EQ(MusicManager::Instance(), music);
    EXPECT_NE(GameObject::Find("Managers"), nullptr);
    EXPECT_TRUE(managers->IsPersistent());

    // The first frame starts the first day's first track; a button sounds at once.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "--- new music track is played: kitchen_morning"));
    M::UsualButton();
    ASSERT_FALSE(sound->History().empty());
    EXPECT_EQ(sound->History().back().clip, "usual_button");
}

TEST_F(AudioManagersTest, TheShippedPatternsAreShortDistinctAndComplete) {
    const std::string wobble = HapticPatternFiles::LoadAHAP("wobble");
    EXPECT_FALSE(Haptics::RumbleFromAHAP(wobble).Empty());
    RumbleWaveform rumbles[2];
    int i = 0;
    // The order matters: laser lands in rumbles[0] and teleport in rumbles[1], which the
    // comparisons after the loop rely on.
    for (const char* name : {"laser", "teleport"}) {
        SCOPED_TRACE(name);
        auto p = HapticPatternFiles::LoadPreset(name);
        EXPECT_FALSE(Haptics::RumbleFromAHAP(p.AHAPFile).Empty());
        EXPECT_FALSE(p.WaveFormAsset.timings.empty());
        // Fatal, since the max_element results below are dereferenced and need at least one
        // amplitude.
        ASSERT_FALSE(p.RumbleWaveFormAsset.Empty());
        EXPECT_LT(p.RumbleWaveFormAsset.TotalMilliseconds(), 500);
        rumbles[i++] = p.RumbleWaveFormAsset;
    }
    EXPECT_NE(rumbles[0].lowAmplitudes, rumbles[1].lowAmplitudes);
    // The teleport (a wrong tap) is the heavier of the two.
    EXPECT_GT(*std::max_element(rumbles[1].lowAmplitudes.begin(), rumbles[1].lowAmplitudes.end()),
              *std::max_element(rumbles[0].lowAmplitudes.begin(), rumbles[0].lowAmplitudes.end()));
}

TEST_F(AudioManagersTest, PatternFilesOfTheWrongShapeAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each reason is a fragment the error must contain, and an empty one marks text that must be
    // accepted. In the 9000, 9000 case both values are within 10000, but their sum of 18000 is
    // over the limit for the whole pattern.
    const Case waveforms[] = {
        {R"({"timings": [0, 40], "amplitudes": [0, 80]})", ""},
        {"[1, 2]", "not a JSON object"},
        {"{\"timings\": [0, 40", "not a JSON object"},
        {R"({"amplitudes": [0, 80]})", "no \"timings\" list"},
        {R"({"timings": [], "amplitudes": []})", "1 to 256 values"},
        {R"({"timings": [0, 40], "amplitudes": [0, 300]})", "from 0 to 255"},
        {R"({"timings": [0, -5], "amplitudes": [0, 30]})", "from 0 to 10000"},
        {R"({"timings": [0, 2.5], "amplitudes": [0, 30]})", "whole number"},
        {R"({"timings": [9000, 9000], "amplitudes": [0, 30]})", "longer than 10000 ms"},
        {R"({"timings": [0, 40], "amplitudes": [80]})", "as many values"},
    };
    for (const auto& c : waveforms) {
        std::string error;
        auto w = HapticPatternFiles::ParseWaveform(c.text, &error);
        EXPECT_EQ(w.has_value(), *c.reason == '\0') << c.text;
        // Searching for an empty reason succeeds at position 0, so the accepted case passes here
        // whatever the error holds.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    std::string error;
    EXPECT_TRUE(HapticPatternFiles::ParseRumble(R"({"timings": [30], "low": [10], "high": [20]})", &error));
    EXPECT_FALSE(HapticPatternFiles::ParseRumble(R"({"timings": [30], "low": [10]})", &error));
    EXPECT_NE(error.find("\"high\""), std::string::npos) << error;
    // Two timings and two low values but a single high value: each amplitude list is measured
    // against the timings separately.
    EXPECT_FALSE(
        HapticPatternFiles::ParseRumble(R"({"timings": [30, 30], "low": [10, 0], "high": [20]})", &error));
    EXPECT_NE(error.find("as many"), std::string::npos) << error;

    // From disk: one line naming the file, that form left empty, the others still read.
    Paths::SetContentDirOverride(temp / "content");
    // Two broken forms and one good one: the first is not JSON, the second has 999 where 255 is
    // the highest value, the third is valid.
    Write(temp / "content/haptics/buzz.ahap", "not json");
    Write(temp / "content/haptics/buzz.waveform.json", R"({"timings": [0, 40], "amplitudes": [0, 999]})");
    Write(temp / "content/haptics/buzz.rumble.json", R"({"timings": [40], "low": [99], "high": [9]})");
    LogCapture log;
    auto p = HapticPatternFiles::LoadPreset("buzz");
    EXPECT_TRUE(p.AHAPFile.empty());
    EXPECT_TRUE(p.WaveFormAsset.timings.empty());
    EXPECT_EQ(p.RumbleWaveFormAsset.lowAmplitudes, std::vector<int>{99});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "haptics/buzz.ahap"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "haptics/buzz.waveform.json: \"amplitudes\""));
    // Exactly one line per broken form, and none for the rumble file that was read.
    EXPECT_EQ(log.Lines().size(), 2u);
    log.Clear();
    // A name with no files at all still returns a preset, with an empty rumble and a logged error.
    auto none = HapticPatternFiles::LoadPreset("nothing");
    EXPECT_TRUE(none.RumbleWaveFormAsset.Empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "haptics/nothing.rumble.json"));
}

}  // namespace sc
