/*
 * Loads vibration patterns from resource files and lets through only those of the right shape. The
 * loaders build a path from the name, read the text and hand it to a checker: the two Parse
 * methods for waveform and rumble, the AHAP converter for the third form. A missing or refused
 * file gives an empty pattern, so callers have no failure to handle, and a refused one also gets
 * an error line. The helpers pass the reason back through an error string, which Report logs with
 * the path.
 */
#include "audio/haptic_pattern_files.h"

#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace sc {

namespace {

using nlohmann::json;

// One list of whole numbers in [0, max].
bool ReadList(const json& j, const char* key, int max, std::vector<int>& out, std::string& error) {
    // The key is looked for first because indexing a const JSON object with a missing key is
    // undefined behaviour.
    if (!j.contains(key) || !j[key].is_array()) {
        error = std::string("no \"") + key + "\" list";
        return false;
    }
    const json& list = j[key];
    // An accepted list has at least one value, so a parsed pattern is never empty.
    if (list.empty() || list.size() > static_cast<size_t>(HapticPatternFiles::kMaxSegments)) {
        error = std::string("\"") + key + "\" needs 1 to " +
                std::to_string(HapticPatternFiles::kMaxSegments) + " values";
        return false;
    }
    out.clear();
    for (const json& v : list) {
        // The type test must come first: get throws on a string or a list, and the short circuit
        // keeps it from being reached.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > max) {
            error = std::string("\"") + key + "\" holds a value that is not a whole number from 0 to " +
                    std::to_string(max);
            return false;
        }
        // The value lies between 0 and max by now, so the cast to int loses nothing. If a later
        // value fails, out keeps the earlier ones, and the parsers then drop the whole pattern.
        out.push_back(static_cast<int>(v.get<long long>()));
    }
    return true;
}

std::optional<json> ReadObject(const std::string& text, std::string& error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

// The key names the second list, the one compared with the timings, and is used only in the
// message.
bool SameLength(const std::vector<int>& a, const std::vector<int>& b, const char* key, std::string& error) {
    if (a.size() == b.size()) return true;
    error = std::string("\"") + key + "\" must have as many values as \"timings\"";
    return false;
}

// A pattern is a short touch, not a motor left running.
bool ShortEnough(const std::vector<int>& timings, std::string& error) {
    long long total = 0;
    // ReadList limits each value alone, so the sum needs its own check: 6000 and 5000 both pass
    // there but add up to 11000 and are refused here. A total of exactly 10000 passes.
    for (int t : timings) total += t;
    if (total <= HapticPatternFiles::kMaxPatternMilliseconds) return true;
    error = "lasts longer than " + std::to_string(HapticPatternFiles::kMaxPatternMilliseconds) + " ms";
    return false;
}

void Report(const std::string& path, const std::string& error) {
    Log::Error("Haptic pattern not loaded: " + path + ": " + error);
}

// The pattern in the file read by `parse`; nothing when the file is missing (silently) or
// unreadable (with an error line).
template <class Parse>
auto LoadParsed(const std::string& path, Parse parse)
    -> std::remove_reference_t<decltype(*parse("", nullptr))> {
    auto text = Resources::LoadText(path);
    // An empty pattern without an error line, since a pattern need not come in all three forms.
    if (!text) return {};
    std::string error;
    if (auto pattern = parse(*text, &error)) return *pattern;
    Report(path, error);
    return {};
}

}  // namespace

std::optional<HapticWaveform> HapticPatternFiles::ParseWaveform(const std::string& text, std::string* error) {
    std::string e;
    HapticWaveform w;
    auto j = ReadObject(text, e);
    // The chain stops at the first failure, so e holds that step's reason. The order matters: j is
    // tested before it is dereferenced, and the timings are read before they are summed or
    // compared.
    bool ok = j && ReadList(*j, "timings", kMaxPatternMilliseconds, w.timings, e) &&
              ShortEnough(w.timings, e) && ReadList(*j, "amplitudes", 255, w.amplitudes, e) &&
              SameLength(w.timings, w.amplitudes, "amplitudes", e);
    if (ok) return w;
    if (error) *error = e;
    return std::nullopt;
}

std::optional<RumbleWaveform> HapticPatternFiles::ParseRumble(const std::string& text, std::string* error) {
    std::string e;
    RumbleWaveform w;
    auto j = ReadObject(text, e);
    // Both motors share one list of timings, so low and high must each match its length.
    bool ok = j && ReadList(*j, "timings", kMaxPatternMilliseconds, w.timings, e) &&
              ShortEnough(w.timings, e) && ReadList(*j, "low", 255, w.lowAmplitudes, e) &&
              ReadList(*j, "high", 255, w.highAmplitudes, e) &&
              SameLength(w.timings, w.lowAmplitudes, "low", e) &&
              SameLength(w.timings, w.highAmplitudes, "high", e);
    if (ok) return w;
    if (error) *error = e;
    return std::nullopt;
}

std::string HapticPatternFiles::LoadAHAP(const std::string& name) {
    const std::string path = "haptics/" + name + ".ahap";
    auto text = Resources::LoadText(path);
    if (!text) return {};
    std::string error;
    // The conversion to rumble serves only as a check and its result is dropped; the caller gets
    // the original text. Text that converts to an empty rumble is refused as well.
    if (Haptics::RumbleFromAHAP(*text, &error).Empty()) {
        Report(path, error);
        return {};
    }
    return *text;
}

HapticWaveform HapticPatternFiles::LoadWaveform(const std::string& name) {
    return LoadParsed("haptics/" + name + ".waveform.json", ParseWaveform);
}

RumbleWaveform HapticPatternFiles::LoadRumble(const std::string& name) {
    return LoadParsed("haptics/" + name + ".rumble.json", ParseRumble);
}

HapticAndSoundManager::HapticPreset HapticPatternFiles::LoadPreset(const std::string& name) {
    // Each form loads on its own, so a broken file empties its own field and leaves the other two
    // usable. The order must follow the fields of HapticPreset.
    return {LoadAHAP(name), LoadWaveform(name), LoadRumble(name)};
}

}  // namespace sc
