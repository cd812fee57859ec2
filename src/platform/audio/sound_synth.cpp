/*
 * Turns a JSON score into a clip of float samples. Instruments are parsed first, then the text
 * lines of each pattern become a flat list of notes in seconds, and each note is synthesised and
 * added into shared buffers of doubles. An optional echo and a scaling to the requested peak
 * follow before the samples are stored. The notes point at the parsed instruments, so these must
 * stay in place until rendering is done. Errors in the score are thrown at any depth and become a
 * null result with a message at the top.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/core/random.h"

namespace sc {

namespace {

using nlohmann::json;

// A type of its own lets RenderScore turn faults in the score into messages while unrelated
// exceptions, such as running out of memory, pass on to the caller.
struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bounds on what a score may ask for, so a typo cannot make a render take hours.
constexpr double kMaxSeconds = 600.0;
constexpr std::size_t kMaxNotes = 200000;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release are in seconds and sustain is a level. The envelope runs in time, not
// beats, so a faster tempo shortens the steps but not the attack.
struct Instrument {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    double attack = 0.005, decay = 0.05, sustain = 0.8, release = 0.05;
    double gate = 1.0;  // part of the note's step that is held before the release
    double volume = 0.5;
    double basePitch = 440.0;                      // what an "x" hit plays
    double sweep = 0.0;                            // semitones of pitch change over sweepTime
    double sweepTime = -1.0;                       // seconds; negative: the held part of the note
    double vibratoRate = 0.0, vibratoDepth = 0.0;  // Hz, semitones
    double noise = 0.0;                            // white noise mixed into a tone
    double detune = 0.0;                           // cents of a second oscillator
    double lowpass = 0.0, highpass = 0.0;          // Hz, 0 = off
    double pan = 0.0;
};

// One sounding pitch; a chord becomes several of these with the same start. The instrument is
// borrowed from the map in RenderScore.
struct Note {
    double start;     // seconds
    double duration;  // seconds of the step
    double frequency;
    double velocity;
    const Instrument* instrument;
};

// Reads an optional number. A missing key gives the fallback without a range check, while a key
// that is present must hold a finite number within lo and hi, both included; a JSON null is an
// error, not a missing key.
double Num(const json& j, const char* key, double fallback, double lo, double hi) {
    if (!j.contains(key)) return fallback;
    const json& v = j.at(key);
    if (!v.is_number()) throw ScoreError(std::string("'") + key + "' must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi)
        throw ScoreError(std::string("'") + key + "' out of range [" + std::to_string(lo) + ", " +
                         std::to_string(hi) + "]");
    return d;
}

// A number is returned unchecked here; ParseInstrument tests the range for both forms.
double PitchValue(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        double f = SoundSynth::NoteFrequency(v.get<std::string>());
        if (f > 0) return f;
    }
    throw ScoreError("'pitch' must be a frequency or a note name");
}

Instrument ParseInstrument(const std::string& name, const json& j) {
    if (!j.is_object()) throw ScoreError("instrument '" + name + "' must be an object");
    Instrument in;
    // A value of another JSON type throws the library's own exception, which RenderScore catches
    // as well.
    std::string wave = j.value("wave", std::string("sine"));
    static const std::map<std::string, Wave> waves{{"sine", Wave::Sine},    {"square", Wave::Square},
                                                   {"pulse", Wave::Square}, {"triangle", Wave::Triangle},
                                                   {"saw", Wave::Saw},      {"noise", Wave::Noise}};
    auto it = waves.find(wave);
    if (it == waves.end()) throw ScoreError("instrument '" + name + "': unknown wave '" + wave + "'");
    in.wave = it->second;
    in.duty = Num(j, "duty", 0.5, 0.01, 0.99);
    in.attack = Num(j, "attack", in.attack, 0, 10);
    in.decay = Num(j, "decay", in.decay, 0, 10);
    in.sustain = Num(j, "sustain", in.sustain, 0, 1);
    in.release = Num(j, "release", in.release, 0, 10);
    in.gate = Num(j, "gate", 1.0, 0, 1);
    in.volume = Num(j, "volume", 0.5, 0, 4);
    if (j.contains("pitch")) in.basePitch = PitchValue(j["pitch"]);
    if (in.basePitch <= 0 || in.basePitch > 20000) throw ScoreError("instrument '" + name + "': bad pitch");
    in.sweep = Num(j, "sweep", 0, -96, 96);
    in.sweepTime = Num(j, "sweepTime", -1, -1, 10);
    in.vibratoRate = Num(j, "vibrato", 0, 0, 50);
    in.vibratoDepth = Num(j, "vibratoDepth", 0.15, 0, 12);
    in.noise = Num(j, "noise", 0, 0, 1);
    in.detune = Num(j, "detune", 0, -100, 100);
    in.lowpass = Num(j, "lowpass", 0, 0, 20000);
    in.highpass = Num(j, "highpass", 0, 0, 20000);
    in.pan = Num(j, "pan", 0, -1, 1);
    return in;
}

// One pattern line: "C5:0.5 E5 G5:1@0.7 r x C4+E4+G4:2".
std::vector<Note> ParseLine(const std::string& line, const Instrument& in, double secondsPerBeat,
                            double start, double* lengthBeats) {
    std::vector<Note> notes;
    std::istringstream words(line);
    std::string tok;
    double beats = 1.0, pos = 0.0;
    while (words >> tok) {
        std::string body = tok;
        double vel = 1.0;
        // The velocity is cut off first and the length is then sought in what remains, so a token
        // must be written as note, length, velocity.
        if (auto at = body.find('@'); at != std::string::npos) {
            try {
                vel = std::stod(body.substr(at + 1));
            } catch (...) {
                throw ScoreError("bad velocity in '" + tok + "'");
            }
            // The negated test also rejects NaN, which std::stod accepts as text.
            if (!(vel >= 0 && vel <= 4)) throw ScoreError("bad velocity in '" + tok + "'");
            body = body.substr(0, at);
        }
        if (auto colon = body.find(':'); colon != std::string::npos) {
            try {
                beats = std::stod(body.substr(colon + 1));
            } catch (...) {
                throw ScoreError("bad length in '" + tok + "'");
            }
            if (!(beats > 0 && beats <= 1024)) throw ScoreError("bad length in '" + tok + "'");
            body = body.substr(0, colon);
        }
        if (body != "r" && body != "-") {
            std::string rest = body;
            // Each part of a chord gets the same start, length and velocity: "C4+E4+G4:2" adds
            // three notes and moves the position by 2 beats once.
            while (!rest.empty()) {
                auto plus = rest.find('+');
                std::string one = rest.substr(0, plus);
                rest = plus == std::string::npos ? "" : rest.substr(plus + 1);
                double f = one == "x" ? in.basePitch : SoundSynth::NoteFrequency(one);
                if (f <= 0) throw ScoreError("unknown note '" + one + "' in '" + tok + "'");
                // Stores the address of the caller's instrument, so a temporary must not be passed
                // as in.
                notes.push_back({start + pos * secondsPerBeat, beats * secondsPerBeat, f, vel, &in});
            }
        }
        // Rests come here too, so they take up time without adding a note.
        pos += beats;
    }
    *lengthBeats = pos;
    return notes;
}

// PolyBLEP step correction: removes most of the aliasing of hard-edged waves.
double Blep(double t, double dt) {
    // Here t is the phase since the jump and dt the phase step per sample. Right after the jump
    // the value climbs from -1 to 0 within one sample; callers add it for a rising edge and
    // subtract it for a falling one.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // The sample just before the jump gets the mirrored part, climbing from 0 towards 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Smoothing filter that moves y a fraction a of the way to each input. With a cutoff of 0 the
// fraction is 1 and the input passes unchanged. State builds up over samples, so each note needs
// its own.
struct OnePole {
    double a = 0, y = 0;
    void SetLowpass(double hz, double rate) { a = hz > 0 ? 1.0 - std::exp(-2.0 * M_PI * hz / rate) : 1.0; }
    double Step(double x) { return y += a * (x - y); }
};

// Returns one sample for a phase in [0, 1). dt only sets the width of the edge correction;
// advancing the phase is the caller's job.
double Oscillator(Wave wave, double phase, double dt, double duty, RandomGenerator& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * M_PI * phase);
        case Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - Blep(phase, dt);
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += Blep(phase, dt);
            // Shifts the phase so that the falling edge at duty lies at 0 for Blep. With duty
            // 0.25, phase 0.2 gives -0.05, which wraps to 0.95, just before the edge.
            double t2 = phase - duty;
            if (t2 < 0) t2 += 1.0;
            v -= Blep(t2, dt);
            // At duty 0.25 the mean is -0.5, so the levels 1 and -1 become 1.5 and -0.5 and
            // average to zero.
            return v - (2.0 * duty - 1.0);  // a narrow pulse is centred, not lopsided
        }
        case Wave::Noise:
            return noise.Value() * 2.0 - 1.0;
    }
    return 0.0;
}

// Adds one note to the buffers, so overlapping notes mix by summing. The buffers must already have
// their final size, because a note never extends them.
void RenderNote(const Note& n, std::vector<double>& left, std::vector<double>& right, bool stereo, bool wrap,
                RandomGenerator& noise) {
    const Instrument& in = *n.instrument;
    const double rate = SoundSynth::kSampleRate;
    // At least one sample is held, so a gate of 0 still leaves a level to release from and the
    // sweep never divides by zero.
    const double held = std::max(n.duration * in.gate, 1.0 / rate);
    double total = held + in.release;
    // A percussive envelope is silent after its decay: no need to run the oscillator on.
    if (in.sustain == 0) total = std::min(total, in.attack + in.decay);
    const std::size_t frames = std::size_t(total * rate) + 1;
    const std::size_t begin = std::size_t(std::llround(n.start * rate));
    const std::size_t size = left.size();
    if (size == 0) return;
    const double sweepTime = in.sweepTime > 0 ? in.sweepTime : held;
    // Panning keeps the power constant: pan 0 gives both sides about 0.707, pan 1 gives 0 on the
    // left and 1 on the right. Mono uses the left buffer at full gain.
    const double gainL = in.volume * n.velocity * (stereo ? std::sqrt(0.5 * (1.0 - in.pan)) : 1.0);
    const double gainR = in.volume * n.velocity * std::sqrt(0.5 * (1.0 + in.pan));
    // Two lowpass stages in a row cut more steeply than one. The third tracks the low part of the
    // signal, which is subtracted to make a highpass.
    OnePole lp1, lp2, hp;
    lp1.SetLowpass(in.lowpass, rate);
    lp2.SetLowpass(in.lowpass, rate);
    hp.SetLowpass(in.highpass, rate);
    // The second oscillator starts a quarter cycle ahead of the first. A negative releaseFrom
    // means that the release has not begun.
    double phase = 0, phase2 = 0.25, releaseFrom = -1;
    const double detuneRatio = std::pow(2.0, in.detune / 1200.0);
    const bool bends = in.sweep != 0 || in.vibratoRate > 0;  // else the pitch is steady
    // Half a cycle per sample is the highest frequency the sample rate can carry, so the step is
    // capped there.
    const double steadyDt = std::min(0.5, n.frequency / rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = i / rate;
        // Envelope: linear attack, exponential-looking decay to the sustain, linear release.
        double env;
        // A zero attack or decay never enters its branch, which avoids the division. The decay is
        // a squared ramp: halfway down to a sustain of 0.2 the level is 0.2 + 0.8 * 0.25 = 0.4.
        if (t < in.attack)
            env = t / in.attack;
        else if (t < in.attack + in.decay)
            env = in.sustain + (1.0 - in.sustain) * std::pow(1.0 - (t - in.attack) / in.decay, 2.0);
        else
            env = in.sustain;
        if (t >= held) {
            // Latches the level once, so a note let go early falls from where it was: with an
            // attack of 0.1 s and 0.05 s held, the release starts at 0.5 and not at the sustain.
            if (releaseFrom < 0) releaseFrom = env;
            env = in.release > 0 ? releaseFrom * std::max(0.0, 1.0 - (t - held) / in.release) : 0.0;
        }
        double dt = steadyDt;
        if (bends) {
            // The sweep is linear in semitones and then stays at its end value. A sweep of 12
            // doubles the frequency by sweepTime and has raised it by 6 semitones, a factor of
            // about 1.41, at half that time.
            double semis = in.sweep * std::min(1.0, t / sweepTime);
            if (in.vibratoRate > 0) semis += in.vibratoDepth * std::sin(2.0 * M_PI * in.vibratoRate * t);
            dt = std::min(0.5, n.frequency * std::exp2(semis / 12.0) / rate);
        }
        double v = Oscillator(in.wave, phase, dt, in.duty, noise);
        if (in.detune != 0 && in.wave != Wave::Noise)
            v = 0.6 * v + 0.4 * Oscillator(in.wave, phase2, std::min(0.5, dt * detuneRatio), in.duty, noise);
        if (in.noise > 0) v = v * (1.0 - in.noise) + in.noise * (noise.Value() * 2.0 - 1.0);
        // The phase is accumulated rather than computed from t, so a changing pitch bends the wave
        // without a jump. Taking off the whole cycles keeps it in [0, 1), as Oscillator needs.
        phase += dt;
        phase -= std::floor(phase);
        phase2 += dt * detuneRatio;
        phase2 -= std::floor(phase2);
        if (in.lowpass > 0) v = lp2.Step(lp1.Step(v));
        if (in.highpass > 0) v -= hp.Step(v);
        // Applied after the filters, so whatever they still hold fades out with the note.
        v *= env;
        std::size_t at = begin + i;
        // In a loop the end of a note is added at the start of the buffer, several times around if
        // need be, which keeps the seam free of a cut. A one-shot drops what does not fit.
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        left[at] += v * gainL;
        if (stereo) right[at] += v * gainR;
    }
}

}  // namespace

// Accepts a letter in either case, at most one '#' or 'b', an optional minus and a single octave
// digit. Anything else gives -1, which callers detect as a frequency that is not positive.
double SoundSynth::NoteFrequency(const std::string& note) {
    if (note.size() < 2) return -1;
    // Semitones above C, the note where an octave number starts.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = char(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semi = base[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semi;
        ++i;
    } else if (note[i] == 'b') {
        --semi;
        ++i;
    }
    if (i >= note.size()) return -1;
    int octave = 0;
    bool neg = false;
    if (note[i] == '-') {
        neg = true;
        ++i;
    }
    // Exactly one digit must remain, so "C10" is refused.
    if (i >= note.size() || i + 1 < note.size() || !std::isdigit(static_cast<unsigned char>(note[i])))
        return -1;
    octave = note[i] - '0';
    if (neg) octave = -octave;
    // A4 gives 12 * 5 + 9 = 69 and thus 440 Hz. An accidental may cross the octave: Cb4 gives 59,
    // the same as B3.
    int midi = 12 * (octave + 1) + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::shared_ptr<AudioClip> SoundSynth::RenderScore(const std::string& jsonText, const std::string& name,
                                                   std::string* error) {
    try {
        json score = json::parse(jsonText);
        if (!score.is_object()) throw ScoreError("a score is a JSON object");
        const double tempo = Num(score, "tempo", 60, 1, 1000);
        const double spb = 60.0 / tempo;
        const bool loop = score.value("loop", false);
        const double peak = Num(score, "peak", 0.7, 0.05, 0.99);
        const double tail = Num(score, "tail", 0, 0, 10);

        // Filled completely before any note is made. Map entries do not move, so the notes can
        // keep pointers to them.
        std::map<std::string, Instrument> instruments;
        if (score.contains("instruments")) {
            if (!score["instruments"].is_object()) throw ScoreError("'instruments' must be an object");
            for (auto& [key, value] : score["instruments"].items())
                instruments[key] = ParseInstrument(key, value);
        }
        bool stereo = score.value("stereo", false);
        // A single panned instrument makes the whole clip stereo, even if the score does not ask
        // for it.
        for (auto& [key, in] : instruments) stereo |= in.pan != 0;

        // Patterns play one after another in "order"; a score with "tracks" is one pattern.
        std::map<std::string, json> patterns;
        std::vector<std::string> order;
        if (score.contains("tracks")) {
            patterns["main"] = score["tracks"];
            order = {"main"};
        }
        if (score.contains("patterns")) {
            if (!score["patterns"].is_object()) throw ScoreError("'patterns' must be an object");
            for (auto& [key, value] : score["patterns"].items()) patterns[key] = value;
            if (!score.contains("order") || !score["order"].is_array())
                throw ScoreError("a score with patterns needs an 'order' list");
            // With patterns present, tracks no longer play by themselves, but the order can still
            // name them as "main" unless a pattern of that name has replaced them.
            order.clear();
            for (auto& o : score["order"]) {
                if (!o.is_string() || !patterns.count(o.get<std::string>()))
                    throw ScoreError("'order' names an unknown pattern");
                order.push_back(o.get<std::string>());
            }
        }
        if (order.empty()) throw ScoreError("a score needs 'tracks' or 'patterns'");

        std::vector<Note> notes;
        double cursor = 0;  // seconds
        for (const auto& pname : order) {
            // Each name was checked above, so this lookup does not insert an empty pattern.
            const json& pattern = patterns[pname];
            if (!pattern.is_object()) throw ScoreError("pattern '" + pname + "' must be an object");
            double longest = 0;
            for (auto& [track, line] : pattern.items()) {
                // "lead.2" is a second line for the instrument "lead".
                std::string instName = track.substr(0, track.find('.'));
                auto it = instruments.find(instName);
                if (it == instruments.end())
                    throw ScoreError("pattern '" + pname + "' uses unknown instrument '" + instName + "'");
                if (!line.is_string())
                    throw ScoreError("pattern '" + pname + "' line '" + track + "' must be text");
                double beats = 0;
                auto part = ParseLine(line.get<std::string>(), it->second, spb, cursor, &beats);
                notes.insert(notes.end(), part.begin(), part.end());
                // The longest line sets the length of the pattern. At 120 beats per minute, lines
                // of 4 and 8 beats make it 4 s, and the shorter line is silent for the second half
                // instead of repeating.
                longest = std::max(longest, beats * spb);
                if (notes.size() > kMaxNotes) throw ScoreError("score has too many notes");
            }
            cursor += longest;
            if (cursor > kMaxSeconds) throw ScoreError("score is longer than ten minutes");
        }
        // A loop keeps exactly the length of its patterns so that it repeats in time; releases
        // beyond it wrap around in RenderNote.
        double length = cursor;
        if (!loop) {
            // A one-shot sound lasts until its last release has finished.
            for (const auto& n : notes)
                length = std::max(length, n.start + n.duration * n.instrument->gate + n.instrument->release);
            length += tail;
        }
        if (length <= 0) throw ScoreError("score has no length");

        const std::size_t frames = std::size_t(std::ceil(length * kSampleRate));
        std::vector<double> left(frames, 0.0), right(stereo ? frames : 0, 0.0);
        // Seeding from the name instead of the clock lets a score render the same way again. The
        // notes draw from this one generator in turn, so an added noisy note changes the noise of
        // those after it.
        RandomGenerator noise(std::hash<std::string>{}(name) ^ 0x9e3779b97f4a7c15ULL);
        for (const auto& n : notes) RenderNote(n, left, right, stereo, loop, noise);

        // Optional echo; in a loop it runs around twice so the start hears the end.
        if (score.contains("echo")) {
            const json& e = score["echo"];
            if (!e.is_object()) throw ScoreError("'echo' must be an object");
            const double delayBeats = Num(e, "delay", 0.75, 0.01, 16);
            const double feedback = Num(e, "feedback", 0.3, 0, 0.9);
            const double mix = Num(e, "mix", 0.2, 0, 1);
            const std::size_t d = std::max<std::size_t>(1, std::size_t(delayBeats * spb * kSampleRate));
            for (auto* ch : {&left, &right}) {
                if (ch->empty()) continue;
                // The echo is built apart from the dry signal, which must stay unchanged while it
                // is read.
                std::vector<double> wet(frames, 0.0);
                const int passes = loop ? 2 : 1;
                for (int p = 0; p < passes; ++p)
                    for (std::size_t i = 0; i < frames; ++i) {
                        std::size_t src;
                        // The first d samples have nothing before them. A loop reads from its end
                        // instead, even when the delay exceeds the loop: with 100 frames and d =
                        // 130, sample 10 reads sample 80.
                        if (i >= d)
                            src = i - d;
                        else if (loop)
                            src = (i + frames - d % frames) % frames;
                        else
                            continue;
                        // Feeding the echo back in makes each repeat weaker: a feedback of 0.3
                        // gives 0.3, then 0.09, before mix is applied.
                        wet[i] = feedback * ((*ch)[src] + wet[src]);
                    }
                for (std::size_t i = 0; i < frames; ++i) (*ch)[i] += mix * wet[i];
            }
        }

        double top = 0;
        for (double v : left) top = std::max(top, std::abs(v));
        for (double v : right) top = std::max(top, std::abs(v));
        // One factor for both channels preserves the panning. A mix that peaks at 1.4 with a peak
        // of 0.7 is halved, and a silent one is left alone instead of dividing by zero.
        const double scale = top > 1e-9 ? peak / top : 1.0;

        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = kSampleRate;
        clip->channels = stereo ? 2 : 1;
        // Stereo samples are interleaved, left first, so the size is frames times channels.
        clip->samples.resize(frames * clip->channels);
        for (std::size_t i = 0; i < frames; ++i) {
            if (stereo) {
                clip->samples[2 * i] = float(left[i] * scale);
                clip->samples[2 * i + 1] = float(right[i] * scale);
            } else {
                clip->samples[i] = float(left[i] * scale);
            }
        }
        return clip;
    } catch (const json::exception& e) {
        if (error) *error = "score '" + name + "': " + e.what();
    } catch (const ScoreError& e) {
        if (error) *error = "score '" + name + "': " + e.what();
    }
    return nullptr;
}

}  // namespace sc
