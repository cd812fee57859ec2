// The cue manager: what each cue plays and shakes on each kind of platform, the rotating clip
// lists, and the player's sound and haptics settings.
#include "audio/haptic_and_sound_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sc {
namespace {

using testing::Tone;
using testing::Tones;
using M = HapticAndSoundManager;

// Recognisable patterns for the two presets (a real preset's first segment differs from all).
const RumbleWaveform kLaserRumble{{44}, {33}, {66}};
// One segment of 33 ms at strengths 11 (low) and 22 (high) out of 255. Felt recognises a pattern
// by its first segment, so these numbers must stay unlike the laser's and the built-in presets'.
const RumbleWaveform kTeleportRumble{{33}, {11}, {22}};

// Every setting filled with tones named like the shipped clips.
void Fill(M& m) {
    // The silent backend records clips by name, so the names given here must match the clip column
    // of CueTable.
    m.counterSound = Tone("counter");
    m.usualButtonSound = Tone("usual_button");
    m.ingredientButtonSuccessSound = Tone("ingredient_button_success");
    m.ingredientButtonFailSound = Tone("ingredient_button_fail");
    m.locationTransitionSound = Tone("location_transition");
    m.purchaseSound = Tone("purchase");
    m.paperSound = Tone("paper");
    m.sceneEntranceSound = Tone("scene_entrance");
    m.chestUnlockSound = Tone("chest_unlock");
    m.winSound = Tone("win");
    m.failSound = Tone("fail");
    m.levelUpSound = Tone("level_up");
    m.collectableParticleSound = Tone("collectable_particle");
    m.emojiParticleSound = Tone("emoji_particle");
    m.ingredientRainSound = Tone("ingredient_rain");
    m.comboRateRewardSound = Tone("combo_rate_reward");
    // Gives ingredient_fall_1 to ingredient_fall_4, the numbered form that FromFamily accepts.
    m.ingredientFallSounds = Tones("ingredient_fall", 4);
    m.ingredientTouchdownSounds = Tones("ingredient_touchdown", 4);
    m.walkFootstepSounds = Tones("walk_footstep", 4);
    m.jumpFootstepSounds = Tones("jump_footstep", 3);
    m.snailSounds = Tones("snail", 3);
    m.wobbleAHAPFile = R"({"Pattern": [{"Event": {"Time": 0, "EventType": "HapticTransient"}}]})";
    // Position decides the role: the laser cue uses entry 0 and the teleport cue entry 1. The AHAP
    // text and the phone waveform are left empty, so only the rumble can be what the controller
    // feels.
    m.hapticPresets = {{"", {}, kLaserRumble}, {"", {}, kTeleportRumble}};
}

// Adds a filled manager to the silent fixture and turns the raw records of both backends into
// something a table can state: a name for what was felt, and a list of what was heard.
class CueTest : public testing::AudioFixture {
protected:
    M* AddManager(bool fill = true) {
        GameObject* go = GameObject::Create("Managers");
        M* m = go->AddComponent<M>();
        if (fill) Fill(*m);
        // The lists are filled before this frame because Start builds the rotation queues from
        // them.
        Run(1.0 / 60);  // its Start
        return m;
    }
    // The name of what the controller felt: a preset, "laser", "teleport" or "-".
    std::string Felt() {
        // Some patterns play on a worker thread, so the record is read only once that thread is
        // idle.
        Haptics::WaitIdle();
        auto calls = pad->Calls();
        if (calls.empty()) return "-";
        // Only the first call is judged, and the record is not cleared here. A test that wants to
        // know about one particular cue must install a new controller before raising it.
        const auto& c = calls.front();
        // Duration and both motor strengths must agree. Patterns store 0 to 255 while the
        // controller receives 0 to 1, so the laser's 33 and 66 are expected as about 0.129 and
        // 0.259.
        auto is = [&](const RumbleWaveform& w) {
            return c.milliseconds == w.timings[0] && std::abs(c.low - w.lowAmplitudes[0] / 255.0f) < 1e-4f &&
                   std::abs(c.high - w.highAmplitudes[0] / 255.0f) < 1e-4f;
        };
        const std::pair<const char*, HapticType> presets[] = {{"light", HapticType::LightImpact},
                                                              {"medium", HapticType::MediumImpact},
                                                              {"heavy", HapticType::HeavyImpact},
                                                              {"soft", HapticType::SoftImpact},
                                                              {"failure", HapticType::Failure}};
        for (const auto& [name, type] : presets)
            if (is(Haptics::PresetRumble(type))) return name;
        if (is(kLaserRumble)) return "laser";
        if (is(kTeleportRumble)) return "teleport";
        return "unknown";
    }
    // Clips started since the last look, with their volumes.
    std::vector<NullAudioBackend::Started> Heard() {
        // Copied, then cleared, so each call returns only what started since the previous one.
        // Tests also call it and drop the result to start from an empty history.
        auto h = sound->History();
        sound->ClearHistory();
        return h;
    }
};

// One row of the expectation table. The name is what the cue listener must receive, and two rows
// may share it, as the success and fail forms of IngredientButton do.
struct CueCase {
    const char* name;
    std::function<void()> raise;
    const char* clip;  // a family name for rotating cues ("ingredient_fall" for ingredient_fall_N); "" none
    float volume;
    const char* ios;    // what an iOS device feels
    const char* other;  // what every other platform feels
};

// Built once and shared by the tests that need every cue. Volumes are those expected with the
// sound slider at its start value. For cues that take a strength, the row includes it: the walk
// footstep raised with 0.5 expects 0.5 x 0.67 x 0.5 = 0.1675, and the jump footstep raised with 1
// expects 0.67. A dash means that nothing is felt.
const std::vector<CueCase>& CueTable() {
    static const std::vector<CueCase> table = {
        {"Counter", M::Counter, "counter", 1, "medium", "light"},
        {"CollectableParticle", M::CollectableParticle, "collectable_particle", 1, "heavy", "medium"},
        {"EmojiParticle", M::EmojiParticle, "emoji_particle", 0.33f, "soft", "light"},
        {"IngredientRain", M::IngredientRain, "ingredient_rain", 0.33f, "soft", "soft"},
        {"SliderPointerDown", M::SliderPointerDown, "", 0, "light", "light"},
        {"SliderPointerUp", M::SliderPointerUp, "usual_button", 0.5f, "light", "light"},
        {"PlainButton", M::PlainButton, "usual_button", 0.5f, "light", "light"},
        {"UsualButton", M::UsualButton, "usual_button", 0.5f, "light", "light"},
        {"CheckBox", M::CheckBox, "usual_button", 0.5f, "light", "light"},
        {"PriceButton", M::PriceButton, "purchase", 1, "heavy", "medium"},
        {"IngredientButton", [] { M::IngredientButton(true); }, "ingredient_button_success", 0.5f, "medium",
         "medium"},
        {"IngredientButton", [] { M::IngredientButton(false); }, "ingredient_button_fail", 1, "teleport",
         "failure"},
        {"RecipeScroll", M::RecipeScroll, "ingredient_fall", 0.5f, "-", "-"},
        {"IngredientFall", M::IngredientFall, "ingredient_fall", 0.5f, "-", "-"},
        {"ThrowPlate", M::ThrowPlate, "ingredient_fall", 0.5f, "-", "-"},
        {"IngredientTouchdown", M::IngredientTouchdown, "ingredient_touchdown", 0.5f, "soft", "light"},
        {"RabbitWalkFootstep", [] { M::RabbitWalkFootstep(0.5f); }, "walk_footstep", 0.5f * 0.67f * 0.5f, "-",
         "-"},
        {"RabbitJumpFootstep", [] { M::RabbitJumpFootstep(1.0f); }, "jump_footstep", 0.67f, "-", "-"},
        {"SnailWalk", [] { M::SnailWalk(0.5f); }, "snail", 0.5f * 0.67f, "-", "-"},
        {"SnailTouchdown", M::SnailTouchdown, "snail", 0.335f, "-", "-"},
        {"LocationViewTransition", M::LocationViewTransition, "location_transition", 1, "heavy", "medium"},
        {"ScreenEntrance", M::ScreenEntrance, "scene_entrance", 1, "-", "-"},
        {"Paper", M::Paper, "paper", 1, "-", "-"},
        {"Win", M::Win, "win", 0.67f, "-", "-"},
        {"Fail", M::Fail, "fail", 0.67f, "-", "-"},
        {"LevelUp", M::LevelUp, "level_up", 0.67f, "-", "-"},
        {"ChestUnlock", M::ChestUnlock, "chest_unlock", 1, "-", "-"},
        {"ComboRateReward", M::ComboRateReward, "combo_rate_reward", 1, "-", "-"},
        {"RabbitFailReaction", M::RabbitFailReaction, "", 0, "-", "-"},
        {"RabbitSuccessReaction", M::RabbitSuccessReaction, "", 0, "-", "-"},
        {"Bossfight", M::Bossfight, "", 0, "-", "-"},
        {"LocationViewUnlock", M::LocationViewUnlock, "", 0, "-", "-"},
        {"OutfitItemUnlock", M::OutfitItemUnlock, "", 0, "-", "-"},
        {"LaserHaptic", M::LaserHaptic, "", 0, "laser", "laser"},
        {"TeleportHaptic", M::TeleportHaptic, "", 0, "teleport", "teleport"},
    };
    return table;
}

// True for the family name followed by an underscore and a digit: "snail_2" belongs to "snail",
// but plain "snail" does not. The length is tested before the character is read, and the cast is
// there because isdigit is undefined for negative char values.
bool FromFamily(const std::string& clip, const std::string& family) {
    return clip.rfind(family + "_", 0) == 0 && clip.size() > family.size() + 1 &&
           std::isdigit(static_cast<unsigned char>(clip[family.size() + 1]));
}

}  // namespace

TEST_F(CueTest, EveryCuePlaysItsClipAtItsVolumeAndShakesWithItsPlatformsPreset) {
    AddManager();
    std::vector<std::string> raised;
    M::SetCueListener([&](const std::string& c) { raised.push_back(c); });
    // Linux and Android are both checked against the "other" column, so a preset meant for iOS
    // alone shows up if it leaks to either.
    for (const char* platform : {"iOS", "Linux", "Android"}) {
        M::SetPlatformKindForTests(platform);
        const bool ios = std::string(platform) == "iOS";
        for (const auto& c : CueTable()) {
            SCOPED_TRACE(std::string(platform) + " " + c.name + " -> " + c.clip);
            // A new controller for each row, since Felt reports the first vibration in the record
            // and would otherwise keep naming an earlier cue's.
            UseController(true);
            raised.clear();
            Heard();
            c.raise();
            // Compares the whole list, so a cue that reports itself twice, or raises another cue
            // on the way, fails.
            EXPECT_EQ(raised, std::vector<std::string>{c.name});
            auto heard = Heard();
            if (*c.clip == '\0') {
                EXPECT_TRUE(heard.empty());
            } else {
                // Fatal, because the first entry is read next. It also rules out a cue that starts
                // two clips.
                ASSERT_EQ(heard.size(), 1u);
                const std::string& clip = heard[0].clip;
                EXPECT_TRUE(clip == c.clip || FromFamily(clip, c.clip)) << clip;
                EXPECT_NEAR(heard[0].volume, c.volume, 1e-5f);
                EXPECT_FALSE(heard[0].loop);
            }
            EXPECT_EQ(Felt(), ios ? c.ios : c.other);
        }
    }
}

TEST_F(CueTest, RotatingCuesShareTheirQueueAndPlayEveryClipOncePerLoop) {
    // A fixed seed keeps the shuffled orders the same from run to run.
    Random::Seed(7);
    AddManager();
    // The fall queue serves three cues, the snail queue two.
    const std::vector<std::function<void()>> fallCues = {M::RecipeScroll, M::IngredientFall, M::ThrowPlate};
    const std::vector<std::function<void()>> snailCues = {[] { M::SnailWalk(1); }, M::SnailTouchdown};
    struct Shared {
        const std::vector<std::function<void()>>& cues;
        int listSize;
    };
    for (const Shared& s : {Shared{fallCues, 4}, Shared{snailCues, 3}}) {
        Heard();
        // Takes the cues in turn for six full loops, 24 plays for the fall list and 18 for the
        // snail list. With a queue per cue instead of a shared one, the plays of one loop could
        // repeat a clip.
        for (int i = 0; i < s.listSize * 6; ++i) s.cues[static_cast<size_t>(i) % s.cues.size()]();
        auto heard = Heard();
        ASSERT_EQ(heard.size(), static_cast<size_t>(s.listSize * 6));
        for (int loop = 0; loop < 6; ++loop) {
            std::set<std::string> once;
            // Loop 2 of the fall list covers plays 8 to 11. A set of four names from those four
            // plays means that no clip was repeated or left out.
            for (int i = 0; i < s.listSize; ++i)
                once.insert(heard[static_cast<size_t>(loop * s.listSize + i)].clip);
            EXPECT_EQ(once.size(), static_cast<size_t>(s.listSize)) << "loop " << loop;
        }
        // Not even the seam between two loops repeats a clip.
        for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i].clip, heard[i - 1].clip) << i;
    }
    // The lists are kept apart: touchdowns never take a fall clip.
    for (int i = 0; i < 8; ++i) M::IngredientTouchdown();
    for (const auto& h : Heard()) EXPECT_TRUE(FromFamily(h.clip, "ingredient_touchdown")) << h.clip;
}

TEST_F(CueTest, SoundsFollowTheSliderAndAreSilentWhenOffWhileHapticsGoOn) {
    M* m = AddManager();
    GlobalSettings::SOUNDS_VOLUME = 40;
    M::UpdateVolume();
    // The slider runs from 0 to 100 and the source from 0 to 1.
    EXPECT_FLOAT_EQ(m->audioSource.Volume(), 0.4f);
    M::UsualButton();
    auto heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    // The source's volume multiplies the cue's own: 0.4 x 0.5 = 0.2.
    EXPECT_NEAR(heard[0].volume, 0.4f * 0.5f, 1e-5f);

    GlobalSettings::SOUNDS_VOLUME = 0;
    M::UpdateVolume();
    for (const auto& c : CueTable()) c.raise();
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Felt(), "light");  // the table's first cue still shakes (light on a desktop)

    // A cue raised while off is not remembered when sounds come back.
    GlobalSettings::SOUNDS_VOLUME = 100;
    M::UpdateVolume();
    // Half a second of frames gives a postponed sound time to appear, if one had been kept.
    Run(0.5);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(CueTest, HapticsOffSkipsEveryVibrationPatternsIncludedWhileSoundsGoOn) {
    AddManager();
    GlobalSettings::IS_HAPTICS_ENABLED = false;
    for (const char* platform : {"iOS", "Linux"}) {
        M::SetPlatformKindForTests(platform);
        for (const auto& c : CueTable()) c.raise();
        M::WobbleHaptic();
        M::PlayHaptic(HapticType::HeavyImpact, false, true);
        // The controller is not replaced between platforms, so a dash here means that no vibration
        // at all has been recorded since the test began.
        EXPECT_EQ(Felt(), "-") << platform;
    }
    EXPECT_FALSE(Heard().empty());
}

TEST_F(CueTest, PatternHapticsPlayTheirFilesOrTheirFallbackImpacts) {
    M* m = AddManager();
    // Wobble: its own timing and amplitude lists, on the main thread (advancing with the frames).
    M::WobbleHaptic();
    // Fifteen frames. This pattern moves on with the frames, so waiting for the worker thread
    // would not advance it.
    Run(0.25);
    std::vector<NullHapticBackend::Call> felt;
    // Calls with no duration are not vibrations and are left out of the count.
    for (const auto& c : pad->Calls())
        if (c.milliseconds > 0) felt.push_back(c);
    ASSERT_EQ(felt.size(), 2u);
    // The strengths use the same numbers as the durations: 40 ms at 40/255, then 80 ms at 80/255.
    EXPECT_EQ(felt[0].milliseconds, 40);
    EXPECT_NEAR(felt[0].low, 40 / 255.0f, 1e-4f);
    EXPECT_NEAR(felt[0].high, 40 / 255.0f, 1e-4f);
    EXPECT_EQ(felt[1].milliseconds, 80);
    EXPECT_NEAR(felt[1].high, 80 / 255.0f, 1e-4f);

    // Laser and teleport run on the worker thread; all their segments are felt.
    UseController(true);
    // The middle segment has zero strength on both motors, so it is a pause and makes no call.
    // Three segments therefore give two calls, of 20 and 30 ms.
    m->hapticPresets[0].RumbleWaveFormAsset = {{20, 10, 30}, {100, 0, 50}, {200, 0, 90}};
    M::LaserHaptic();
    Haptics::WaitIdle();
    ASSERT_EQ(pad->Calls().size(), 2u);
    EXPECT_EQ(pad->Calls()[1].milliseconds, 30);

    // A preset with only its phone waveform, and presets missing altogether.
    UseController(true);
    // The phone waveform has a single amplitude list. Its first entry lasts 0 ms, so one call
    // remains: 50 ms at 255, which is full strength.
    m->hapticPresets[1] = {"", {{0, 50}, {0, 255}}, {}};
    M::TeleportHaptic();
    Haptics::WaitIdle();
    ASSERT_EQ(pad->Calls().size(), 1u);
    EXPECT_EQ(pad->Calls()[0].milliseconds, 50);
    EXPECT_FLOAT_EQ(pad->Calls()[0].low, 1.0f);
    // With no entries to index, each cue must fall back to an impact of its own, light for the
    // laser and heavy for the teleport.
    m->hapticPresets.clear();
    const std::pair<std::function<void()>, const char*> fallbacks[] = {{M::LaserHaptic, "light"},
                                                                       {M::TeleportHaptic, "heavy"}};
    for (const auto& [cue, expected] : fallbacks) {
        UseController(true);
        cue();
        EXPECT_EQ(Felt(), expected);
    }
}

TEST_F(CueTest, WithoutAManagerCuesOnlyReachTheListener) {
    std::vector<std::string> raised;
    M::SetCueListener([&](const std::string& c) { raised.push_back(c); });
    for (const auto& c : CueTable()) c.raise();
    M::WobbleHaptic();
    M::PlaySound(Tone("stray"), 1);
    // One name for each table row, and one more from the two calls after the loop.
    EXPECT_EQ(raised.size(), CueTable().size() + 1);
    EXPECT_TRUE(sound->History().empty());
    EXPECT_EQ(Felt(), "-");
}

TEST_F(CueTest, CuesWorkFromTheManagersFirstMomentAndEmptyListsStaySilent) {
    // Raised in the same frame the manager was added, before its Start built the queues.
    GameObject* go = GameObject::Create("Managers");
    M* m = go->AddComponent<M>();
    Fill(*m);
    // Emptied before any frame has run, so Start finds no snail clips when it builds the queues.
    m->snailSounds.clear();
    LogCapture log;
    M::IngredientFall();
    // No frame has run yet, so this clip came from a manager whose Start is still to come.
    ASSERT_EQ(Heard().size(), 1u);

    M::SnailTouchdown();
    M::SnailWalk(0.7f);
    Run(1.0 / 60);
    // Raised again after Start: the empty list must stay silent on both sides of it, and must not
    // be indexed.
    M::SnailTouchdown();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "snailSounds"));
    // The other lists still rotate.
    M::RabbitWalkFootstep(1);
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(CueTest, TheFirstManagerWinsAndALaterOneGoesAway) {
    M* first = AddManager();
    GameObject* other = GameObject::Create("Duplicate");
    other->AddComponent<M>();
    // Gives the second manager time to notice the first and its object time to be removed.
    Run(2.0 / 60);
    EXPECT_EQ(M::Instance(), first);
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
    M::Win();
    // Exactly one clip: the surviving manager still answers, and the duplicate does not play it a
    // second time.
    EXPECT_EQ(Heard().size(), 1u);
}

}  // namespace sc
