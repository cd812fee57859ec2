// The browser build decodes no compressed sound: the game's sounds and music are synthesised,
// and the baked clips carry no sound track.
#include "platform/audio/audio_decoder.h"

namespace sc {

std::shared_ptr<AudioClip> AudioDecoder::DecodeFile(const std::filesystem::path& path, std::string* error) {
    if (error) *error = path.filename().string() + ": compressed sound is not read in the browser build";
    return nullptr;
}

}  // namespace sc
