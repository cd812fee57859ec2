#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sc {

namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
std::uint16_t Get16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t Get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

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
    const std::uint32_t dataBytes = std::uint32_t(clip.samples.size() * 2);
    const std::uint16_t ch = std::uint16_t(std::max(1, clip.channels));
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, ch);
    Put32(b, std::uint32_t(clip.sampleRate));
    Put32(b, std::uint32_t(clip.sampleRate) * ch * 2);
    Put16(b, std::uint16_t(ch * 2));
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (float s : clip.samples) {
        float c = std::clamp(s, -1.0f, 1.0f);
        Put16(b, std::uint16_t(std::int16_t(std::lrint(c * 32767.0f))));
    }
    return b;
}

bool WavFile::Write(const std::filesystem::path& path, const AudioClip& clip, std::string* error) {
    auto bytes = Encode(clip);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return Fail(error, "cannot write " + path.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) return Fail(error, "cannot write " + path.string());
    return true;
}

std::shared_ptr<AudioClip> WavFile::Read(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(error, "cannot open " + path.string());
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = Decode(bytes.data(), bytes.size(), error);
    if (clip) clip->name = path.stem().string();
    return clip;
}

std::shared_ptr<AudioClip> WavFile::Decode(const std::uint8_t* data, std::size_t size, std::string* error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        Fail(error, "not a WAV file");
        return nullptr;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmBytes = 0;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* id = data + pos;
        std::uint64_t len = Get32(data + pos + 4);
        pos += 8;
        std::size_t avail = size - pos;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (len < 16 || len > avail) {
                Fail(error, "broken WAV format chunk");
                return nullptr;
            }
            format = Get16(data + pos);
            channels = Get16(data + pos + 2);
            rate = Get32(data + pos + 4);
            bits = Get16(data + pos + 14);
            if (format == 0xFFFE && len >= 26) format = Get16(data + pos + 24);  // extensible
        } else if (std::memcmp(id, "data", 4) == 0) {
            pcm = data + pos;
            pcmBytes = std::size_t(std::min<std::uint64_t>(len, avail));  // tolerate a short last chunk
        }
        if (len > avail) break;
        pos += std::size_t(len) + (len & 1);
    }
    if (channels == 0 || rate == 0) {
        Fail(error, "WAV file without a format chunk");
        return nullptr;
    }
    if (!pcm) {
        Fail(error, "WAV file without sound data");
        return nullptr;
    }
    if (channels > 8 || rate > 384000 || rate < 1000) {
        Fail(error, "unsupported WAV layout (" + std::to_string(channels) + " channels, " +
                        std::to_string(rate) + " Hz)");
        return nullptr;
    }
    const bool isFloat = format == 3;
    if (!((format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
          (isFloat && (bits == 32 || bits == 64)))) {
        Fail(error, "unsupported WAV encoding (format " + std::to_string(format) + ", " +
                        std::to_string(bits) + " bits)");
        return nullptr;
    }
    const std::size_t bytesPer = std::size_t(bits / 8);
    std::size_t count = pcmBytes / (bytesPer * channels) * channels;
    if (count > kMaxSamples) {
        Fail(error, "WAV file too long");
        return nullptr;
    }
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
            v = (int(p[0]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = std::int16_t(Get16(p)) / 32768.0f;
        } else if (bits == 24) {
            std::int32_t s = std::int32_t((std::uint32_t(p[0]) << 8) | (std::uint32_t(p[1]) << 16) |
                                          (std::uint32_t(p[2]) << 24)) >>
                             8;
            v = s / 8388608.0f;
        } else {
            v = float(std::int32_t(Get32(p)) / 2147483648.0);
        }
        if (!std::isfinite(v)) v = 0;
        clip->samples[i] = std::clamp(v, -1.0f, 1.0f);
    }
    return clip;
}

}  // namespace sc
