// SDL2_mixer backend. Clips are converted once to the device format and kept as chunks; a
// music track left in its file is streamed from it instead (a silent looping chunk whose
// channel effect writes the file's sound), so a track is never held whole.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/wav_file.h"

namespace sc {

namespace {

class MixerAudioBackend : public AudioBackend {
public:
    MixerAudioBackend(int rate, int channels) : _rate(rate), _channels(channels) {
        _voiceOnChannel.resize(std::size_t(Mix_AllocateChannels(-1)), 0);
    }
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        _streams.clear();
        if (_silence) Mix_FreeChunk(_silence);
        for (auto& [key, c] : _chunks) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* Name() const override { return "sdl2_mixer"; }

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override {
        // A music track still being synthesised starts when it is ready; until then it counts
        // as playing, so whoever plays it does not move on. A short sound that is not ready
        // is left out rather than heard late.
        if (clip && clip->pending && clip->IsOnDisk()) {
            VoiceId id = (_next++ << 8) | kDeferredChannel;
            _deferred[id] = {clip, volume, loop};
            return id;
        }
        return PlayNow(clip, volume, loop);
    }
    VoiceId PlayNow(const AudioClipPtr& clip, float volume, bool loop) {
        if (!clip || clip->Frames() == 0) return 0;
        if (clip->IsOnDisk())
            if (VoiceId id = StreamNow(clip, volume, loop)) return id;
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && _voiceOnChannel.size() < 256) {
            int more = int(_voiceOnChannel.size()) * 2;
            Mix_AllocateChannels(more);
            _voiceOnChannel.resize(std::size_t(more), 0);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return 0;
        Mix_Volume(channel, ToMixerVolume(volume));
        VoiceId id = (_next++ << 8) | VoiceId(channel);
        _voiceOnChannel[std::size_t(channel)] = id;
        _started[id] = {SDL_GetTicks64(), clip->Length(), loop};
        return id;
    }
    void Stop(VoiceId voice) override {
        _deferred.erase(voice);
        voice = Resolve(voice);
        if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
        _started.erase(voice);
        _streams.erase(voice);
    }
    void StopAll() override {
        Mix_HaltChannel(-1);
        _streams.clear();
        _started.clear();
        _deferred.clear();
        _aliases.clear();
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (auto d = _deferred.find(voice); d != _deferred.end()) d->second.volume = volume;
        voice = Resolve(voice);
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixerVolume(volume));
    }
    bool IsPlaying(VoiceId voice) const override {
        return _deferred.count(voice) > 0 || Channel(Resolve(voice)) >= 0;
    }
    double Position(VoiceId voice) const override {
        voice = Resolve(voice);
        auto it = _started.find(voice);
        if (it == _started.end() || Channel(voice) < 0) return 0.0;
        double t = (SDL_GetTicks64() - it->second.ticks) / 1000.0;
        return it->second.loop && it->second.length > 0 ? std::fmod(t, it->second.length)
                                                        : std::min(t, it->second.length);
    }
    void Update(double) override {
        for (auto it = _deferred.begin(); it != _deferred.end();) {
            if (it->second.clip->pending) {
                ++it;
                continue;
            }
            if (VoiceId now = PlayNow(it->second.clip, it->second.volume, it->second.loop))
                _aliases[it->first] = now;
            it = _deferred.erase(it);
        }
        for (auto it = _aliases.begin(); it != _aliases.end();)
            it = Channel(it->second) < 0 ? _aliases.erase(it) : std::next(it);
        // A track played once ends when its file does; a halted channel has let go of its stream.
        for (auto it = _streams.begin(); it != _streams.end();) {
            const int ch = Channel(it->first);
            if (ch >= 0 && !it->second->loop && it->second->wav->Finished()) Mix_HaltChannel(ch);
            it = Channel(it->first) < 0 ? _streams.erase(it) : std::next(it);
        }
        // Forget finished voices, and the chunks of clips nobody holds any more or that can be
        // read from disk again.
        for (auto it = _started.begin(); it != _started.end();)
            it = Channel(it->first) < 0 ? _started.erase(it) : std::next(it);
        if (++_frames % 600 == 0) {
            for (auto it = _chunks.begin(); it != _chunks.end();) {
                const bool unheld = it->second.clip.use_count() == 1 || it->second.clip->IsOnDisk();
                if (unheld && !ChunkInUse(it->second.chunk)) {
                    Mix_FreeChunk(it->second.chunk);
                    it = _chunks.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

private:
    struct Chunk {
        AudioClipPtr clip;
        std::vector<Sint16> pcm;
        Mix_Chunk* chunk;
    };
    struct StartInfo {
        Uint64 ticks;
        double length;
        bool loop;
    };

    struct Stream {
        std::unique_ptr<WavStream> wav;
        bool loop = false;
    };
    // Runs on the sound thread over the silent chunk's samples: the file's take their place.
    static void StreamEffect(int, void* samples, int bytes, void* data) {
        auto* s = static_cast<Stream*>(data);
        const std::size_t frames = std::size_t(bytes) / (sizeof(Sint16) * std::size_t(s->wav->Channels()));
        s->wav->Read(static_cast<std::int16_t*>(samples), frames, s->loop);
    }
    // A track in a WAV file of the device's rate and channels plays from the file; nothing for
    // any other (it is then converted and played from memory).
    VoiceId StreamNow(const AudioClipPtr& clip, float volume, bool loop) {
        auto stream = std::make_unique<Stream>();
        stream->wav = WavStream::Open(clip->file);
        stream->loop = loop;
        if (!stream->wav || stream->wav->SampleRate() != _rate || stream->wav->Channels() != _channels)
            return 0;
        if (!_silence) {
            _silent.assign(std::size_t(4096 * _channels), 0);
            _silence =
                Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(_silent.data()), Uint32(_silent.size() * 2));
            if (!_silence) return 0;
        }
        // The effect goes on a free channel before it starts, so its first samples are the file's.
        int channel = -1;
        for (std::size_t ch = 0; ch < _voiceOnChannel.size() && channel < 0; ++ch)
            if (!Mix_Playing(int(ch))) channel = int(ch);
        if (channel < 0 && _voiceOnChannel.size() < 256) {
            channel = int(_voiceOnChannel.size());
            Mix_AllocateChannels(channel * 2);
            _voiceOnChannel.resize(std::size_t(channel) * 2, 0);
        }
        if (channel < 0 || !Mix_RegisterEffect(channel, StreamEffect, nullptr, stream.get())) return 0;
        Mix_Volume(channel, ToMixerVolume(volume));
        if (Mix_PlayChannel(channel, _silence, -1) < 0) {
            Mix_UnregisterEffect(channel, StreamEffect);
            return 0;
        }
        VoiceId id = (_next++ << 8) | VoiceId(channel);
        _voiceOnChannel[std::size_t(channel)] = id;
        _started[id] = {SDL_GetTicks64(), clip->Length(), loop};
        _streams[id] = std::move(stream);
        return id;
    }

    struct Deferred {
        AudioClipPtr clip;
        float volume;
        bool loop;
    };
    static constexpr VoiceId kDeferredChannel = 0xff;
    VoiceId Resolve(VoiceId voice) const {
        auto it = _aliases.find(voice);
        return it == _aliases.end() ? voice : it->second;
    }

    static int ToMixerVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    int Channel(VoiceId voice) const {
        if (voice == 0) return -1;
        // The low byte picks the channel. The whole id must then match the one stored there, and
        // the channel must still be playing.
        std::size_t ch = std::size_t(voice & 0xff);
        if (ch >= _voiceOnChannel.size() || _voiceOnChannel[ch] != voice) return -1;
        return Mix_Playing(int(ch)) ? int(ch) : -1;
    }
    bool ChunkInUse(Mix_Chunk* chunk) const {
        // Mix_GetChunk may still return the last chunk of a channel that has finished, so
        // Mix_Playing is asked first.
        for (std::size_t ch = 0; ch < _voiceOnChannel.size(); ++ch)
            if (Mix_Playing(int(ch)) && Mix_GetChunk(int(ch)) == chunk) return true;
        return false;
    }

    // Returns the cached chunk or builds one. The entry holds the clip itself, so its address,
    // which is the key, cannot pass to another clip while the entry exists.
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip) {
        auto it = _chunks.find(clip.get());
        if (it != _chunks.end() && it->second.clip == clip) return it->second.chunk;
        // A clip left on disk is read for its chunk only; the chunk goes when it stops playing.
        AudioClipPtr source = clip->IsOnDisk() ? clip->ReadFromDisk() : clip;
        if (!source) return nullptr;
        auto converted = source->sampleRate == _rate && source->channels == _channels
                             ? std::const_pointer_cast<AudioClip>(source)
                             : source->Converted(_rate, _channels);
        Chunk c{clip, {}, nullptr};
        c.pcm.resize(converted->samples.size());
        for (std::size_t i = 0; i < c.pcm.size(); ++i)
            c.pcm[i] = Sint16(std::lrint(std::clamp(converted->samples[i], -1.0f, 1.0f) * 32767.0f));
        // The mixer does not copy this memory, so the samples must live as long as the chunk. The
        // size is in bytes, two per sample.
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * 2));
        if (!c.chunk) return nullptr;
        if (it != _chunks.end()) {
            Mix_FreeChunk(it->second.chunk);
            _chunks.erase(it);
        }
        Mix_Chunk* result = c.chunk;
        // Moving the vector keeps its buffer where it is; a copy would leave the chunk pointing at
        // freed memory.
        _chunks.emplace(clip.get(), std::move(c));
        return result;
    }

    int _rate, _channels;
    std::vector<VoiceId> _voiceOnChannel;
    std::map<VoiceId, StartInfo> _started;
    std::map<const AudioClip*, Chunk> _chunks;
    std::map<VoiceId, Deferred> _deferred;
    std::map<VoiceId, VoiceId> _aliases;  // a deferred voice's id -> the voice it became
    std::map<VoiceId, std::unique_ptr<Stream>> _streams;
    std::vector<Sint16> _silent;
    Mix_Chunk* _silence = nullptr;
    VoiceId _next = 1;
    unsigned _frames = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateMixerAudioBackend(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 44100, channels = 2;
    Uint16 format = 0;
    // The device may have opened with other values than requested, and clips are converted to what
    // is reported here.
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1 || channels > 2) {
        // We hand SDL2_mixer 16-bit samples; any other device format would be noise.
        if (error) *error = "unexpected device format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::make_unique<MixerAudioBackend>(rate, channels);
}

}  // namespace sc
