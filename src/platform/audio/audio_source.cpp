/*
 * Plays clips through whichever audio backend is current, with one main voice and a list of
 * one-shots. A voice id means something only to the backend that issued it, so the source
 * remembers that backend and ignores its ids once another is in use. Prune does this for the
 * one-shots and also drops those that have ended.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clips.h"

namespace sc {

AudioSource::~AudioSource() {
    Stop();
    if (_oneShotBackend == &Audio::Backend())
        for (const auto& s : _oneShots) Audio::Backend().Stop(s.voice);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice && _backend == &Audio::Backend()) Audio::Backend().SetVolume(_voice, _volume);
    // Must come before the loop, which would otherwise send ids of a replaced backend to the
    // current one.
    Prune();
    for (const auto& s : _oneShots) Audio::Backend().SetVolume(s.voice, _volume * s.scale);
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    // Still being synthesised: wanted now, so it goes first.
    if (clip->pending) AudioClips::Hurry(clip.get());
    _backend = &Audio::Backend();
    _voice = _backend->Play(clip, _volume, loop);
}

void AudioSource::Stop() {
    if (_voice && _backend == &Audio::Backend()) Audio::Backend().Stop(_voice);
    _voice = 0;
}

bool AudioSource::IsPlaying() const {
    return _voice && _backend == &Audio::Backend() && Audio::Backend().IsPlaying(_voice);
}

double AudioSource::Time() const { return IsPlaying() ? Audio::Backend().Position(_voice) : 0.0; }

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (oneShot->pending) AudioClips::Hurry(oneShot.get());
    Prune();
    volumeScale = std::max(0.0f, volumeScale);
    // The played volume is capped at 1 but the stored scale is not. At volume 1 and scale 1.5 it
    // starts at 1; after SetVolume(0.5) it becomes 0.75.
    VoiceId v = Audio::Backend().Play(oneShot, std::min(1.0f, _volume * volumeScale), false);
    if (v) _oneShots.push_back({v, volumeScale});
}

int AudioSource::OneShotsPlaying() const {
    Prune();
    return int(_oneShots.size());
}

void AudioSource::Prune() const {
    if (_oneShotBackend != &Audio::Backend()) {
        _oneShots.clear();
        _oneShotBackend = &Audio::Backend();
    }
    std::erase_if(_oneShots, [](const OneShot& s) { return !Audio::Backend().IsPlaying(s.voice); });
}

// The tween holds a plain pointer, so the source must outlive it or the tween be killed first.
Tween FadeVolume(AudioSource& source, float to, float seconds) {
    AudioSource* s = &source;
    return Tweens::To([s] { return s->Volume(); }, [s](float v) { s->SetVolume(v); }, to, seconds)
        .SetEase(Ease::InOutSine)
        .SetTarget(static_cast<const void*>(s));
}

}  // namespace sc
