// The browser build's art library: no SVG rasteriser runs in the page, so the pictures come
// from the atlases that the desktop art library drew at build time (tools/web_bake), found by
// the same keys as its disk cache: the SVG's content hash and the size. A size that was not
// baked is scaled from the nearest baked size of the same picture and logged once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/render/art_library.h"
#include "platform/render/texture_store.h"
#include "platform/render/web_baked_data.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace sc {

namespace fs = std::filesystem;

namespace {

// The state shared by all lookups: the parsed index, which stays for the whole run, and a small
// cache of decoded pages. A Spot is a page number and a rectangle in that page's pixels.
struct Baked {
    struct Spot {
        int page = 0, x = 0, y = 0, w = 0, h = 0;
    };
    bool loaded = false;
    nlohmann::json sources;
    std::map<std::string, Spot> images;                       // "<hash>-<w>x<h>"
    std::map<std::string, std::vector<std::string>> sizesOf;  // hash -> its keys
    // The last pages decoded; a page is 2048 wide, so two are kept at most.
    std::list<std::pair<int, RasterImage>> pages;
};

Baked& B() {
    static Baked b;
    if (b.loaded) return b;
    // Set before reading, so an index that fails is reported once and not read again; later calls
    // work with whatever was stored before the failure.
    b.loaded = true;
    std::ifstream in(WebBakedDir() / "art" / "index.json");
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        b.sources = j.at("sources");
        for (const auto& [key, v] : j.at("images").items()) {
            Baked::Spot s{v.at(0).get<int>(), v.at(1).get<int>(), v.at(2).get<int>()};
            // The hash ends at the first dash and the height starts after the last x: "00ab-64x32"
            // gives hash "00ab", width 64 and height 32. Keys without both marks are skipped,
            // while a size that is not a number throws and ends the reading of the index.
            const auto dash = key.find('-'), x = key.rfind('x');
            if (dash == std::string::npos || x == std::string::npos || x < dash) continue;
            s.w = std::stoi(key.substr(dash + 1, x - dash - 1));
            s.h = std::stoi(key.substr(x + 1));
            b.images[key] = s;
            // Each key listed here was just stored in images, so looking it up there later always
            // finds an entry.
            b.sizesOf[key.substr(0, dash)].push_back(key);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Baked art index could not be read: ") + e.what());
    }
    return b;
}

// Returns the decoded page, from the cache or from its PNG, or null when it cannot be decoded. The
// pointer leads into the cache and dies when the page is evicted, so callers copy what they need
// before asking for further pages.
const RasterImage* PageImage(int page) {
    Baked& b = B();
    for (auto it = b.pages.begin(); it != b.pages.end(); ++it)
        if (it->first == page) {
            // Moving a page to the front on each use makes the back the least recently used one.
            // Splicing relinks the node without copying the pixels.
            b.pages.splice(b.pages.begin(), b.pages, it);
            return &b.pages.front().second;
        }
    std::ifstream in(WebBakedDir() / "art" / ("atlas_" + std::to_string(page) + ".png"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // A file that cannot be opened leaves this empty, and the decoder then fails like it does on
    // damaged data. Failures are not cached, so the next request tries again.
    const std::string bytes = ss.str();
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever channels the file has, which the size computed for the
    // copy below depends on.
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w,
                                        &h, &n, 4);
    if (!px) {
        Log::Error("Baked art page " + std::to_string(page) + " could not be read");
        return nullptr;
    }
    RasterImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + std::size_t(w) * h * 4);
    stbi_image_free(px);
    b.pages.emplace_front(page, std::move(img));
    // The page just loaded is at the front, so eviction cannot hit the one being returned.
    if (b.pages.size() > 2) b.pages.pop_back();
    return &b.pages.front().second;
}

std::optional<RasterImage> Cut(const Baked::Spot& s) {
    const RasterImage* page = PageImage(s.page);
    // A rectangle reaching past the page's right or bottom edge gives no picture instead of a read
    // outside the pixels.
    if (!page || s.x + s.w > page->width || s.y + s.h > page->height) return std::nullopt;
    RasterImage img;
    img.width = s.w;
    img.height = s.h;
    img.rgba.resize(std::size_t(s.w) * s.h * 4);
    // Rows are copied one at a time because a page row is longer than a row of the cut.
    for (int y = 0; y < s.h; ++y)
        std::copy_n(&page->rgba[(std::size_t(s.y + y) * page->width + s.x) * 4], std::size_t(s.w) * 4,
                    &img.rgba[std::size_t(y) * s.w * 4]);
    return img;
}

// Bilinear resampling of straight-alpha pixels, weighted by alpha so clear pixels lend no colour.
RasterImage Scale(const RasterImage& src, int w, int h) {
    RasterImage out;
    out.width = w;
    out.height = h;
    out.rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Maps pixel centres to pixel centres. Going from 2 rows to 4, row 0 lands at -0.25 and is
        // clamped to 0, and row 3 lands at 1.25 and is clamped to 1, so edge rows repeat instead
        // of reading outside.
        const float fy = std::clamp((y + 0.5f) * src.height / h - 0.5f, 0.0f, float(src.height - 1));
        const int y0 = int(fy), y1 = std::min(y0 + 1, src.height - 1);
        const float ty = fy - y0;
        for (int x = 0; x < w; ++x) {
            const float fx = std::clamp((x + 0.5f) * src.width / w - 0.5f, 0.0f, float(src.width - 1));
            const int x0 = int(fx), x1 = std::min(x0 + 1, src.width - 1);
            const float tx = fx - x0;
            float acc[4] = {0, 0, 0, 0};
            const std::pair<std::size_t, float> taps[4] = {
                {(std::size_t(y0) * src.width + x0) * 4, (1 - tx) * (1 - ty)},
                {(std::size_t(y0) * src.width + x1) * 4, tx * (1 - ty)},
                {(std::size_t(y1) * src.width + x0) * 4, (1 - tx) * ty},
                {(std::size_t(y1) * src.width + x1) * 4, tx * ty}};
            for (const auto& [i, wgt] : taps) {
                // Alpha times the tap's weight is how much this tap's colour counts. Opaque red
                // and a clear pixel at half each sum to 127.5, and dividing the colour by that
                // gives full red again, with alpha rounded to 128.
                const float a = src.rgba[i + 3] * wgt;
                for (int c = 0; c < 3; ++c) acc[c] += src.rgba[i + c] * a;
                acc[3] += a;
            }
            std::uint8_t* o = &out.rgba[(std::size_t(y) * w + x) * 4];
            // When all taps are clear there is nothing to divide by, so the colour becomes 0.
            for (int c = 0; c < 3; ++c) o[c] = acc[3] > 0 ? std::uint8_t(std::lround(acc[c] / acc[3])) : 0;
            // The cap keeps float rounding in the weights from pushing alpha past what a byte
            // holds.
            o[3] = std::uint8_t(std::lround(std::min(255.0f, acc[3])));
        }
    }
    return out;
}

// Gives 16 lowercase hex digits with leading zeros, so 0xab ends in "ab" after fourteen zeros.
// Index keys must use this same form to be found.
std::string HashText(std::uint64_t h) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

}  // namespace

std::optional<RasterImage> ArtLibrary::Rasterize(const std::string&, int, int) {
    // Nothing draws SVG in the page; every picture was drawn when the page was built.
    return std::nullopt;
}

// Finds a picture's hash and native size by name in the baked index and remembers the result.
// Failures are remembered too, so a missing name is logged on its first request only.
const ArtLibrary::Source& ArtLibrary::Load(const std::string& name) {
    auto it = _sources.find(name);
    if (it != _sources.end()) return it->second;
    Source src;
    const nlohmann::json& sources = B().sources;
    // If the index could not be read, sources is a JSON null, in which find returns end, so the
    // name simply counts as not found.
    if (auto s = sources.find(name); s != sources.end() && s->is_object()) {
        try {
            // The hash is hex text in the index; Produce turns the number back into text to build
            // its lookup keys.
            src.hash = std::stoull(s->at("hash").get<std::string>(), nullptr, 16);
            src.nativeW = s->at("w").get<float>();
            src.nativeH = s->at("h").get<float>();
            src.ok = src.nativeW > 0 && src.nativeH > 0;
        } catch (const std::exception&) {
            src.ok = false;
        }
    }
    if (!src.ok) Log::Error("Art could not be loaded: " + name);
    return _sources.emplace(name, std::move(src)).first->second;
}

// Cuts the exact size when it was baked, otherwise scales another size of the same hash. The
// result is empty when the hash has no baked size or the page cannot supply the pixels.
std::optional<RasterImage> ArtLibrary::Produce(const Source& src, int width, int height, const std::string& key) {
    Baked& b = B();
    const std::string hash = HashText(src.hash);
    std::optional<RasterImage> img;
    if (auto spot = b.images.find(hash + "-" + std::to_string(width) + "x" + std::to_string(height));
        spot != b.images.end()) {
        img = Cut(spot->second);
        ++_diskHits;
    } else if (auto sizes = b.sizesOf.find(hash); sizes != b.sizesOf.end()) {
        // The nearest baked size at least as large, else the largest.
        const Baked::Spot* best = nullptr;
        // A size covering the request beats one that does not; among covering sizes the narrowest
        // wins, among the others the widest. With squares of 128, 256 and 64 baked, a request for
        // 100 takes 128 and a request for 300 takes 256.
        for (const std::string& k : sizes->second) {
            const Baked::Spot& s = b.images[k];
            const bool big = s.w >= width && s.h >= height;
            const bool bestBig = best && best->w >= width && best->h >= height;
            if (!best || (big && (!bestBig || s.w < best->w)) || (!big && !bestBig && s.w > best->w))
                best = &s;
        }
        if (best) {
            // Scales to exactly the requested width and height, so a baked size of other
            // proportions is stretched to fit.
            if (auto from = Cut(*best)) img = Scale(*from, width, height);
            ++_rasterized;
            Log::Warning("Art not baked at this size, scaled: " + key);
        }
    }
    return img;
}

}  // namespace sc
