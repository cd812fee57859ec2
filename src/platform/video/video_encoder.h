#pragma once
// Pictures in, a video file out: RGBA frames encoded with libavcodec (H.264 when the encoder is
// there, MPEG-4 part 2 otherwise) into an MP4 file that VideoDecoder reads. The game's tutorial
// clips are made with it. The same frames and options give the same bytes.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sc {

class VideoEncoder {
public:
    struct Options {
        int width = 0, height = 0;  // even, 16 to 4096
        int framesPerSecond = 30;
        // Constant quality: higher is smaller and blurrier (H.264's CRF, 0 to 51).
        int quality = 28;
    };

    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Creates the file (through a temporary one, renamed into place by Finish). False and a
    // one-line error when the size is wrong or the file or encoder cannot be opened.
    bool Open(const std::filesystem::path& path, const Options& options, std::string* error = nullptr);
    // One frame of width * height * 4 bytes, top row first, straight alpha (alpha is dropped).
    bool AddFrame(const std::uint8_t* rgba, std::string* error = nullptr);
    // Flushes the encoder and closes the file; false (and no file) when anything failed.
    bool Finish(std::string* error = nullptr);
    int FramesAdded() const { return _frames; }
    // The encoder's name ("libx264", "mpeg4").
    std::string CodecName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _frames = 0;
};

}  // namespace sc
