/*
 * Decodes the best audio stream of a media file into one in-memory clip through libavformat,
 * libavcodec and libswresample. Packets of that stream go to the decoder, and a drain step
 * converts each resulting frame to interleaved floats and appends it to the clip. After the last
 * packet the decoder is flushed, then the samples are cleaned up.
 */
#include "platform/audio/audio_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>

namespace sc {

namespace {
// Counts floats over both channels, so the 172,800,000 allowed last an hour for a mono file at 48
// kHz.
constexpr std::size_t kMaxSamples = 48000ULL * 2 * 1800;  // half an hour of stereo

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {0};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
}  // namespace

std::shared_ptr<AudioClip> AudioDecoder::DecodeFile(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](const std::string& text) -> std::shared_ptr<AudioClip> {
        if (error) *error = path.filename().string() + ": " + text;
        return nullptr;
    };
    AVFormatContext* fmt = nullptr;
    if (int r = avformat_open_input(&fmt, path.c_str(), nullptr, nullptr); r < 0) return fail(AvError(r));
    // Frees everything on every return path. It is declared only after the open succeeds, because
    // avformat_open_input frees its context itself on failure. The libav free functions accept
    // members that are still null.
    struct Cleanup {
        AVFormatContext** fmt;
        AVCodecContext* codec = nullptr;
        SwrContext* swr = nullptr;
        AVPacket* packet = nullptr;
        AVFrame* frame = nullptr;
        ~Cleanup() {
            av_frame_free(&frame);
            av_packet_free(&packet);
            swr_free(&swr);
            avcodec_free_context(&codec);
            avformat_close_input(fmt);
        }
    } c{&fmt};
    if (int r = avformat_find_stream_info(fmt, nullptr); r < 0) return fail(AvError(r));
    const AVCodec* decoder = nullptr;
    int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return fail("no sound in the file");
    c.codec = avcodec_alloc_context3(decoder);
    if (!c.codec) return fail("out of memory");
    avcodec_parameters_to_context(c.codec, fmt->streams[stream]->codecpar);
    if (int r = avcodec_open2(c.codec, decoder, nullptr); r < 0) return fail(AvError(r));
    const int rate = c.codec->sample_rate;
    const int inChannels = c.codec->ch_layout.nb_channels;
    if (rate < 1000 || rate > 384000 || inChannels < 1) return fail("unsupported sound layout");
    // Mono stays mono; anything wider than stereo is mixed down by the resampler, which keeps the
    // sample rate.
    const int outChannels = std::min(inChannels, 2);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, outChannels);
    if (swr_alloc_set_opts2(&c.swr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &c.codec->ch_layout,
                            c.codec->sample_fmt, rate, 0, nullptr) < 0 ||
        swr_init(c.swr) < 0)
        return fail("cannot convert the sound");
    c.packet = av_packet_alloc();
    c.frame = av_frame_alloc();
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->sampleRate = rate;
    clip->channels = outChannels;
    std::vector<float> buf;
    // Takes frames until the decoder wants more input or has ended. False means only that the clip
    // outgrew kMaxSamples.
    auto drain = [&]() -> bool {
        while (avcodec_receive_frame(c.codec, c.frame) == 0) {
            // This is an upper bound per channel used to size the buffer; swr_convert returns the
            // count really written, and only that many are appended.
            int maxOut = swr_get_out_samples(c.swr, c.frame->nb_samples);
            buf.resize(std::size_t(std::max(0, maxOut)) * outChannels);
            uint8_t* out[] = {reinterpret_cast<uint8_t*>(buf.data())};
            int n = swr_convert(c.swr, out, maxOut, const_cast<const uint8_t**>(c.frame->extended_data),
                                c.frame->nb_samples);
            if (n > 0) clip->samples.insert(clip->samples.end(), buf.begin(), buf.begin() + n * outChannels);
            if (clip->samples.size() > kMaxSamples) return false;
        }
        return true;
    };
    while (av_read_frame(fmt, c.packet) >= 0) {
        if (c.packet->stream_index == stream && avcodec_send_packet(c.codec, c.packet) >= 0 && !drain()) {
            av_packet_unref(c.packet);
            return fail("sound too long");
        }
        av_packet_unref(c.packet);
    }
    // A null packet switches the decoder to draining, so frames it still holds back come out.
    avcodec_send_packet(c.codec, nullptr);
    drain();
    // NaN and infinity become silence, since clamp would let a NaN through.
    for (auto& s : clip->samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    if (clip->samples.empty()) return fail("no sound decoded");
    return clip;
}

}  // namespace sc
