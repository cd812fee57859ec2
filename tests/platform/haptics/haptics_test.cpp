/*
 * Exercises the static Haptics interface against a recording backend that keeps the rumble calls
 * it receives, so the tests can check strengths and lengths without hardware. The fixture installs
 * that backend and keeps a raw pointer to it for reading. A pattern is then driven in one of two
 * ways: by Update with frame time on the calling thread, or by a worker that WaitIdle waits for.
 * The last tests need no backend, because they only turn AHAP text into a waveform and compare its
 * three parallel lists.
 */
#include "platform/haptics/haptics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sc {

namespace {

class HapticsTest : public ::testing::Test {
protected:
    // Ownership moves to Haptics, so the raw pointer is taken before the move. Treat it as dead
    // once another backend is installed: tests that call Use twice read the first backend before
    // the second call.
    NullHapticBackend* Use(bool controller) {
        auto b = std::make_unique<NullHapticBackend>(controller);
        NullHapticBackend* raw = b.get();
        Haptics::UseBackend(std::move(b));
        return raw;
    }
    // The order matters: playback is told to stop, the worker is waited for, and only then is the
    // backend taken away, so no pattern is still playing on it when it goes.
    void TearDown() override {
        Haptics::Stop();
        Haptics::WaitIdle();
        Haptics::UseBackend(nullptr);
    }
};

// Rumble calls that actually shake (Stop's "motors off" call left out).
std::vector<NullHapticBackend::Call> Shakes(const NullHapticBackend& b) {
    std::vector<NullHapticBackend::Call> out;
    for (const auto& c : b.Calls())
        if (c.milliseconds > 0) out.push_back(c);
    return out;
}

}  // namespace

TEST_F(HapticsTest, PresetsAreDistinctAndGrowFromLightToHeavy) {
    const HapticType all[] = {HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact,
                              HapticType::SoftImpact, HapticType::Failure};
    for (HapticType t : all) {
        RumbleWaveform w = Haptics::PresetRumble(t);
        ASSERT_FALSE(w.Empty());
        // Each timing needs one amplitude for either band, because the three lists are read by the
        // same index.
        EXPECT_EQ(w.lowAmplitudes.size(), w.timings.size());
        EXPECT_EQ(w.highAmplitudes.size(), w.timings.size());
        EXPECT_GT(w.TotalMilliseconds(), 0);
        EXPECT_LE(w.TotalMilliseconds(), 500);
    }
    // Compares only the first segment's low band, so a preset that began with a silent segment
    // would break this ordering.
    auto strength = [](HapticType t) { return Haptics::PresetRumble(t).lowAmplitudes[0]; };
    EXPECT_LT(strength(HapticType::LightImpact), strength(HapticType::MediumImpact));
    EXPECT_LT(strength(HapticType::MediumImpact), strength(HapticType::HeavyImpact));
    EXPECT_GT(Haptics::PresetRumble(HapticType::Failure).timings.size(), 1u);  // a double buzz
}

TEST_F(HapticsTest, ImpactsRumbleOnlyAConnectedControllerAndOnlyWhenAsked) {
    NullHapticBackend* none = Use(false);
    // The last argument asks for controller rumble. It is set here, so the empty call list is due
    // to the missing controller alone; the next block reverses the two conditions.
    Haptics::Play(HapticType::HeavyImpact, false, true);
    EXPECT_TRUE(none->Calls().empty());

    NullHapticBackend* pad = Use(true);
    Haptics::Play(HapticType::HeavyImpact, false, false);
    EXPECT_TRUE(pad->Calls().empty());
    Haptics::Play(HapticType::HeavyImpact, false, true);
    ASSERT_EQ(pad->Calls().size(), 1u);
    // Waveform amplitudes run from 0 to 255 while the backend receives fractions, so 230 arrives
    // as about 0.902.
    EXPECT_NEAR(pad->Calls()[0].low, 230 / 255.0f, 1e-4f);
    EXPECT_EQ(pad->Calls()[0].milliseconds, 60);
}

TEST_F(HapticsTest, MainThreadPatternAdvancesWithFrameTime) {
    NullHapticBackend* pad = Use(true);
    // Timings, low band, high band; the silent gap is time without a call.
    RumbleWaveform w{{100, 50, 200}, {255, 0, 51}, {0, 0, 255}};
    // The first segment starts inside PlayRumble itself, which is why one shake is recorded before
    // any Update.
    Haptics::PlayRumble(w, false);
    EXPECT_TRUE(Haptics::IsPlayingPattern());
    ASSERT_EQ(Shakes(*pad).size(), 1u);
    // At 0.12 s the 100 ms segment is over and the 50 ms gap lasts until 0.15 s.
    Haptics::Update(0.12);
    EXPECT_EQ(Shakes(*pad).size(), 1u);  // in the gap
    // Now 0.17 s in, so the third segment has begun. Its low band is 51 / 255 = 0.2, and the call
    // carries the segment's full 200 ms, not the 180 ms left of it.
    Haptics::Update(0.05);
    ASSERT_EQ(Shakes(*pad).size(), 2u);
    EXPECT_NEAR(Shakes(*pad)[1].low, 0.2f, 1e-4f);
    EXPECT_NEAR(Shakes(*pad)[1].high, 1.0f, 1e-4f);
    EXPECT_EQ(Shakes(*pad)[1].milliseconds, 200);
    // The total of 0.37 s passes the pattern's end at 100 + 50 + 200 = 350 ms.
    Haptics::Update(0.2);
    EXPECT_FALSE(Haptics::IsPlayingPattern());
}

TEST_F(HapticsTest, WorkerThreadPlaysAPatternWithoutTheMainThread) {
    NullHapticBackend* pad = Use(true);
    HapticWaveform phone{{0, 40, 40, 80}, {0, 40, 0, 80}};
    // The final true selects the worker. Update is not called here, and WaitIdle must come before
    // the calls are read, or the pattern could still be running.
    Haptics::PlayPattern("", phone, {}, HapticType::LightImpact, true);
    Haptics::WaitIdle();
    auto shakes = Shakes(*pad);
    ASSERT_EQ(shakes.size(), 2u);  // the zero-length and silent segments give no call
    EXPECT_EQ(shakes[0].milliseconds, 40);
    EXPECT_EQ(shakes[1].milliseconds, 80);
    EXPECT_FLOAT_EQ(shakes[1].low, shakes[1].high);  // a phone waveform drives both bands
    EXPECT_FALSE(Haptics::IsPlayingPattern());
}

TEST_F(HapticsTest, PatternFormsAreTakenInOrderOfPreference) {
    const std::string ahap =
        R"({"Version": 1, "Pattern": [{"Event": {"Time": 0.0, "EventType": "HapticTransient",
            "EventParameters": [{"ParameterID": "HapticIntensity", "ParameterValue": 1.0}]}}]})";
    // Each row drops the form that won the row before, and every form starts with a segment of a
    // different length, so the first shake's duration tells which form was played.
    struct Case {
        const char* what;
        std::string ahap;
        HapticWaveform phone;
        RumbleWaveform rumble;
        int firstMs;
    };
    const Case cases[] = {
        {"rumble first", ahap, {{10}, {255}}, {{77}, {255}, {255}}, 77},
        {"then the phone waveform", ahap, {{10}, {255}}, {}, 10},
        {"then the AHAP text", ahap, {}, {}, 30},
        {"else the fallback preset",
         "not json",
         {},
         {},
         Haptics::PresetRumble(HapticType::SoftImpact).timings[0]},
    };
    for (const auto& c : cases) {
        // A new backend for each row starts with an empty call list, so shakes from the previous
        // row cannot satisfy this one.
        NullHapticBackend* pad = Use(true);
        Haptics::PlayPattern(c.ahap, c.phone, c.rumble, HapticType::SoftImpact, false);
        auto shakes = Shakes(*pad);
        ASSERT_FALSE(shakes.empty()) << c.what;
        EXPECT_EQ(shakes[0].milliseconds, c.firstMs) << c.what;
        Haptics::Stop();
    }
}

TEST(HapticsAHAP, EventsBecomeTimedSegments) {
    // The events are deliberately out of time order, and the audio event and the parameter curve
    // must add no segments.
    const std::string text = R"({"Version": 1, "Pattern": [
        {"Event": {"Time": 0.1, "EventType": "HapticContinuous", "EventDuration": 0.2,
                   "EventParameters": [{"ParameterID": "HapticIntensity", "ParameterValue": 0.8},
                                       {"ParameterID": "HapticSharpness", "ParameterValue": 0.5}]}},
        {"Event": {"Time": 0.0, "EventType": "HapticTransient",
                   "EventParameters": [{"ParameterID": "HapticIntensity", "ParameterValue": 0.4}]}},
        {"Event": {"Time": 0.5, "EventType": "AudioCustom"}},
        {"ParameterCurve": {"ParameterID": "HapticIntensityControl"}}
    ]})";
    std::string error;
    RumbleWaveform w = Haptics::RumbleFromAHAP(text, &error);
    // 30 ms transient, a gap to 100 ms, the 200 ms continuous event.
    EXPECT_EQ(w.timings, (std::vector<int>{30, 70, 200}));
    // Intensity is scaled to 255: 0.4 gives 102 and 0.8 gives 204. The high band is the low band
    // times sharpness, 204 * 0.5 = 102; the transient names no sharpness and also comes out at
    // half, 51.
    EXPECT_EQ(w.lowAmplitudes, (std::vector<int>{102, 0, 204}));
    EXPECT_EQ(w.highAmplitudes, (std::vector<int>{51, 0, 102}));
}

TEST(HapticsAHAP, TextThatIsNotAHAPGivesNoPattern) {
    // The texts fail at different depths: broken JSON, a wrong top-level type, a Pattern that is
    // no list, an empty list, and an event with a negative time.
    const char* texts[] = {"",
                           "{",
                           "[]",
                           R"({"Pattern": 3})",
                           R"({"Pattern": []})",
                           R"({"Pattern": [{"Event": {"Time": -4, "EventType": "HapticTransient"}}]})"};
    for (const char* t : texts) {
        // Declared inside the loop so that a message left by an earlier text cannot pass for this
        // one's.
        std::string error;
        EXPECT_TRUE(Haptics::RumbleFromAHAP(t, &error).Empty()) << t;
        EXPECT_FALSE(error.empty()) << t;
    }
}

}  // namespace sc
