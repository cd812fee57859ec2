#pragma once
// WAV files: 16-bit PCM out; 8/16/24/32-bit PCM and 32/64-bit float in.
#include <cstdint>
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
    static std::shared_ptr<AudioClip> ReadHeader(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace sc
