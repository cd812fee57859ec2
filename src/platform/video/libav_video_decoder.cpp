/*
 * Reads the video stream of a file picture by picture and hands each out as RGBA with its time in
 * seconds. Open has to succeed first; it sets up the file reader, the decoder and the buffers.
 * NextFrameTime and ReadFrame both go through Impl::Decode, which keeps one decoded picture
 * waiting until ReadFrame takes it, so a caller can look at the time before deciding to read.
 * Rewind drops that picture and starts again from the beginning. Sound is only detected, not
 * decoded.
 */
#include "platform/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "platform/video/libav_error.h"

namespace sc {

namespace {
// Tutorial clips are small; this keeps a hostile file from asking for huge frames.
constexpr int kMaxSide = 4096;
}  // namespace

struct VideoDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* sws = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool hasAudio = false;
    bool flushing = false;
    bool pending = false;  // `frame` holds a decoded picture not yet read
    // The size and pixel format sws was built for; ReadFrame rebuilds it when a picture differs.
    int swsW = 0, swsH = 0, swsFmt = -1;

    ~Impl() { Close(); }
    // Also runs on a half-opened decoder, since the libav free calls accept null and clear the
    // pointers passed by address. sws_freeContext takes its pointer by value, so sws is cleared by
    // hand; otherwise a second Close would free it twice.
    void Close() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(sws);
        sws = nullptr;
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        stream = -1;
        flushing = false;
        pending = false;
        swsFmt = -1;
    }
    // Decodes the next picture into `frame` unless one is waiting there already.
    bool Decode();
    double TimeOf(const AVFrame* f) const;
};

// Asks the decoder for a picture first and feeds it packets only when it answers EAGAIN, as one
// packet need not yield one picture. False covers the end of the clip, a decoding error and a
// decoder that is not open.
bool VideoDecoder::Impl::Decode() {
    if (pending) return true;
    if (!codec) return false;
    while (true) {
        int r = avcodec_receive_frame(codec, frame);
        if (r == 0) break;
        if (r == AVERROR_EOF) return false;
        if (r != AVERROR(EAGAIN)) return false;
        // After the flush there is no more input to give, so looping again could not help.
        if (flushing) return false;
        // Feed the next packet of our stream; at the end, flush the decoder.
        while (true) {
            int rr = av_read_frame(format, packet);
            if (rr < 0) {
                // The null packet tells the decoder that the input has ended, so it releases the
                // pictures it still holds back. A read error is handled the same way as the end of
                // the file.
                avcodec_send_packet(codec, nullptr);
                flushing = true;
                break;
            }
            bool ours = packet->stream_index == stream;
            if (ours) avcodec_send_packet(codec, packet);
            // Each packet read holds a reference that must be released, including packets of other
            // streams, which are skipped.
            av_packet_unref(packet);
            if (ours) break;
        }
    }
    pending = true;
    return true;
}

// Counts from the stream's own start, so a clip whose timestamps begin late still starts at 0.
// With a time base of 1/90000, a start of 9000 and a timestamp of 99000 give 1.1 - 0.1 = 1 second.
// A picture without a timestamp gets 0.
double VideoDecoder::Impl::TimeOf(const AVFrame* f) const {
    const AVStream* s = format->streams[stream];
    int64_t pts = f->best_effort_timestamp;
    double start = s->start_time != AV_NOPTS_VALUE ? double(s->start_time) * av_q2d(s->time_base) : 0.0;
    return pts != AV_NOPTS_VALUE ? double(pts) * av_q2d(s->time_base) - start : 0.0;
}

VideoDecoder::VideoDecoder() : _impl(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::filesystem::path& path, std::string* error) {
    Close();
    Impl& m = *_impl;
    // Closing on failure matters beyond the memory: IsOpen, Width and FrameRate judge by the codec
    // and format pointers, which must not survive a failed Open.
    auto fail = [&](const std::string& text) {
        if (error) *error = path.filename().string() + ": " + text;
        m.Close();
        return false;
    };
    if (int r = avformat_open_input(&m.format, path.c_str(), nullptr, nullptr); r < 0)
        return fail(AvError(r));
    if (int r = avformat_find_stream_info(m.format, nullptr); r < 0) return fail(AvError(r));
    const AVCodec* decoder = nullptr;
    m.stream = av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (m.stream < 0 || !decoder) return fail("no video in the file");
    m.hasAudio = av_find_best_stream(m.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    m.codec = avcodec_alloc_context3(decoder);
    if (!m.codec) return fail("out of memory");
    // Copies what the file says about the stream, such as its size and codec headers, and has to
    // come before the decoder is opened.
    avcodec_parameters_to_context(m.codec, m.format->streams[m.stream]->codecpar);
    // One decoding thread: every further frame thread keeps pictures of its own in flight.
    m.codec->thread_count = 1;
    if (int r = avcodec_open2(m.codec, decoder, nullptr); r < 0) return fail(AvError(r));
    if (m.codec->width <= 0 || m.codec->height <= 0 || m.codec->width > kMaxSide ||
        m.codec->height > kMaxSide)
        return fail("unsupported frame size");
    m.packet = av_packet_alloc();
    m.frame = av_frame_alloc();
    if (!m.packet || !m.frame) return fail("out of memory");
    return true;
}

void VideoDecoder::Close() { _impl->Close(); }
bool VideoDecoder::IsOpen() const { return _impl->codec != nullptr; }
int VideoDecoder::Width() const { return _impl->codec ? _impl->codec->width : 0; }
int VideoDecoder::Height() const { return _impl->codec ? _impl->codec->height : 0; }
bool VideoDecoder::HasAudio() const { return _impl->hasAudio; }

// Prefers the average rate and falls back to libav's estimate when the average is unknown; 0 means
// neither is known. A rate of 30000/1001 comes out as about 29.97.
double VideoDecoder::FrameRate() const {
    if (!_impl->format) return 0;
    AVRational r = _impl->format->streams[_impl->stream]->avg_frame_rate;
    if (r.num <= 0 || r.den <= 0) r = _impl->format->streams[_impl->stream]->r_frame_rate;
    return r.num > 0 && r.den > 0 ? av_q2d(r) : 0;
}

// The stream counts its length in its own time base, the container in AV_TIME_BASE units, so
// 2500000 there is 2.5 seconds. 0 means the length is unknown.
double VideoDecoder::Duration() const {
    if (!_impl->format) return 0;
    const AVStream* s = _impl->format->streams[_impl->stream];
    if (s->duration > 0) return double(s->duration) * av_q2d(s->time_base);
    if (_impl->format->duration > 0) return double(_impl->format->duration) / AV_TIME_BASE;
    return 0;
}

// Leaves the picture waiting, so repeated calls give the same time until ReadFrame is called. On
// false, time is not touched.
bool VideoDecoder::NextFrameTime(double& time) {
    Impl& m = *_impl;
    if (!m.Decode()) return false;
    time = m.TimeOf(m.frame);
    return true;
}

bool VideoDecoder::ReadFrame(VideoFrame& out) {
    Impl& m = *_impl;
    if (!m.Decode()) return false;
    // The decoded picture goes whatever happens below, so a bad one cannot stall the clip.
    m.pending = false;
    // Releases the picture's buffers on every way out, early returns included. The frame object
    // itself stays allocated for the next Decode.
    struct Unref {
        AVFrame* f;
        ~Unref() { av_frame_unref(f); }
    } unref{m.frame};
    const int w = m.frame->width, h = m.frame->height;
    // Open checked the size announced for the stream, but a single picture can differ from it, so
    // the limit is applied again before the output buffer is sized.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    if (!m.sws || m.swsW != w || m.swsH != h || m.swsFmt != m.frame->format) {
        sws_freeContext(m.sws);
        m.sws = sws_getContext(w, h, AVPixelFormat(m.frame->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
        m.swsW = w;
        m.swsH = h;
        m.swsFmt = m.frame->format;
        if (!m.sws) return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(std::size_t(w) * h * 4);
    uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    // Rows are packed without padding, four bytes a pixel: 640 by 360 gives a stride of 2560 and
    // 921600 bytes in all.
    int dstStride[4] = {w * 4, 0, 0, 0};
    sws_scale(m.sws, m.frame->data, m.frame->linesize, 0, h, dst, dstStride);
    out.time = m.TimeOf(m.frame);
    return true;
}

bool VideoDecoder::Rewind() {
    Impl& m = *_impl;
    if (!m.codec) return false;
    if (av_seek_frame(m.format, m.stream,
                      m.format->streams[m.stream]->start_time == AV_NOPTS_VALUE
                          ? 0
                          : m.format->streams[m.stream]->start_time,
                      AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // The seek moves only the file position. The decoder must also forget its buffered pictures
    // and leave its end state, or it would go on reporting the end after a clip has played
    // through; clearing flushing lets Decode feed packets again.
    avcodec_flush_buffers(m.codec);
    av_frame_unref(m.frame);
    m.pending = false;
    m.flushing = false;
    return true;
}

}  // namespace sc
