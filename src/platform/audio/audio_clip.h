#pragma once
// A decoded sound: interleaved float samples in [-1, 1], mono or stereo.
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

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    // Length in seconds.
    double Length() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }

    // The same sound converted to another rate and channel count (linear interpolation;
    // mono is duplicated to both sides, stereo is averaged down).
    std::shared_ptr<AudioClip> Converted(int rate, int channelCount) const;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace sc
