/*
 * Loads the samples of a clip left on disk and resamples clips to another rate and channel count.
 * Both methods return a new clip under the same name and leave the original unchanged.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/wav_file.h"

namespace sc {

std::shared_ptr<AudioClip> AudioClip::ReadFromDisk(std::string* error) const {
    auto clip = WavFile::Read(file, error);
    if (!clip) return nullptr;
    clip->name = name;
    return clip;
}

// Needs the samples in memory: for a clip still on disk Frames() counts the file's frames while
// samples is empty, so call ReadFromDisk first.
std::shared_ptr<AudioClip> AudioClip::Converted(int rate, int channelCount) const {
    auto out = std::make_shared<AudioClip>();
    out->name = name;
    out->sampleRate = rate;
    out->channels = channelCount;
    const std::size_t inFrames = Frames();
    if (inFrames == 0 || rate <= 0 || channelCount <= 0 || sampleRate <= 0) return out;
    const std::size_t outFrames =
        std::max<std::size_t>(1, std::size_t(std::llround(double(inFrames) * rate / sampleRate)));
    out->samples.resize(outFrames * channelCount);
    // Source frames per output frame: 22050 to 44100 Hz gives 0.5, so output frame 1 is the
    // midpoint of source frames 0 and 1. The clamp in at() covers f + 1 past the end.
    const double step = double(sampleRate) / rate;
    auto at = [&](std::size_t frame, int ch) {
        frame = std::min(frame, inFrames - 1);
        if (channels == channelCount) return samples[frame * channels + ch];
        if (channels == 1) return samples[frame];
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += samples[frame * channels + c];
        return channelCount == 1 ? sum / channels : samples[frame * channels + std::min(ch, channels - 1)];
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        double pos = i * step;
        std::size_t f = std::size_t(pos);
        float t = float(pos - f);
        for (int ch = 0; ch < channelCount; ++ch)
            out->samples[i * channelCount + ch] = at(f, ch) * (1 - t) + at(f + 1, ch) * t;
    }
    return out;
}

}  // namespace sc
