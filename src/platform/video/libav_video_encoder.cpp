/*
 * Encodes RGBA frames into an MP4 that is written under a temporary name and moved into place once
 * complete. The calls must come in the order Open, AddFrame for each picture, Finish;
 * headerWritten tells the later two whether a video is open. AddFrame converts the picture to YUV,
 * stamps it with the next tick and passes it to Impl::Encode, which Finish calls once more with
 * null to drain the encoder. When encoding or writing fails, the whole video is abandoned and its
 * temporary file removed.
 */
#include <algorithm>

#include "platform/video/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/video/libav_error.h"

namespace sc {

namespace {
// The error text in Open spells this limit out, so the two have to change together.
constexpr int kMaxSide = 4096;
}  // namespace

struct VideoEncoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::filesystem::path path, temp;
    bool headerWritten = false;
    // Number of the next frame, in ticks of the codec's time base, where one tick is one frame.
    std::int64_t pts = 0;
    std::string codecName;

    ~Impl() { Abandon(); }
    // Open opens the output file itself, and avformat_free_context does not close it, so it is
    // closed here first. The stream belongs to the format context and is only forgotten, not
    // freed.
    void Free() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(sws);
        sws = nullptr;
        avcodec_free_context(&codec);
        if (format) {
            if (format->pb) avio_closep(&format->pb);
            avformat_free_context(format);
            format = nullptr;
        }
        stream = nullptr;
        headerWritten = false;
    }
    // Closes everything and removes the unfinished file.
    void Abandon() {
        // Read before Free, which sets format to null. The destructor comes through here too, so a
        // video dropped without Finish leaves no partial file behind.
        const bool hadFile = format != nullptr;
        Free();
        if (hadFile && !temp.empty()) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
        }
        temp.clear();
    }
    // Sends one frame (or the end, with null) and writes what the encoder gives back.
    bool Encode(AVFrame* f, std::string* error) {
        if (int r = avcodec_send_frame(codec, f); r < 0) {
            if (error) *error = "encoding failed: " + AvError(r);
            return false;
        }
        for (;;) {
            const int r = avcodec_receive_packet(codec, packet);
            // Both are normal endings: EAGAIN means the encoder wants another frame, EOF that it
            // is empty after the null frame. One frame may give no packet at first and several
            // later, hence the loop.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) {
                if (error) *error = "encoding failed: " + AvError(r);
                return false;
            }
            // Every frame lasts one tick; without it the file's last frame has no length and
            // players drop it.
            if (packet->duration == 0) packet->duration = 1;
            // The muxer may pick its own time base when the header is written. With 1/30 for the
            // codec and 1/15360 for the stream, tick 3 becomes 1536 and a duration of 1 becomes
            // 512, so the duration must be set before this.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int w = av_interleaved_write_frame(format, packet);
            av_packet_unref(packet);
            if (w < 0) {
                if (error) *error = "writing failed: " + AvError(w);
                return false;
            }
        }
    }
};

VideoEncoder::VideoEncoder() : _impl(std::make_unique<Impl>()) {}
VideoEncoder::~VideoEncoder() = default;

std::string VideoEncoder::CodecName() const { return _impl->codecName; }

// Gives up any video still in progress before starting. Each later failure goes through fail,
// which frees what was built so far and removes the temporary file.
bool VideoEncoder::Open(const std::filesystem::path& path, const Options& o, std::string* error) {
    Impl& m = *_impl;
    m.Abandon();
    _frames = 0;
    auto fail = [&](const std::string& text) {
        if (error) *error = path.filename().string() + ": " + text;
        m.Abandon();
        return false;
    };
    // Sides must be even because YUV 4:2:0 keeps one colour sample for each block of two by two
    // pixels.
    if (o.width < 16 || o.height < 16 || o.width > kMaxSide || o.height > kMaxSide || o.width % 2 ||
        o.height % 2)
        return fail("the frame size must be even and 16 to 4096 pixels a side");
    if (o.framesPerSecond < 1 || o.framesPerSecond > 120) return fail("frames per second must be 1 to 120");
    // The encoder's statistics would fill the terminal; errors come back through `error`.
    if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
    m.path = path;
    m.temp = path;
    m.temp += ".part";
    // The format is named outright because the ".part" ending gives libav nothing to recognise it
    // by.
    if (int r = avformat_alloc_output_context2(&m.format, nullptr, "mp4", m.temp.c_str()); r < 0 || !m.format)
        return fail(AvError(r));
    // No version strings or clock times in the file: the same frames make the same bytes.
    m.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (!encoder) encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!encoder) return fail("no video encoder (libx264 or mpeg4) in this libavcodec");
    m.codecName = encoder->name;
    m.stream = avformat_new_stream(m.format, nullptr);
    m.codec = avcodec_alloc_context3(encoder);
    if (!m.stream || !m.codec) return fail("out of memory");
    m.codec->width = o.width;
    m.codec->height = o.height;
    m.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame, so AddFrame can simply count: at 30 frames a second, frame 45 is shown
    // at 1.5 seconds.
    m.codec->time_base = AVRational{1, o.framesPerSecond};
    m.codec->framerate = AVRational{o.framesPerSecond, 1};
    // A key frame at least every two seconds, which bounds how far a player must decode after a
    // seek.
    m.codec->gop_size = o.framesPerSecond * 2;
    m.codec->thread_count = 1;  // threads would make the bytes depend on timing
    m.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 keeps the codec headers once in the file header instead of in the stream. The encoder
    // has to know this before it is opened.
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    if (m.codecName == "libx264") {
        av_dict_set(&opts, "preset", "slow", 0);
        av_dict_set(&opts, "tune", "animation", 0);
        av_dict_set(&opts, "crf", std::to_string(o.quality).c_str(), 0);
        // Plays wherever H.264 plays.
        av_dict_set(&opts, "profile", "high", 0);
        av_dict_set(&opts, "x264-params", "no-info=1", 0);
    } else {
        // Equal limits hold the quantiser at one value. Half the quality number is kept within 2
        // to 31: 20 gives 10, and 0 gives 2. As with crf, lower means a better picture.
        m.codec->qmin = m.codec->qmax = std::max(2, std::min(31, o.quality / 2));
    }
    const int opened = avcodec_open2(m.codec, encoder, &opts);
    // avcodec_open2 leaves the options it did not use in the dictionary, so it needs freeing on
    // success as well as on failure.
    av_dict_free(&opts);
    if (opened < 0) return fail("the encoder would not open: " + AvError(opened));
    // Done after opening, because the encoder only then has the headers that the file must carry.
    if (int r = avcodec_parameters_from_context(m.stream->codecpar, m.codec); r < 0) return fail(AvError(r));
    m.stream->time_base = m.codec->time_base;
    if (int r = avio_open(&m.format->pb, m.temp.c_str(), AVIO_FLAG_WRITE); r < 0)
        return fail("cannot write the file: " + AvError(r));
    AVDictionary* muxOpts = nullptr;
    // Puts the index at the front of the file when the trailer is written, so playback can start
    // before the whole file has arrived.
    av_dict_set(&muxOpts, "movflags", "+faststart", 0);
    const int header = avformat_write_header(m.format, &muxOpts);
    av_dict_free(&muxOpts);
    if (header < 0) return fail(AvError(header));
    m.headerWritten = true;
    m.frame = av_frame_alloc();
    m.packet = av_packet_alloc();
    if (!m.frame || !m.packet) return fail("out of memory");
    // av_frame_get_buffer works out the planes from these three fields, so they are set first.
    m.frame->format = m.codec->pix_fmt;
    m.frame->width = o.width;
    m.frame->height = o.height;
    if (int r = av_frame_get_buffer(m.frame, 0); r < 0) return fail(AvError(r));
    m.sws = sws_getContext(o.width, o.height, AV_PIX_FMT_RGBA, o.width, o.height, AV_PIX_FMT_YUV420P,
                           SWS_BICUBIC | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    if (!m.sws) return fail("no colour conversion");
    m.pts = 0;
    return true;
}

// rgba must hold width * height * 4 bytes with no padding between rows: 1280 by 720 means a stride
// of 5120 and 3686400 bytes.
bool VideoEncoder::AddFrame(const std::uint8_t* rgba, std::string* error) {
    Impl& m = *_impl;
    if (!m.headerWritten || !rgba) {
        if (error) *error = "the video is not open";
        return false;
    }
    // The encoder may still hold the previous picture's buffer. This gives the frame a new one in
    // that case, so the conversion does not paint over a picture yet to be encoded.
    if (int r = av_frame_make_writable(m.frame); r < 0) {
        if (error) *error = AvError(r);
        return false;
    }
    const std::uint8_t* src[1] = {rgba};
    const int stride[1] = {m.codec->width * 4};
    sws_scale(m.sws, src, stride, 0, m.codec->height, m.frame->data, m.frame->linesize);
    m.frame->pts = m.pts++;
    if (!m.Encode(m.frame, error)) {
        m.Abandon();
        return false;
    }
    ++_frames;
    return true;
}

// The order matters: drain the encoder, write the trailer, close the file, then rename it. A video
// without frames is an error and leaves no file.
bool VideoEncoder::Finish(std::string* error) {
    Impl& m = *_impl;
    if (!m.headerWritten) {
        if (error) *error = "the video is not open";
        return false;
    }
    if (_frames == 0) {
        if (error) *error = m.path.filename().string() + ": no frames";
        m.Abandon();
        return false;
    }
    if (!m.Encode(nullptr, error)) {
        m.Abandon();
        return false;
    }
    if (int r = av_write_trailer(m.format); r < 0) {
        if (error) *error = "writing failed: " + AvError(r);
        m.Abandon();
        return false;
    }
    const std::filesystem::path temp = m.temp, path = m.path;
    m.temp.clear();
    // Closing comes before the rename so that everything buffered is in the file. Until the
    // rename, an older video at path stays as it was.
    m.Free();
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        if (error) *error = path.filename().string() + ": cannot move it into place";
        return false;
    }
    return true;
}

}  // namespace sc
