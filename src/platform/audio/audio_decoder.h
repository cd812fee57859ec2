#pragma once
// Compressed sound files (OGG Vorbis and whatever else the distribution's libavcodec reads),
// and the sound track of a video, decoded to a clip.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace sc {

class AudioDecoder {
public:
    // The first audio stream of the file as float samples (stereo at most). nullptr and a
    // one-line error when the file has none or cannot be read.
    static std::shared_ptr<AudioClip> DecodeFile(const std::filesystem::path& path,
                                                 std::string* error = nullptr);
};

}  // namespace sc
