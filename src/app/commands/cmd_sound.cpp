// `stackchef sound NAME --out FILE.wav`: renders a clip or music track of the game so it can be
// listened to and measured; `--list` names them all. NAME may also be a score file path.
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/commands/args.h"
#include "app/commands/commands.h"
#include "app/commands/common_options.h"
#include "platform/audio/audio_clips.h"
#include "platform/audio/wav_file.h"

namespace sc {

// Handles --list first, since it needs neither a name nor an output file. Otherwise it loads one
// clip, writes it as a WAV file and prints its measurements.
int RunSoundCommand(const CommandArgs& argv) {
    // Local copies of the common option sets are extended here, so the additions stay with this
    // command.
    std::set<std::string> values = Args::CommonValueOptions();
    values.insert("out");
    std::set<std::string> flags = Args::CommonFlags();
    flags.insert("list");
    try {
        Args args(argv, values, flags);
        ApplyCommonOptions(args);
        if (args.Has("list")) {
            if (!args.Positional().empty()) return UsageError("sound", "--list takes no sound name");
            // A clip that fails to load is printed as broken and the list goes on; the exit code
            // is still 0.
            for (const auto& name : AudioClips::Names()) {
                std::string error;
                auto clip = AudioClips::TryGet(name, &error);
                if (clip)
                    std::printf("%-34s %7.2f s  %d ch\n", name.c_str(), clip->Length(), clip->channels);
                else
                    std::printf("%-34s broken: %s\n", name.c_str(), error.c_str());
            }
            return 0;
        }
        if (args.Positional().size() != 1) return UsageError("sound", "give one sound name (or --list)");
        auto out = args.Get("out");
        if (!out || out->empty()) return UsageError("sound", "--out FILE.wav is required");
        const std::string& name = args.Positional()[0];
        std::string error;
        AudioClipPtr clip;
        std::filesystem::path asPath(name);
        std::error_code ec;
        // The argument counts as a file when it has an extension and such a file exists; anything
        // else is looked up as a clip name. A mistyped path therefore ends in the name lookup, and
        // its error is the one shown. The error code keeps a failed file check from throwing.
        if (asPath.has_extension() && std::filesystem::is_regular_file(asPath, ec))
            clip = AudioClips::LoadFile(asPath, &error);
        else
            clip = AudioClips::TryGet(name, &error);
        if (!clip) {
            std::fprintf(stderr, "stackchef sound: %s\n", error.c_str());
            return 1;
        }
        if (!WavFile::Write(*out, *clip, &error)) {
            std::fprintf(stderr, "stackchef sound: %s\n", error.c_str());
            return 1;
        }
        float peak = 0;
        // The peak is the largest absolute sample over all channels, so 0.2, -0.7 and 0.5 give
        // 0.700; a clip without samples gives 0.
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        std::printf("%s: %.2f s, %d Hz, %d ch, peak %.3f -> %s\n", clip->name.c_str(), clip->Length(),
                    clip->sampleRate, clip->channels, peak, out->c_str());
        return 0;
    } catch (const ArgsError& e) {
        return UsageError("sound", e.what());
    }
}

}  // namespace sc
