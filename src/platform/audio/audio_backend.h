#pragma once
// Where clips are heard. The game talks to AudioSource; sources talk to the current backend:
// SDL2_mixer when a sound device opens, otherwise the null backend, which plays nothing but
// keeps time exactly like a device would (clips end after their length, loops go on), so a
// headless run makes the same decisions as a real one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sc {

using VoiceId = std::uint64_t;  // 0 is "no voice"

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts a clip; returns 0 when it cannot be played (no clip, no free channel).
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip (wraps for loops); 0 for a voice that is not playing.
    virtual double Position(VoiceId voice) const = 0;
    // Called once a frame with the unscaled frame time: sound runs in real time.
    virtual void Update(double seconds) = 0;
};

// Plays nothing; voices advance only through Update. Keeps a history of what was started so
// tests can hear the game without a sound card: the latest HISTORY_LIMIT starts at most, since
// headless runs (the bot's days, attract mode) go on for as long as they are left.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr std::size_t HISTORY_LIMIT = 4096;
    struct Started {
        std::string clip;
        float volume;
        bool loop;
    };
    const char* Name() const override { return "null"; }
    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void StopAll() override { _voices.clear(); }
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update(double seconds) override;

    const std::vector<Started>& History() const { return _history; }
    void ClearHistory() { _history.clear(); }
    std::size_t VoiceCount() const { return _voices.size(); }
    float VoiceVolume(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        float volume;
        bool loop;
        double position;
    };
    const Voice* Find(VoiceId voice) const;
    std::vector<Voice> _voices;
    std::vector<Started> _history;
    VoiceId _next = 1;
};

// SDL2_mixer on the default device (or whatever SDL_AUDIODRIVER names). Every clip plays on
// its own mixer channel, so effects overlap and two music players can cross-fade.
std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error);

class Audio {
public:
    static AudioBackend& Backend();
    // Replaces the backend (stopping everything on the old one); nullptr restores the null one.
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    // Opens SDL2_mixer; on failure logs one line and keeps the null backend. Returns true
    // when a device is open.
    static bool OpenDevice();
    static void Update(double unscaledSeconds) { Backend().Update(unscaledSeconds); }
};

}  // namespace sc
