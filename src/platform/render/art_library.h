#pragma once
// SVG art by name ("demo/star" is content/art/demo/star.svg), rasterised at the pixel size it
// is drawn at and kept as textures. Rasterised images are also cached on disk under
// Paths::CacheDir()/art, keyed by a hash of the SVG's bytes and the size, so a second start
// skips the rasteriser.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/draw_types.h"

namespace sc {

struct RasterImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha
};

class ArtLibrary {
public:
    static ArtLibrary& Instance();

    // The art at exactly width x height pixels (the picture is fitted inside, keeping its
    // aspect). A missing or broken file is logged once by name and yields the white handle.
    TextureHandle Get(const std::string& name, int width, int height);
    // The same, with the size rounded up to a few steps so that a sprite whose size is being
    // animated does not rasterise on every frame. The aspect follows the picture. A picture
    // growing on screen (popping in, a wipe opening) is drawn scaled up from the size it had, up
    // to twice it, and drawn at its own size once it has held that size for kSettleFrames.
    TextureHandle GetForDisplay(const std::string& name, float pixelWidth, float pixelHeight);
    static constexpr std::uint64_t kSettleFrames = 6;
    // The picture's own size in pixels (its width/height or viewBox); nothing when unreadable.
    std::optional<std::pair<float, float>> NativeSize(const std::string& name);
    bool Exists(const std::string& name);

    // Rasterises SVG text without touching the library or the disk cache.
    static std::optional<RasterImage> Rasterize(const std::string& svg, int width, int height);

    // Called once a drawn frame (FrameRenderer): a picture with a page of its own that was not
    // asked for in the last kKeepFrames frames gives its page back; asked for again, it comes
    // from the disk cache. A screen's backgrounds (and a transition's wipe) so do not stay after
    // it has gone.
    void EndFrame();
    static constexpr std::uint64_t kKeepFrames = 180;

    // Counters so tests can see whether the cache was used.
    int RasterizeCount() const { return _rasterized; }
    int DiskHitCount() const { return _diskHits; }
    void ClearMemory();

private:
    struct Source {
        bool ok = false;
        std::string bytes;
        std::uint64_t hash = 0;
        float nativeW = 0, nativeH = 0;
    };
    const Source& Load(const std::string& name);
    // The picture at a size, from this build's source of pictures (drawn and cached, or baked);
    // `key` names it in log lines.
    std::optional<RasterImage> Produce(const Source& src, int width, int height, const std::string& key);
    // The picture at a size once more, for a texture page whose pixels went to the renderer.
    bool Redraw(const std::string& name, int width, int height, std::vector<std::uint8_t>& rgba);
    std::map<std::string, Source> _sources;
    std::map<std::string, TextureHandle> _textures;
    std::map<std::string, std::uint64_t> _lastAsked;  // own-page pictures: the frame last asked for
    std::uint64_t _frame = 0;
    // GetForDisplay's sizes per name: the frame each was last drawn from, and since when each
    // size asked for has been asked for without a break.
    struct Asked {
        std::uint64_t since = 0, last = 0;
    };
    struct Steps {
        std::map<int, std::uint64_t> made;
        std::map<int, Asked> asked;
    };
    std::map<std::string, Steps> _displaySteps;
    int _rasterized = 0, _diskHits = 0;
};

// 64-bit FNV-1a, enough to key cached images by content.
std::uint64_t ContentHash(const void* data, std::size_t size, std::uint64_t seed = 1469598103934665603ull);

}  // namespace sc
