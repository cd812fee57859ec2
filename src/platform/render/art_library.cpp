// What every art library backend shares: the cache key hash, the display sizes and the
// release of pictures no longer drawn. The drawing itself is the backend's (rsvg_, web_baked_).
#include "platform/render/art_library.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/render/texture_store.h"

namespace sc {

std::uint64_t ContentHash(const void* data, std::size_t size, std::uint64_t seed) {
    std::uint64_t h = seed;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

ArtLibrary& ArtLibrary::Instance() {
    static ArtLibrary lib;
    return lib;
}

void ArtLibrary::ClearMemory() {
    _sources.clear();
    _textures.clear();
    _displaySteps.clear();
    _lastAsked.clear();
}

bool ArtLibrary::Exists(const std::string& name) { return Load(name).ok; }

std::optional<std::pair<float, float>> ArtLibrary::NativeSize(const std::string& name) {
    const Source& s = Load(name);
    if (!s.ok) return std::nullopt;
    return std::make_pair(s.nativeW, s.nativeH);
}

void ArtLibrary::EndFrame() {
    ++_frame;
    if (_frame % 60) return;
    for (auto it = _lastAsked.begin(); it != _lastAsked.end();) {
        if (_frame - it->second <= kKeepFrames) {
            ++it;
            continue;
        }
        if (auto t = _textures.find(it->first); t != _textures.end()) {
            TextureStore::Instance().Release(t->second);
            _textures.erase(t);
        }
        // That size is no longer there to be reused.
        const std::size_t at = it->first.rfind('@');
        if (auto steps = _displaySteps.find(it->first.substr(0, at)); steps != _displaySteps.end()) {
            int w = 0, h = 0;
            if (std::sscanf(it->first.c_str() + at + 1, "%dx%d", &w, &h) == 2)
                steps->second.made.erase(std::max(w, h));
        }
        it = _lastAsked.erase(it);
    }
}

TextureHandle ArtLibrary::Get(const std::string& name, int width, int height) {
    width = std::clamp(width, 1, TextureStore::kMaxSide);
    height = std::clamp(height, 1, TextureStore::kMaxSide);
    std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        if (auto asked = _lastAsked.find(key); asked != _lastAsked.end()) asked->second = _frame;
        return it->second;
    }
    const Source& src = Load(name);
    TextureHandle handle;
    if (src.ok) {
        if (std::optional<RasterImage> img = Produce(src, width, height, key))
            handle = TextureStore::Instance().Create(img->width, img->height, img->rgba.data(), false,
                                                     [name, width, height](std::vector<std::uint8_t>& rgba) {
                                                         return Instance().Redraw(name, width, height, rgba);
                                                     });
        else
            Log::Error("Art could not be drawn: " + name);
    }
    _textures.emplace(key, handle);
    if (handle.width > TextureStore::kAtlasMaxSide || handle.height > TextureStore::kAtlasMaxSide)
        _lastAsked[key] = _frame;
    return handle;
}

bool ArtLibrary::Redraw(const std::string& name, int width, int height, std::vector<std::uint8_t>& rgba) {
    const Source& src = Load(name);
    if (!src.ok) return false;
    std::optional<RasterImage> img =
        Produce(src, width, height, name + "@" + std::to_string(width) + "x" + std::to_string(height));
    if (!img || img->width != width || img->height != height) return false;
    rgba = std::move(img->rgba);
    return true;
}

TextureHandle ArtLibrary::GetForDisplay(const std::string& name, float pixelWidth, float pixelHeight) {
    auto native = NativeSize(name);
    if (!native) return {};
    // Closer steps at the top, where a step is megabytes: a screen-sized picture (the scenery,
    // a popup's background, the wipe) is drawn from a raster not far above the size it shows.
    static const int kSteps[] = {16,  24,  32,  48,  64,   96,   128,  160,  192,  256,  320, 384,
                                 512, 640, 768, 896, 1024, 1152, 1280, 1408, 1536, 1792, 2048};
    float want = std::max(std::fabs(pixelWidth), std::fabs(pixelHeight));
    int step = kSteps[std::size(kSteps) - 1];
    for (int s : kSteps)
        if (s >= want) {
            step = s;
            break;
        }
    // A picture shrinking on screen (the transition's wipe closes from eight times its size)
    // keeps drawing from a raster up to twice the size it needs, instead of rasterising and
    // keeping a page at every step on the way down.
    Steps& steps = _displaySteps[name];
    std::map<int, std::uint64_t>& made = steps.made;
    Asked& asked = steps.asked[step];
    if (asked.last + 1 < _frame || asked.since > _frame) asked.since = _frame;
    asked.last = _frame;
    if (auto bigger = made.lower_bound(step); bigger != made.end()) {
        if (bigger->first <= 2 * step) step = bigger->first;
    } else if (!made.empty()) {
        // Growing: a smaller raster drawn in an earlier frame serves, scaled up, until this size
        // has been asked for a while (the picture came to rest) or is more than twice as big.
        // Every size on the way up would otherwise be drawn and kept.
        auto largest = std::prev(made.end());
        const bool resting = _frame - asked.since >= kSettleFrames;
        if (!resting && largest->second < _frame && 2 * largest->first >= step) step = largest->first;
    }
    made[step] = _frame;
    if (steps.asked.size() > 32) {
        // Only the latest sizes matter.
        for (auto a = steps.asked.begin(); a != steps.asked.end();)
            a = a->second.last + 1 < _frame ? steps.asked.erase(a) : std::next(a);
    }
    float aspect = native->first / native->second;
    int w = aspect >= 1 ? step : std::max(1, static_cast<int>(std::lround(step * aspect)));
    int h = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(step / aspect))) : step;
    return Get(name, w, h);
}

}  // namespace sc
