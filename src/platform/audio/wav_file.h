#pragma once
// WAV files: 16-bit PCM out; 8/16/24/32-bit PCM and 32/64-bit float in.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sc {

class WavFile {
public:
    // Writes the clip as 16-bit PCM (samples clamped to [-1, 1]). Returns false and sets
    // error when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const AudioClip& clip, std::string* error = nullptr);
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);

    // Reads a WAV file; nullptr and a one-line error for anything it cannot take.
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& path, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> Decode(const std::uint8_t* data, std::size_t size,
                                             std::string* error = nullptr);
    // A clip that stays in the file (AudioClip::IsOnDisk): its layout and length from the
    // header, checked as Read checks them, without reading the sound.
    static std::shared_ptr<AudioClip> ReadHeader(const std::filesystem::path& path,
                                                 std::string* error = nullptr);
};

// A 16-bit PCM WAV file read a block at a time (a music track played from its file rather than
// held whole). The samples are those the mixer would make of the clip read whole: each read as
// a float and back, so a streamed track sounds exactly like one played from memory.
class WavStream {
public:
    // Nothing (and the reason) for a file that is not 16-bit PCM or cannot be read.
    static std::unique_ptr<WavStream> Open(const std::filesystem::path& path, std::string* error = nullptr);
    ~WavStream();
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    int SampleRate() const { return _rate; }
    int Channels() const { return _channels; }
    std::size_t Frames() const { return _frames; }
    // The next `frames` frames, interleaved; at the end it starts over when looping, else the
    // rest is silence and Finished() turns true.
    void Read(std::int16_t* out, std::size_t frames, bool loop);
    bool Finished() const { return _finished; }

private:
    WavStream() = default;
    std::FILE* _file = nullptr;
    long _dataOffset = 0;
    std::size_t _frames = 0, _position = 0;
    int _rate = 0, _channels = 0;
    std::atomic<bool> _finished = false;  // read by the main thread, written by the sound's
    std::vector<std::uint8_t> _bytes;
};

}  // namespace sc
