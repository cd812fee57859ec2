#pragma once
// Vibration feedback: five preset impacts and timed amplitude patterns. On this machine the
// only actuator is a connected game controller's rumble; without one every call is a quiet
// no-op. A pattern may run on the one haptics worker thread, so the main thread never waits.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sc {

enum class HapticType { LightImpact, MediumImpact, HeavyImpact, SoftImpact, Failure };

// Phone waveform form: segment durations in milliseconds and amplitudes 0-255.
struct HapticWaveform {
    std::vector<int> timings;
    std::vector<int> amplitudes;
};

// Game-controller form: segment durations in milliseconds, low- and high-frequency motor
// amplitudes 0-255.
struct RumbleWaveform {
    std::vector<int> timings;
    std::vector<int> lowAmplitudes;
    std::vector<int> highAmplitudes;
    bool Empty() const { return timings.empty(); }
    int TotalMilliseconds() const;
};

// Where rumble goes.
class HapticBackend {
public:
    virtual ~HapticBackend() = default;
    virtual const char* Name() const = 0;
    virtual bool HasController() = 0;
    // Motors on at these strengths (0-1) for the given time; a new call replaces the old.
    virtual void Rumble(float low, float high, int milliseconds) = 0;
};

// Records what would have been felt.
class NullHapticBackend : public HapticBackend {
public:
    struct Call {
        float low, high;
        int milliseconds;
    };
    explicit NullHapticBackend(bool pretendController = false) : _controller(pretendController) {}
    const char* Name() const override { return "null"; }
    bool HasController() override { return _controller; }
    void Rumble(float low, float high, int milliseconds) override;
    std::vector<Call> Calls() const;

private:
    bool _controller;
    mutable std::mutex _mutex;
    std::vector<Call> _calls;
};

// The first connected SDL game controller's rumble (opens the controller subsystem).
std::unique_ptr<HapticBackend> CreateControllerHapticBackend();

class Haptics {
public:
    static void UseBackend(std::unique_ptr<HapticBackend> backend);
    static HapticBackend& Backend();

    // The rumble form of a preset impact.
    static RumbleWaveform PresetRumble(HapticType type);
    // A pattern from AHAP text (JSON): transient events become short pulses, continuous
    // events held segments; intensity drives the low motor, intensity x sharpness the high.
    // Empty when the text is not AHAP (error says why).
    static RumbleWaveform RumbleFromAHAP(const std::string& text, std::string* error = nullptr);
    // A phone waveform on the rumble: both motors follow the amplitudes.
    static RumbleWaveform RumbleFromWaveform(const HapticWaveform& waveform);

    // A preset impact. Phones could fall back to a plain vibration; a controller is the only
    // thing that can shake here, so the impact is felt when `alsoRumble` is true.
    static void Play(HapticType type, bool defaultToRegularVibrate = false, bool alsoRumble = true);
    // A pattern: the rumble form if given, else the phone waveform, else the AHAP text, else
    // the fallback preset. `threaded` plays it on the worker thread; otherwise it advances
    // with Update on the main thread.
    static void PlayPattern(const std::string& ahap, const HapticWaveform& waveform,
                            const RumbleWaveform& rumble, HapticType fallback, bool threaded);
    static void PlayRumble(const RumbleWaveform& rumble, bool threaded);
    static void Stop();
    // Advances a pattern played on the main thread.
    static void Update(double seconds);
    // Hooks Update into the main loop (real time).
    static void Install();
    static bool IsPlayingPattern();
    // Waits until the worker has finished its pattern (tests and shutdown).
    static void WaitIdle();
    static void Shutdown();
};

}  // namespace sc
