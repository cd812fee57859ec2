#pragma once
// The game's sounds by name, found in content/audio/ (sounds/ and music/): a score NAME.json
// rendered by the synthesiser (cached in the cache folder as WAV), or NAME.wav, or NAME.ogg.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sc {

class AudioClips {
public:
    // The clip, loaded once. A missing or broken clip is logged by name and an empty clip
    // of that name comes back, so the game goes on silently.
    static AudioClipPtr Get(const std::string& name);
    // nullptr (and the reason) instead of an empty clip.
    static AudioClipPtr TryGet(const std::string& name, std::string* error = nullptr);
    // A long clip (a music track) that stays in its WAV file until it is played
    // (AudioClip::IsOnDisk): a score is rendered into the cache folder if it is not there yet.
    // An OGG file, or a render that cannot be kept, comes back loaded; failures as in Get.
    static AudioClipPtr OnDisk(const std::string& name);
    // Loads one file (score, WAV or OGG) without caching.
    static AudioClipPtr LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // A numbered family of clips (NAME_1, NAME_2, ... up to the first gap), in that order:
    // the clips of a list that a cue rotates through. Empty when NAME_1 does not exist.
    static std::vector<AudioClipPtr> List(const std::string& name);
    // Every clip name found in the content folder, sorted.
    static std::vector<std::string> Names();
    static void ClearCache();
};

}  // namespace sc
