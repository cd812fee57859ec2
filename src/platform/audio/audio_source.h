#pragma once
// A player of clips: the effects player (PlayOneShot, overlapping plays mix) and the music
// players (a clip, looping, play, stop, is-playing) are both AudioSources. Volume changes
// reach every voice the source started, so a fade works on one-shots still ringing.
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/tween/tween.h"

namespace sc {

class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    AudioClipPtr clip;
    bool loop = false;

    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Plays `clip` from the start (a running play of it stops first).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the current clip.
    double Time() const;

    // Plays a clip once at Volume() x volumeScale alongside anything else playing.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // Number of one-shots of this source still sounding.
    int OneShotsPlaying() const;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    void Prune() const;
    float _volume = 1.0f;
    VoiceId _voice = 0;
    AudioBackend* _backend = nullptr;  // the backend _voice belongs to
    mutable std::vector<OneShot> _oneShots;
    mutable AudioBackend* _oneShotBackend = nullptr;
};

// A volume fade of a source as a tween (in-out sine), with the source as its target, so
// Tweens::KillTarget(&source) stops it and a new fade can replace an old one.
Tween FadeVolume(AudioSource& source, float to, float seconds);

}  // namespace sc
