// The browser build's clip decoder: no video codec runs in the page, so each clip was decoded
// at build time (scripts/web-bake.sh) into JPEG frames at a lower rate, with an index that
// gives the rate and the frame count, in a folder of the clip's own name: the page's
// content/video/NAME.mp4 is that folder, so the game finds its clips where it always does.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/video/video_decoder.h"

#define STBI_NO_STDIO
#include <stb_image.h>

namespace sc {

namespace fs = std::filesystem;

struct VideoDecoder::Impl {
    fs::path folder;
    int width = 0, height = 0, frames = 0, next = 0;
    double rate = 0;
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const fs::path& path, std::string* error) {
    Close();
    auto impl = std::make_unique<Impl>();
    impl->folder = path;
    std::ifstream in(impl->folder / "index.json");
    try {
        const nlohmann::json j = nlohmann::json::parse(in);
        impl->width = j.at("width").get<int>();
        impl->height = j.at("height").get<int>();
        impl->frames = j.at("frames").get<int>();
        impl->rate = j.at("rate").get<double>();
    } catch (const std::exception&) {
        if (error) *error = "no baked frames for " + path.filename().string();
        return false;
    }
    if (impl->width <= 0 || impl->height <= 0 || impl->frames <= 0 || impl->rate <= 0) {
        if (error) *error = "baked frames of " + path.filename().string() + " are damaged";
        return false;
    }
    _impl = std::move(impl);
    return true;
}

void VideoDecoder::Close() { _impl.reset(); }
bool VideoDecoder::IsOpen() const { return _impl != nullptr; }
int VideoDecoder::Width() const { return _impl ? _impl->width : 0; }
int VideoDecoder::Height() const { return _impl ? _impl->height : 0; }
double VideoDecoder::FrameRate() const { return _impl ? _impl->rate : 0; }
double VideoDecoder::Duration() const { return _impl ? _impl->frames / _impl->rate : 0; }
// The clips are silent tutorial pages; their sound was never baked.
bool VideoDecoder::HasAudio() const { return false; }

bool VideoDecoder::NextFrameTime(double& time) {
    if (!_impl || _impl->next >= _impl->frames) return false;
    time = _impl->next / _impl->rate;
    return true;
}

bool VideoDecoder::ReadFrame(VideoFrame& frame) {
    if (!_impl || _impl->next >= _impl->frames) return false;
    // A frame that will not load is passed over, so a damaged one cannot stall the clip.
    const int index = _impl->next++;
    char name[32];
    std::snprintf(name, sizeof name, "%04d.jpg", index + 1);
    std::ifstream in(_impl->folder / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w,
                                        &h, &n, 4);
    if (!px) return false;
    if (w != _impl->width || h != _impl->height) {
        stbi_image_free(px);
        return false;
    }
    frame.width = w;
    frame.height = h;
    frame.time = index / _impl->rate;
    frame.rgba.assign(px, px + std::size_t(w) * h * 4);
    stbi_image_free(px);
    return true;
}

bool VideoDecoder::Rewind() {
    if (!_impl) return false;
    _impl->next = 0;
    return true;
}

}  // namespace sc
