/*
 * Simulates playback without a device and holds the backend that the whole program plays through.
 * Voices advance only when Update is called, by the seconds given, so timing follows the caller
 * and not a clock.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace sc {

VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    // The older half goes at once, so a start costs the same however long the run.
    if (_history.size() >= HISTORY_LIMIT)
        _history.erase(_history.begin(), _history.begin() + static_cast<std::ptrdiff_t>(HISTORY_LIMIT / 2));
    // Recorded before the length check, so even a pending or empty clip that gets no voice appears
    // in the history.
    _history.push_back({clip->name, volume, loop});
    if (clip->Length() <= 0) return 0;  // nothing to hear, over at once
    _voices.push_back({_next, clip, volume, loop, 0.0});
    return _next++;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voices, [&](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (auto& v : _voices)
        if (v.id == voice) v.volume = volume;
}

// The pointer is good only until `_voices` changes.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    for (const auto& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

double NullAudioBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.0;
}

float NullAudioBackend::VoiceVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void NullAudioBackend::Update(double seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(seconds > 0)) return;
    for (auto& v : _voices) {
        v.position += seconds;
        // Wraps however long the step: in a 2 s clip, 1.5 s plus 5 s gives 6.5, which becomes 0.5.
        if (v.loop) v.position = std::fmod(v.position, v.clip->Length());
    }
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.position >= v.clip->Length(); });
}

namespace {
std::unique_ptr<AudioBackend>& Current() {
    // Starts out silent, so Backend() has an object to return before any device is opened.
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& Audio::Backend() { return *Current(); }

// Passing null switches to silence. The old backend is destroyed here, so references to it must
// not be used afterwards.
void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    Current()->StopAll();
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

bool Audio::OpenDevice() {
    std::string error;
    auto mixer = CreateMixerAudioBackend(&error);
    // On failure the current backend stays in place.
    if (!mixer) {
        Log::Warning("Audio device not available, playing silently: " + error);
        return false;
    }
    UseBackend(std::move(mixer));
    return true;
}

}  // namespace sc
