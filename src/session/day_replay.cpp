/*
 * Turns a recorded day into one flat byte string and back. The encoder writes a fixed header, the
 * starting state, the files, the frame lengths, the events, the judge states and the result, in
 * that order, and closes with a CRC-32 of what came before. The decoder checks size, magic,
 * version and checksum first, then reads the fields in the same order and tests their ranges. No
 * field is tagged, so a change to one side's order or widths needs the same change on the other,
 * and a new FORMAT_VERSION. Damage found while parsing travels as a Damaged exception, which the
 * decoder turns into a reason text.
 */
#include "session/day_replay.h"

#include "session/byte_codec.h"

#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace sc {

namespace {

using byte_codec::Damaged;
using byte_codec::Reader;
using byte_codec::Writer;

// Listed as single characters, so there is no terminating zero and sizeof gives exactly 8. The
// decoder's reads of the version at bytes 8 and 9 depend on that.
constexpr char kMagic[8] = {'S', 'C', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr std::size_t kMaxString = 64 * 1024;
constexpr std::size_t kMaxFiles = 16;

// Table-driven CRC-32, taking one byte per step. The table is built once, on the first call. Empty
// input gives 0, because the start value and the final inversion cancel out.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Shifts one bit out at a time and folds in the polynomial when that bit was set. For
            // i = 128, seven plain shifts leave 1 and the eighth step gives 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Refuses NaN and infinities before the callers test ranges. NaN compares false with everything,
// so a test such as t < 0 || t > 10 would let it through.
float FiniteF32(Reader& r, const char* what) {
    const float v = r.F32();
    if (!std::isfinite(v)) throw Damaged(std::string(what) + " is not a number");
    return v;
}

double FiniteF64(Reader& r, const char* what) {
    const double v = r.F64();
    if (!std::isfinite(v)) throw Damaged(std::string(what) + " is not a number");
    return v;
}

// The type byte comes first and decides which fields follow; ReadInput must take them in the same
// order and widths.
void WriteInput(Writer& w, const InputEvent& e) {
    w.U8(static_cast<std::uint8_t>(e.type));
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
            w.F32(e.x);
            w.F32(e.y);
            w.U8(static_cast<std::uint8_t>(e.button));
            break;
        case InputEventType::Wheel:
            w.F32(e.x);
            w.F32(e.y);
            w.F32(e.wheelX);
            w.F32(e.wheelY);
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            w.U8(static_cast<std::uint8_t>(e.key));
            w.U8(static_cast<std::uint8_t>(e.pad));
            // Four flags share one byte: shift with repeat gives 2 | 8 = 10.
            w.U8(static_cast<std::uint8_t>((e.alt ? 1 : 0) | (e.shift ? 2 : 0) | (e.ctrl ? 4 : 0) |
                                           (e.repeat ? 8 : 0)));
            break;
        case InputEventType::Resized:
            // A negative size is stored as 0, since casting it to unsigned would make it an
            // enormous number.
            w.Var(static_cast<std::uint64_t>(std::max(0, e.width)));
            w.Var(static_cast<std::uint64_t>(std::max(0, e.height)));
            break;
        // The remaining types carry no data, so their type byte is the whole record.
        default:
            break;
    }
}

InputEvent ReadInput(Reader& r) {
    InputEvent e;
    const std::uint8_t type = r.U8();
    // Checked before the cast, so the switch works on a value no higher than Quit.
    if (type > static_cast<std::uint8_t>(InputEventType::Quit)) throw Damaged("an unknown input event");
    e.type = static_cast<InputEventType>(type);
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
            e.x = FiniteF32(r, "a pointer position");
            e.y = FiniteF32(r, "a pointer position");
            e.button = r.U8();
            if (e.button > 2) throw Damaged("an unknown pointer button");
            break;
        case InputEventType::Wheel:
            e.x = FiniteF32(r, "a pointer position");
            e.y = FiniteF32(r, "a pointer position");
            e.wheelX = FiniteF32(r, "a wheel step");
            e.wheelY = FiniteF32(r, "a wheel step");
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            const std::uint8_t key = r.U8(), pad = r.U8(), flags = r.U8();
            if (key > static_cast<std::uint8_t>(Key::Other)) throw Damaged("an unknown key");
            // Count is itself outside the valid range, hence >=, while Key::Other is a valid key
            // and is compared with >.
            if (pad >= static_cast<std::uint8_t>(PadButton::Count)) throw Damaged("an unknown controller button");
            // The writer sets only the low four bits, so 15 is the highest byte it can produce.
            if (flags > 15) throw Damaged("unknown key flags");
            e.key = static_cast<Key>(key);
            e.pad = static_cast<PadButton>(pad);
            e.alt = flags & 1;
            e.shift = flags & 2;
            e.ctrl = flags & 4;
            e.repeat = flags & 8;
            break;
        }
        case InputEventType::Resized:
            e.width = static_cast<int>(r.Count(16384, "a window width"));
            e.height = static_cast<int>(r.Count(16384, "a window height"));
            break;
        default:
            break;
    }
    return e;
}

}  // namespace

std::vector<std::uint8_t> EncodeReplay(const DayReplay& d) {
    Writer w;
    w.out.insert(w.out.end(), kMagic, kMagic + sizeof kMagic);
    w.Fixed(DayReplay::FORMAT_VERSION, 2);
    w.Str(d.gameVersion);
    w.U8(d.windowed ? 1 : 0);
    w.Str(d.dailyDate);
    w.Var(static_cast<std::uint64_t>(d.screenWidth));
    w.Var(static_cast<std::uint64_t>(d.screenHeight));
    // No count is written: the size of the state array is part of the format.
    for (std::uint64_t s : d.random) w.Fixed(s, 8);
    w.F64(d.clocks.time);
    w.F64(d.clocks.unscaledTime);
    w.F64(d.clocks.fixedTime);
    w.Var(static_cast<std::uint64_t>(std::max(0, d.clocks.frameCount)));
    w.F32(d.clocks.timeScale);
    w.F64(d.fixedStep.accumulator);
    w.F64(d.fixedStep.fixedTime);
    w.Fixed(static_cast<std::uint64_t>(d.wallClockTicks), 8);
    w.U8(static_cast<std::uint8_t>(d.locationId));
    w.U8(static_cast<std::uint8_t>(d.level));
    w.U8(static_cast<std::uint8_t>(d.sessionType));
    w.U8(static_cast<std::uint8_t>(d.bonusType));

    w.Bytes(d.ruleSet.data(), d.ruleSet.size());
    w.Var(d.files.size());
    for (const ReplayFile& f : d.files) {
        w.Str(f.name);
        w.Bytes(f.bytes.data(), f.bytes.size());
    }

    // Frame lengths in runs of equal values (a headless day is one run of 1/60 s).
    std::vector<std::pair<std::uint32_t, float>> runs;
    for (float t : d.frameTimes) {
        // Compares bits rather than values, so 0.0 and -0.0 start separate runs and each frame
        // length comes back exactly. Lengths 0.5, 0.5, 0.25 become the runs (2, 0.5) and (1,
        // 0.25).
        if (!runs.empty() && std::memcmp(&runs.back().second, &t, sizeof t) == 0) ++runs.back().first;
        else runs.emplace_back(1u, t);
    }
    // The total goes before the runs so that the decoder can bound each run and check their sum.
    w.Var(d.frameTimes.size());
    w.Var(runs.size());
    for (const auto& [count, t] : runs) {
        w.Var(count);
        w.F32(t);
    }

    w.Var(d.events.size());
    int frame = 0;
    for (const ReplayEvent& e : d.events) {
        // Stores the distance from the previous event: frames 3, 3, 10 are written as 3, 0, 7. The
        // difference is cast to unsigned, so events must be in ascending frame order.
        w.Var(static_cast<std::uint64_t>(e.frame - frame));
        frame = e.frame;
        w.U8(static_cast<std::uint8_t>(e.kind));
        if (e.kind == ReplayEvent::Kind::Input) WriteInput(w, e.input);
    }

    w.Var(d.judgeStates.size());
    // Judge states count their distances from frame 0 again, independently of the events, and need
    // the same ascending order.
    frame = 0;
    for (const auto& [f, hash] : d.judgeStates) {
        w.Var(static_cast<std::uint64_t>(f - frame));
        frame = f;
        w.Fixed(hash, 4);
    }

    w.Str(d.resultJson);
    // The checksum is computed before its own four bytes are appended, so it covers everything
    // from the magic to the result.
    w.Fixed(Crc32(w.out.data(), w.out.size()), 4);
    return w.out;
}

std::optional<DayReplay> DecodeReplay(const std::vector<std::uint8_t>& bytes, std::string* why) {
    // Touches why only on failure; after a successful decode the caller's string is unchanged.
    auto fail = [&](const std::string& reason) -> std::optional<DayReplay> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (bytes.size() > DayReplay::MAX_FILE_SIZE) return fail("it is larger than a replay can be");
    // The length test comes first, so the magic and both version bytes can be read.
    if (bytes.size() < sizeof kMagic + 2 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("it is not a replay");
    const unsigned version = bytes[8] | (bytes[9] << 8);
    // Tested ahead of the checksum, so a replay in another format is reported by its version
    // number and not as damaged.
    if (version != DayReplay::FORMAT_VERSION)
        return fail("its replay format " + std::to_string(version) + " is not known (this game reads " +
                    std::to_string(DayReplay::FORMAT_VERSION) + ")");
    // At least 14 bytes are needed here, which keeps the subtractions for body and for the
    // reader's length from wrapping below zero.
    if (bytes.size() < sizeof kMagic + 2 + 4) return fail("the file is cut short");
    const std::size_t body = bytes.size() - 4;
    // Low byte first. The top byte is widened before its shift because a promoted int would reach
    // the sign bit at 24.
    const std::uint32_t stored = bytes[body] | (bytes[body + 1] << 8) | (bytes[body + 2] << 16) |
                                 (static_cast<std::uint32_t>(bytes[body + 3]) << 24);
    if (Crc32(bytes.data(), body) != stored) return fail("the file is damaged (its checksum does not match)");

    try {
        // The reader's view starts after the 10 header bytes and stops before the checksum, so its
        // end is the end of the result.
        Reader r(bytes.data() + sizeof kMagic + 2, body - sizeof kMagic - 2);
        DayReplay d;
        d.gameVersion = r.Str(64, "the game version");
        const std::uint8_t windowed = r.U8();
        if (windowed > 1) throw Damaged("an unknown frame source");
        d.windowed = windowed == 1;
        d.dailyDate = r.Str(10, "the daily date");
        d.screenWidth = static_cast<int>(r.Count(16384, "the screen width"));
        d.screenHeight = static_cast<int>(r.Count(16384, "the screen height"));
        if (d.screenWidth < 16 || d.screenHeight < 16) throw Damaged("the screen size out of range");
        for (auto& s : d.random) s = r.Fixed(8);
        if (d.random == RandomGenerator::State{}) throw Damaged("the random state is empty");
        d.clocks.time = FiniteF64(r, "the clock");
        d.clocks.unscaledTime = FiniteF64(r, "the clock");
        d.clocks.fixedTime = FiniteF64(r, "the clock");
        d.clocks.frameCount = static_cast<int>(r.Count(0x7FFFFFFF, "the frame count"));
        d.clocks.timeScale = FiniteF32(r, "the time scale");
        if (d.clocks.timeScale < 0) throw Damaged("the time scale out of range");
        d.fixedStep.accumulator = FiniteF64(r, "the fixed step");
        d.fixedStep.fixedTime = FiniteF64(r, "the fixed step");
        if (d.fixedStep.accumulator < 0 || d.fixedStep.accumulator > 1) throw Damaged("the fixed step out of range");
        d.wallClockTicks = static_cast<std::int64_t>(r.Fixed(8));
        if (d.wallClockTicks < 0) throw Damaged("the wall clock out of range");
        d.locationId = r.U8();
        d.level = r.U8();
        const std::uint8_t type = r.U8(), bonus = r.U8();
        if (d.locationId > 4 || d.level > 10 || type > 2 || bonus > 6) throw Damaged("the day's kind out of range");
        d.sessionType = static_cast<GameSettings::Type>(type);
        d.bonusType = static_cast<GameSettings::BonusType>(bonus);

        // Up to 256 KiB, four times the limit for one save file. The bytes are kept as they are
        // and not interpreted here.
        d.ruleSet = r.Bytes(DayReplay::MAX_SAVE_FILE_SIZE * 4, "the rule set's size");
        const std::size_t files = r.Count(kMaxFiles, "the number of files");
        for (std::size_t i = 0; i < files; ++i) {
            ReplayFile f;
            f.name = r.Str(64, "a file name");
            // Limits a name to a single path component that does not start with a dot: save.json
            // passes, ../save.json does not.
            if (f.name.empty() || f.name.find('/') != std::string::npos || f.name.find('\\') != std::string::npos ||
                f.name[0] == '.')
                throw Damaged("a file name that is not a plain name");
            f.bytes = r.Bytes(DayReplay::MAX_SAVE_FILE_SIZE, "a file's size");
            d.files.push_back(std::move(f));
        }

        const std::size_t frames = r.Count(DayReplay::MAX_FRAMES, "the number of frames");
        const std::size_t runs = r.Count(frames, "the number of frame runs");
        d.frameTimes.reserve(frames);
        for (std::size_t i = 0; i < runs; ++i) {
            // Bounded by the frames still unfilled: with 5 frames in total and a first run of 2,
            // the next may hold at most 3. The vector therefore cannot grow past the stated total.
            const std::size_t count = r.Count(frames - d.frameTimes.size(), "a run of frames");
            const float t = FiniteF32(r, "a frame's length");
            if (t < 0 || t > 10) throw Damaged("a frame's length out of range");
            d.frameTimes.insert(d.frameTimes.end(), count, t);
        }
        // Runs can still fall short of the total, which the bound on each run does not catch.
        if (d.frameTimes.size() != frames) throw Damaged("the frame runs do not add up");

        const std::size_t events = r.Count(DayReplay::MAX_EVENTS, "the number of events");
        int frame = 0;
        for (std::size_t i = 0; i < events; ++i) {
            ReplayEvent e;
            frame += static_cast<int>(r.Count(frames, "an event's frame"));
            // An event must belong to a recorded frame, so with 100 frames the last possible one
            // is 99. Checking after every addition also keeps the running sum small enough for an
            // int.
            if (static_cast<std::size_t>(frame) >= frames) throw Damaged("an event after the last frame");
            e.frame = frame;
            const std::uint8_t kind = r.U8();
            if (kind > 2) throw Damaged("an unknown event kind");
            e.kind = static_cast<ReplayEvent::Kind>(kind);
            if (e.kind == ReplayEvent::Kind::Input) e.input = ReadInput(r);
            d.events.push_back(e);
        }

        const std::size_t states = r.Count(frames + 1, "the number of judge states");
        frame = 0;
        for (std::size_t i = 0; i < states; ++i) {
            frame += static_cast<int>(r.Count(frames, "a judge state's frame"));
            // Unlike an event, a state may sit one past the last frame: with 100 frames, 100 is
            // accepted. That is why up to frames + 1 states are allowed.
            if (static_cast<std::size_t>(frame) > frames) throw Damaged("a judge state after the last frame");
            d.judgeStates.emplace_back(frame, static_cast<std::uint32_t>(r.Fixed(4)));
        }

        d.resultJson = r.Str(kMaxString, "the result");
        // Leftover bytes mean that the layout did not match, even though the checksum did.
        if (!r.AtEnd()) throw Damaged("bytes after the result");
        return d;
    } catch (const Damaged& e) {
        return fail(std::string("the file is damaged: ") + e.what());
    }
}

}  // namespace sc
