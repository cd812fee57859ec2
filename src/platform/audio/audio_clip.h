#pragma once
// A decoded sound: interleaved float samples in [-1, 1], mono or stereo.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sc {

class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, frames * channels
    // A long clip (a music track) may stay in its WAV file until it is played, so the tracks
    // of a run cost neither start-up time nor memory before they sound: then `file` names it,
    // `fileFrames` is its length from the file's header, and `samples` stays empty.
    std::filesystem::path file;
    std::size_t fileFrames = 0;
    // Being synthesised in the background (AudioClips::SetBackgroundSynthesis): no samples yet.
    // The main thread fills the same clip in when the work is done, so holders keep their pointer.
    bool pending = false;

    bool IsOnDisk() const { return samples.empty() && !file.empty(); }
    std::size_t Frames() const {
        if (IsOnDisk()) return fileFrames;
        return channels > 0 ? samples.size() / channels : 0;
    }
    // The samples of a clip that stays on disk, read from its file now (nullptr and the reason
    // when the file cannot be read any more).
    std::shared_ptr<AudioClip> ReadFromDisk(std::string* error = nullptr) const;
    // Length in seconds.
    double Length() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }

    // The same sound converted to another rate and channel count (linear interpolation;
    // mono is duplicated to both sides, stereo is averaged down).
    std::shared_ptr<AudioClip> Converted(int rate, int channelCount) const;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sc
