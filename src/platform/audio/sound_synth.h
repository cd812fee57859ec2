#pragma once
// The game's own synthesiser: renders a small JSON score (instruments made of a waveform, an
// envelope, a pitch sweep, noise and filters; note patterns in an order) into a clip.
// The score format is described in docs/audio-scores.md.
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace sc {

class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;
    // Changes whenever the same score would render differently, so cached renders are redone.
    static constexpr const char* kVersion = "2";

    // Renders a score given as JSON text. nullptr and a one-line error on a bad score.
    static std::shared_ptr<AudioClip> RenderScore(const std::string& jsonText, const std::string& name,
                                                  std::string* error = nullptr);

    // Frequency in Hz of a note name such as "A4", "C#5", "Bb3"; negative when not a note.
    static double NoteFrequency(const std::string& note);
};

}  // namespace sc
