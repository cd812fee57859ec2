/*
 * Turns presets, waveforms and AHAP text into one form, RumbleWaveform, and plays it on the
 * backend segment by segment. Segments() cleans the waveform, then PlayRumble hands the result
 * either to the worker thread, which times it by sleeping, or to the main-thread pattern, which
 * moves on only when Update is called. Both paths share one State guarded by its mutex, and the
 * backend's Rumble is called with that mutex held. The worker compares the generation counter with
 * the value it started from to learn that its pattern was replaced or stopped.
 */
#include "platform/haptics/haptics.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace sc {

namespace {

struct Segment {
    float low, high;
    int ms;
};

// Drops segments of no length and scales amplitudes to 0-1; an amplitude list shorter than the
// timings counts as 0 from there on. The medium impact {45}, {140}, {150} becomes low 0.549, high
// 0.588 for 45 ms.
std::vector<Segment> Segments(const RumbleWaveform& w) {
    std::vector<Segment> out;
    for (std::size_t i = 0; i < w.timings.size(); ++i) {
        int ms = std::clamp(w.timings[i], 0, 10000);
        if (ms == 0) continue;
        auto amp = [&](const std::vector<int>& a) {
            return i < a.size() ? std::clamp(a[i], 0, 255) / 255.0f : 0.0f;
        };
        out.push_back({amp(w.lowAmplitudes), amp(w.highAmplitudes), ms});
    }
    return out;
}

// Everything shared between the main thread and the worker.
struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::unique_ptr<HapticBackend> backend = std::make_unique<NullHapticBackend>();
    std::thread worker;
    bool quit = false;
    std::uint64_t generation = 0;  // a new pattern or Stop bumps it, ending the current one
    // Handed over but not yet taken; the worker swaps it out, leaving it empty.
    std::vector<Segment> threadedPattern;
    // Covers the time after that swap, when the empty threadedPattern alone would look idle.
    bool threadedBusy = false;
    // The main-thread pattern.
    std::vector<Segment> mainPattern;
    // The segment now playing; equal to the pattern's size when nothing is left.
    std::size_t mainIndex = 0;
    // Milliseconds already spent in the current segment.
    double mainTime = 0;
    // The worker must be joined, since destroying a joinable std::thread ends the program. The
    // lock is released first because the worker needs the mutex to see quit and leave.
    ~State() {
        {
            std::lock_guard lock(mutex);
            quit = true;
            ++generation;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }
};

State& S() {
    static State s;
    return s;
}

void WorkerLoop() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    while (!s.quit) {
        s.wake.wait(lock, [&] { return s.quit || !s.threadedPattern.empty(); });
        if (s.quit) break;
        std::vector<Segment> pattern;
        pattern.swap(s.threadedPattern);
        // Read under the same lock that took the pattern, so any later bump differs from it.
        const std::uint64_t gen = s.generation;
        s.threadedBusy = true;
        for (const auto& seg : pattern) {
            if (s.generation != gen || s.quit) break;
            // Silent segments send nothing; the previous rumble ends by its own duration.
            if (seg.low > 0 || seg.high > 0) s.backend->Rumble(seg.low, seg.high, seg.ms);
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(seg.ms);
            // Waiting releases the mutex, so other threads can play or stop meanwhile; a new
            // generation or quit cuts the segment short.
            s.wake.wait_until(lock, until, [&] { return s.quit || s.generation != gen; });
        }
        s.threadedBusy = false;
        // WaitIdle sleeps on this same condition variable.
        s.wake.notify_all();
    }
}

// The caller holds the mutex. Past the last segment this does nothing.
void StartMainSegment(State& s) {
    if (s.mainIndex < s.mainPattern.size()) {
        const auto& seg = s.mainPattern[s.mainIndex];
        if (seg.low > 0 || seg.high > 0) s.backend->Rumble(seg.low, seg.high, seg.ms);
    }
}

}  // namespace

// Uses the same clamp as Segments(), so the sum matches the time actually played.
int RumbleWaveform::TotalMilliseconds() const {
    int total = 0;
    for (int t : timings) total += std::clamp(t, 0, 10000);
    return total;
}

void NullHapticBackend::Rumble(float low, float high, int milliseconds) {
    std::lock_guard lock(_mutex);
    _calls.push_back({low, high, milliseconds});
}
std::vector<NullHapticBackend::Call> NullHapticBackend::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

// Stop and WaitIdle come before the lock because each takes the non-recursive mutex itself, and
// they get the worker off the old backend before it is destroyed. A null argument installs the
// null backend, so the pointer is never empty.
void Haptics::UseBackend(std::unique_ptr<HapticBackend> backend) {
    Stop();
    WaitIdle();
    std::lock_guard lock(S().mutex);
    S().backend = backend ? std::move(backend) : std::make_unique<NullHapticBackend>();
}

HapticBackend& Haptics::Backend() { return *S().backend; }

// The lists are timings, low motor, high motor. Failure is three pulses with 50 ms gaps, 310 ms in
// all.
RumbleWaveform Haptics::PresetRumble(HapticType type) {
    switch (type) {
        case HapticType::LightImpact:
            return {{30}, {70}, {110}};
        case HapticType::MediumImpact:
            return {{45}, {140}, {150}};
        case HapticType::HeavyImpact:
            return {{60}, {230}, {170}};
        case HapticType::SoftImpact:
            return {{70}, {110}, {40}};
        case HapticType::Failure:
            return {{60, 50, 60, 50, 90}, {200, 0, 200, 0, 230}, {120, 0, 120, 0, 160}};
    }
    return {};
}

RumbleWaveform Haptics::RumbleFromWaveform(const HapticWaveform& w) {
    return {w.timings, w.amplitudes, w.amplitudes};
}

// Collects usable events, sorts them by time and lays them end to end on a millisecond cursor,
// filling gaps with silence. Two default transients at 0 and 0.1 s give timings {30, 70, 30}, with
// low 255 and high 128 in the pulses.
RumbleWaveform Haptics::RumbleFromAHAP(const std::string& text, std::string* error) {
    using nlohmann::json;
    struct Event {
        double time, duration, intensity, sharpness;
    };
    std::vector<Event> events;
    try {
        json j = json::parse(text);
        if (!j.is_object() || !j.contains("Pattern") || !j["Pattern"].is_array()) {
            if (error) *error = "AHAP text without a Pattern list";
            return {};
        }
        for (const auto& item : j["Pattern"]) {
            if (!item.is_object() || !item.contains("Event") || !item["Event"].is_object()) continue;
            const json& e = item["Event"];
            // An EventType that is not a string throws and rejects the whole text, while items of
            // the wrong shape are merely skipped.
            std::string type = e.value("EventType", "");
            double time = e.contains("Time") && e["Time"].is_number() ? e["Time"].get<double>() : 0.0;
            double duration =
                type == "HapticContinuous" && e.contains("EventDuration") && e["EventDuration"].is_number()
                    ? e["EventDuration"].get<double>()
                    : 0.03;
            if (type != "HapticTransient" && type != "HapticContinuous") continue;
            double intensity = 1.0, sharpness = 0.5;
            if (e.contains("EventParameters") && e["EventParameters"].is_array())
                for (const auto& p : e["EventParameters"]) {
                    if (!p.is_object() || !p.contains("ParameterValue") || !p["ParameterValue"].is_number())
                        continue;
                    std::string id = p.value("ParameterID", "");
                    if (id == "HapticIntensity") intensity = p["ParameterValue"].get<double>();
                    if (id == "HapticSharpness") sharpness = p["ParameterValue"].get<double>();
                }
            // These bounds also keep the conversion to int milliseconds far from overflow.
            if (!(time >= 0 && time < 30 && duration > 0 && duration < 30)) continue;
            events.push_back(
                {time, duration, std::clamp(intensity, 0.0, 1.0), std::clamp(sharpness, 0.0, 1.0)});
        }
    } catch (const json::exception& e) {
        if (error) *error = std::string("AHAP text is not JSON: ") + e.what();
        return {};
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    RumbleWaveform w;
    int cursor = 0;  // ms
    for (const auto& e : events) {
        int start = int(e.time * 1000 + 0.5), length = std::max(1, int(e.duration * 1000 + 0.5));
        if (start > cursor) {
            w.timings.push_back(start - cursor);
            w.lowAmplitudes.push_back(0);
            w.highAmplitudes.push_back(0);
            cursor = start;
        }
        // Where events overlap, the earlier one keeps its time and the later one gets only what
        // sticks out. After an event ending at 200 ms, one from 150 to 250 adds 50 ms, and one
        // from 50 to 150 adds nothing.
        int end = std::max(cursor, start + length);
        if (end == cursor) continue;  // fully inside an earlier event
        w.timings.push_back(end - cursor);
        w.lowAmplitudes.push_back(int(e.intensity * 255 + 0.5));
        w.highAmplitudes.push_back(int(e.intensity * e.sharpness * 255 + 0.5));
        cursor = end;
    }
    if (w.Empty() && error) *error = "AHAP text without haptic events";
    return w;
}

// Presets play on the main thread, so those with several segments need Update to advance.
void Haptics::Play(HapticType type, bool /*defaultToRegularVibrate*/, bool alsoRumble) {
    if (!alsoRumble) return;
    PlayRumble(PresetRumble(type), false);
}

void Haptics::PlayPattern(const std::string& ahap, const HapticWaveform& waveform,
                          const RumbleWaveform& rumble, HapticType fallback, bool threaded) {
    RumbleWaveform form = rumble;
    if (form.Empty()) form = RumbleFromWaveform(waveform);
    // No error is asked for: unreadable text gives an empty form and falls through to the preset.
    if (form.Empty() && !ahap.empty()) form = RumbleFromAHAP(ahap);
    if (form.Empty()) form = PresetRumble(fallback);
    PlayRumble(form, threaded);
}

void Haptics::PlayRumble(const RumbleWaveform& rumble, bool threaded) {
    State& s = S();
    auto segments = Segments(rumble);
    std::lock_guard lock(s.mutex);
    // Without a controller nothing is stored, so IsPlayingPattern does not report this pattern.
    if (!s.backend->HasController()) return;
    ++s.generation;  // whatever played before gives way
    s.mainPattern.clear();
    s.mainIndex = 0;
    s.mainTime = 0;
#ifdef __EMSCRIPTEN__
    // A page without threads plays every pattern on the main thread.
    threaded = false;
#endif
    if (threaded) {
        // Started on first use, and again after Shutdown. The new thread blocks on the mutex held
        // here, so it finds the pattern already stored.
        if (!s.worker.joinable()) {
            s.quit = false;
            s.worker = std::thread(WorkerLoop);
        }
        s.threadedPattern = std::move(segments);
        s.wake.notify_all();
    } else {
        s.mainPattern = std::move(segments);
        // The first segment starts at once rather than at the next Update.
        StartMainSegment(s);
    }
}

void Haptics::Stop() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    ++s.generation;
    s.threadedPattern.clear();
    s.mainPattern.clear();
    s.mainIndex = 0;
    if (s.backend->HasController()) s.backend->Rumble(0, 0, 0);
    // Wakes the worker out of its timed wait so that it notices the new generation.
    s.wake.notify_all();
}

void Haptics::Update(double seconds) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.mainIndex >= s.mainPattern.size()) return;
    s.mainTime += seconds * 1000.0;
    // The remainder carries over, so uneven frames do not stretch the pattern. With segments of 60
    // and 50 ms, a 70 ms step ends the first and leaves 10 ms spent in the second; a long frame
    // may pass several.
    while (s.mainIndex < s.mainPattern.size() && s.mainTime >= s.mainPattern[s.mainIndex].ms) {
        s.mainTime -= s.mainPattern[s.mainIndex].ms;
        ++s.mainIndex;
        StartMainSegment(s);
    }
}

bool Haptics::IsPlayingPattern() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.threadedBusy || !s.threadedPattern.empty() || s.mainIndex < s.mainPattern.size();
}

// Covers the worker only; a main-thread pattern needs Update to finish.
void Haptics::WaitIdle() {
    State& s = S();
    std::unique_lock lock(s.mutex);
    s.wake.wait(lock, [&] { return !s.threadedBusy && s.threadedPattern.empty(); });
}

// The first lock must end before the join, or the worker could not wake and leave. Clearing quit
// afterwards lets a later PlayRumble start a new worker.
void Haptics::Shutdown() {
    State& s = S();
    {
        std::lock_guard lock(s.mutex);
        s.quit = true;
        ++s.generation;
        s.wake.notify_all();
    }
    if (s.worker.joinable()) s.worker.join();
    std::lock_guard lock(s.mutex);
    s.quit = false;
    s.threadedPattern.clear();
}

}  // namespace sc
