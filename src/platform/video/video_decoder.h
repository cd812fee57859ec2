#pragma once
// Video files decoded with libavformat/libavcodec into RGBA frames.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sc {

struct VideoFrame {
    int width = 0, height = 0;
    double time = 0;                 // seconds from the start of the clip
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
};

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the first video stream. False and a one-line error when it cannot.
    bool Open(const std::filesystem::path& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const;

    int Width() const;
    int Height() const;
    double FrameRate() const;  // frames per second, 0 if unknown
    double Duration() const;   // seconds, 0 if unknown
    bool HasAudio() const;

    // The next frame; false at the end of the clip or on a decoding error.
    bool ReadFrame(VideoFrame& frame);
    // The time of the frame ReadFrame gives next, decoding it but not yet converting it;
    // false at the end of the clip.
    bool NextFrameTime(double& time);
    // Back to the first frame.
    bool Rewind();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace sc
