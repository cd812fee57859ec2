/*
 * Writes clips as 16-bit PCM WAV bytes and reads WAV files back whole, as a header only, or block
 * by block. Each way of reading goes through ParseLayout, which checks the chunks and gives the
 * encoding, the place of the sound and a sample count. Decode then turns the samples into floats,
 * ReadHeader keeps just the length, and WavStream reopens the file and reads blocks from that
 * place. Failures come back as false or null, with a text if the caller passed somewhere to put
 * it.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/files/file_service.h"

namespace sc {

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's order: 0x1234
// becomes 34 12.
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
// Built from single bytes, so p needs no alignment; the caller must have checked that both bytes
// exist.
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// Always false, so a bool function can return it directly; callers that return pointers ignore the
// result.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Longest sound we accept from a file: an hour of 8-channel audio at 192 kHz is far beyond
// anything the game ships and keeps a hostile header from asking for gigabytes.
constexpr std::uint64_t kMaxSamples = 192000ULL * 3600ULL;

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
    std::vector<std::uint8_t> b;
    // The samples of all channels are interleaved in one list, so the channel count does not enter
    // here.
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    // At least one channel, since ParseLayout rejects a header with none.
    const std::uint16_t ch = std::uint16_t(std::max(1, clip.channels));
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes: the 44-byte header less 8 is 36, plus the sound.
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, ch);
    Put32(b, std::uint32_t(clip.sampleRate));
    // Bytes per second: 44100 Hz stereo gives 44100 * 2 * 2 = 176400.
    Put32(b, std::uint32_t(clip.sampleRate) * ch * 2);
    Put16(b, std::uint16_t(ch * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (float s : clip.samples) {
        // Without the clamp a sample of 2.0 would become 65534 and wrap to -2. Full scale is 32767
        // both ways, so -32768 is never written.
        float c = std::clamp(s, -1.0f, 1.0f);
        Put16(b, std::uint16_t(std::int16_t(std::lrint(c * 32767.0f))));
    }
    return b;
}

bool WavFile::Write(const std::filesystem::path& path, const AudioClip& clip, std::string* error) {
    const auto bytes = Encode(clip);
    // Through a fresh temporary: nothing at the path is followed or left half written.
    std::string reason;
    if (!FileService::WriteFile(path, bytes, reason, false))
        return Fail(error, "cannot write " + path.string());
    return true;
}

std::shared_ptr<AudioClip> WavFile::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open " + path.string());
        return nullptr;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = Decode(bytes.data(), bytes.size(), error);
    if (clip) clip->name = path.stem().string();
    return clip;
}

namespace {

// What a WAV file's chunks say: the encoding and where the sound lies.
struct Layout {
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t pcmOffset = 0, pcmBytes = 0;
    std::size_t count = 0;  // samples, frames * channels
};

// Reads the chunks of the first `size` bytes of a file of `fileSize` bytes (a header read
// sees only the start; the sound runs to the end of the data chunk or of the file).
bool ParseLayout(const std::uint8_t* data, std::size_t size, std::size_t fileSize, Layout& l,
                 std::string* error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return Fail(error, "not a WAV file");
    bool hasPcm = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* id = data + pos;
        std::uint64_t len = Get32(data + pos + 4);
        pos += 8;
        // Cannot wrap below zero: the loop condition left room for the 8-byte chunk header just
        // skipped.
        std::size_t avail = size - pos;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // The fields below reach up to byte 15 of the chunk, so all 16 must be in the buffer.
            if (len < 16 || len > avail) return Fail(error, "broken WAV format chunk");
            l.format = Get16(data + pos);
            l.channels = Get16(data + pos + 2);
            l.rate = Get32(data + pos + 4);
            l.bits = Get16(data + pos + 14);
            // The extensible form keeps the real format code in the first two bytes of its
            // subformat, at offset 24, hence the 26 bytes.
            if (l.format == 0xFFFE && len >= 26) l.format = Get16(data + pos + 24);  // extensible
        } else if (std::memcmp(id, "data", 4) == 0) {
            hasPcm = true;
            l.pcmOffset = pos;
            // Tolerate a short last chunk.
            l.pcmBytes = std::size_t(std::min<std::uint64_t>(len, fileSize - pos));
            if (size < fileSize) break;  // the sound itself is not read here
        }
        // A chunk that runs past the buffer ends the walk; the checks below judge what was found
        // so far.
        if (len > avail) break;
        // Chunks are padded to an even length: one of 5 bytes takes up 6.
        pos += std::size_t(len) + (len & 1);
    }
    if (l.channels == 0 || l.rate == 0) return Fail(error, "WAV file without a format chunk");
    if (!hasPcm) return Fail(error, "WAV file without sound data");
    if (l.channels > 8 || l.rate > 384000 || l.rate < 1000)
        return Fail(error, "unsupported WAV layout (" + std::to_string(l.channels) + " channels, " +
                               std::to_string(l.rate) + " Hz)");
    const bool isFloat = l.format == 3;
    if (!((l.format == 1 && (l.bits == 8 || l.bits == 16 || l.bits == 24 || l.bits == 32)) ||
          (isFloat && (l.bits == 32 || l.bits == 64))))
        return Fail(error, "unsupported WAV encoding (format " + std::to_string(l.format) + ", " +
                               std::to_string(l.bits) + " bits)");
    // At least 1, as the encodings let through above have 8 bits or more, so the division below is
    // defined.
    const std::size_t bytesPer = std::size_t(l.bits / 8);
    // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo make 10 / 4 = 2
    // frames, so 4 samples.
    l.count = l.pcmBytes / (bytesPer * l.channels) * l.channels;
    if (l.count > kMaxSamples) return Fail(error, "WAV file too long");
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> WavFile::ReadHeader(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Fail(error, "cannot open " + path.string());
        return nullptr;
    }
    const std::streamoff fileSize = in.tellg();
    if (fileSize < 0) {
        Fail(error, "cannot read " + path.string());
        return nullptr;
    }
    // The format chunk and the start of the data chunk come first in any file the game writes.
    std::vector<std::uint8_t> head(std::size_t(std::min<std::streamoff>(fileSize, 64 * 1024)));
    // The file was opened at its end so that tellg gave the size; go back before reading.
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    if (!in) {
        Fail(error, "cannot read " + path.string());
        return nullptr;
    }
    Layout l;
    if (!ParseLayout(head.data(), head.size(), std::size_t(fileSize), l, error)) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->sampleRate = int(l.rate);
    clip->channels = l.channels;
    clip->file = path;
    // The count covers all channels, so divide to get frames; samples stays empty.
    clip->fileFrames = l.count / std::size_t(l.channels);
    return clip;
}

std::unique_ptr<WavStream> WavStream::Open(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Fail(error, "cannot open " + path.string());
        return nullptr;
    }
    const std::streamoff fileSize = in.tellg();
    std::vector<std::uint8_t> head(std::size_t(std::clamp<std::streamoff>(fileSize, 0, 64 * 1024)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    Layout l;
    if (!in || !ParseLayout(head.data(), head.size(), std::size_t(fileSize), l, error)) return nullptr;
    if (l.format != 1 || l.bits != 16) {
        Fail(error, "not 16-bit PCM");
        return nullptr;
    }
    // Owned from here on, so the failure return below closes the file through the destructor.
    std::unique_ptr<WavStream> s(new WavStream());
    s->_file = std::fopen(path.c_str(), "rb");
    if (!s->_file || std::fseek(s->_file, long(l.pcmOffset), SEEK_SET) != 0) {
        Fail(error, "cannot read " + path.string());
        return nullptr;
    }
    s->_dataOffset = long(l.pcmOffset);
    s->_rate = int(l.rate);
    s->_channels = l.channels;
    s->_frames = l.count / std::size_t(l.channels);
    return s;
}

WavStream::~WavStream() {
    if (_file) std::fclose(_file);
}

// Fills out in passes, each going no further than the end of the track. With 100 frames, position
// 90 and 30 wanted, a looping read takes 10, rewinds and takes 20. A read that ends exactly on the
// last frame does not finish the stream; the next one does.
void WavStream::Read(std::int16_t* out, std::size_t frames, bool loop) {
    const std::size_t ch = std::size_t(_channels);
    while (frames > 0) {
        if (_position >= _frames) {
            // An empty track must stop here even when looping: each pass would deliver 0 frames
            // and the loop would never end.
            if (!loop || _frames == 0 || std::fseek(_file, _dataOffset, SEEK_SET) != 0) {
                std::fill_n(out, frames * ch, std::int16_t(0));
                _finished = true;
                return;
            }
            _position = 0;
        }
        const std::size_t n = std::min(frames, _frames - _position);
        _bytes.resize(n * ch * 2);
        // One item is a whole frame, so got never counts part of one.
        const std::size_t got = std::fread(_bytes.data(), 2 * ch, n, _file);
        for (std::size_t i = 0; i < got * ch; ++i) {
            // As Decode reads it and the mixer turns it back into 16 bits.
            const float v = std::clamp(std::int16_t(Get16(&_bytes[i * 2])) / 32768.0f, -1.0f, 1.0f);
            out[i] = std::int16_t(std::lrint(v * 32767.0f));
        }
        // A file cut short plays silence for what is missing, then ends (or starts over).
        std::fill_n(out + got * ch, (n - got) * ch, std::int16_t(0));
        // After a short read, jump to the end so that the next pass rewinds or finishes instead of
        // reading on.
        _position = got < n ? _frames : _position + n;
        out += n * ch;
        frames -= n;
    }
}

std::shared_ptr<AudioClip> WavFile::Decode(const std::uint8_t* data, std::size_t size, std::string* error) {
    Layout l;
    if (!ParseLayout(data, size, size, l, error)) return nullptr;
    const int channels = l.channels, bits = l.bits;
    const std::uint32_t rate = l.rate;
    const bool isFloat = l.format == 3;
    const std::uint8_t* pcm = data + l.pcmOffset;
    const std::size_t bytesPer = std::size_t(bits / 8);
    const std::size_t count = l.count;
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = int(rate);
    clip->channels = channels;
    clip->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = pcm + i * bytesPer;
        float v = 0;
        if (isFloat && bits == 32) {
            std::uint32_t u = Get32(p);
            std::memcpy(&v, &u, 4);
        } else if (isFloat) {
            std::uint64_t u = Get32(p) | (std::uint64_t(Get32(p + 4)) << 32);
            double d;
            std::memcpy(&d, &u, 8);
            v = float(d);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about
            // 0.992.
            v = (int(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = std::int16_t(Get16(p)) / 32768.0f;
        } else if (bits == 24) {
            // The three bytes go to the top of the word so that shifting back down by 8 spreads
            // the sign: FF FF FF becomes -256, then -1.
            std::int32_t s = std::int32_t((std::uint32_t(p[0]) << 8) | (std::uint32_t(p[1]) << 16) |
                                          (std::uint32_t(p[2]) << 24)) >>
                             8;
            v = s / 8388608.0f;
        } else {
            // The divisor is a double, so all 32 bits count until the final rounding to float.
            v = float(std::int32_t(Get32(p)) / 2147483648.0);
        }
        // Float files can hold NaN, which clamp would let through; infinities become silence too
        // rather than full scale.
        if (!std::isfinite(v)) v = 0;
        clip->samples[i] = std::clamp(v, -1.0f, 1.0f);
    }
    return clip;
}

}  // namespace sc
