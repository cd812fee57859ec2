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

    // In a window the first frame must not wait for the synthesiser: a score that is not in the
    // cache yet comes back at once as a pending clip (silent, no length) and is rendered on a
    // worker thread, sounds in the order they were asked for, a music track (OnDisk) only once
    // it is first played. Off by default, so headless runs and tests hear every clip at once;
    // always off in a build without threads (the browser's).
    static void SetBackgroundSynthesis(bool on);
    // Moves a pending clip's work to the front of the queue (it is wanted now).
    static void Hurry(const AudioClip* clip);
    // Hands the finished work to its clips; the frame loop calls it, and tests may.
    static void CollectFinished();
    // Waits for every queued piece of work, then collects it (tests, and quitting).
    static void FinishBackgroundWork();
};

}  // namespace sc
