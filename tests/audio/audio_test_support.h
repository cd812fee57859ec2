#pragma once
// A silent sound card and a pretend controller that remember what the managers played, a fresh
// engine and fresh settings for every test, and named test tones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/haptic_and_sound_manager.h"
#include "persistence/global_settings.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/haptics/haptics.h"

namespace sc::testing {

// A quiet tone of the given length (a clip the silent backend keeps playing that long).
inline AudioClipPtr Tone(const std::string& name, double seconds = 0.1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    const auto frames = static_cast<std::size_t>(seconds * clip->sampleRate);
    clip->samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        clip->samples[i] =
            static_cast<float>(0.1 * std::sin(6.283185307 * 440.0 * double(i) / clip->sampleRate));
    return clip;
}

inline std::vector<AudioClipPtr> Tones(const std::string& family, int count, double seconds = 0.1) {
    std::vector<AudioClipPtr> out;
    for (int i = 1; i <= count; ++i) out.push_back(Tone(family + "_" + std::to_string(i), seconds));
    return out;
}

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        GlobalSettings::ResetToStartValues();
        auto backend = std::make_unique<NullAudioBackend>();
        sound = backend.get();
        Audio::UseBackend(std::move(backend));
        UseController(true);
    }
    void TearDown() override {
        Engine::ResetForTests();
        Haptics::Stop();
        Haptics::WaitIdle();
        Haptics::UseBackend(nullptr);
        Audio::UseBackend(nullptr);
        GlobalSettings::ResetToStartValues();
        HapticAndSoundManager::SetPlatformKindForTests(std::nullopt);
        HapticAndSoundManager::SetCueListener(nullptr);
    }
    NullHapticBackend* UseController(bool connected) {
        auto b = std::make_unique<NullHapticBackend>(connected);
        pad = b.get();
        Haptics::UseBackend(std::move(b));
        return pad;
    }
    // Frames of the headless 1/60 s.
    static void Run(double seconds) { Engine::RunHeadless(static_cast<int>(std::lround(seconds * 60))); }

    NullAudioBackend* sound = nullptr;
    NullHapticBackend* pad = nullptr;
};

}  // namespace sc::testing
