#pragma once
// The vibration patterns shipped in content/haptics/ (the format is in docs/haptic-patterns.md):
//   NAME.ahap             Apple's haptic pattern text (JSON)
//   NAME.waveform.json    {"timings": [ms...], "amplitudes": [0-255...]}  (phones)
//   NAME.rumble.json      {"timings": [ms...], "low": [0-255...], "high": [0-255...]}  (controllers)
// A missing or broken file is logged by name and leaves that form empty; the player then feels
// the next form that exists, or the pattern's fallback impact.
#include <optional>
#include <string>

#include "audio/haptic_and_sound_manager.h"
#include "platform/haptics/haptics.h"

namespace sc {

class HapticPatternFiles {
public:
    static constexpr int kMaxSegments = 256;
    static constexpr int kMaxPatternMilliseconds = 10000;

    // The text of haptics/NAME.ahap, checked to be AHAP; empty when it is not.
    static std::string LoadAHAP(const std::string& name);
    static HapticWaveform LoadWaveform(const std::string& name);
    static RumbleWaveform LoadRumble(const std::string& name);
    // All three forms of one pattern.
    static HapticAndSoundManager::HapticPreset LoadPreset(const std::string& name);

    // The readers behind the loaders; nothing (and the reason) for text of the wrong shape.
    static std::optional<HapticWaveform> ParseWaveform(const std::string& text, std::string* error = nullptr);
    static std::optional<RumbleWaveform> ParseRumble(const std::string& text, std::string* error = nullptr);
};

}  // namespace sc
