/*
 * Turns SVG art into straight-alpha pixels with librsvg and cairo, and keeps finished rasters in a
 * disk cache. Load reads a named source once and records its native size and content hash. Produce
 * uses that hash and the wanted size to look for a cached raster, and only on a miss calls
 * Rasterize and writes the result back. Since the key comes from the SVG's bytes, an edited
 * picture gets its own cache file and does not pick up the old one.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/files/file_service.h"
#include "platform/render/art_library.h"
#include "platform/render/texture_store.h"

namespace sc {

namespace fs = std::filesystem;

// The document is scaled into the viewport under its own aspect-ratio rules, so a size of another
// shape can leave transparent margins. Returns nothing for a side outside 1..kMaxSide, for
// unreadable SVG and for a failed render.
std::optional<RasterImage> ArtLibrary::Rasterize(const std::string& svg, int width, int height) {
    if (width <= 0 || height <= 0 || width > TextureStore::kMaxSide || height > TextureStore::kMaxSide)
        return std::nullopt;
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
    if (!h) {
        if (err) g_error_free(err);
        return std::nullopt;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    gboolean ok = rsvg_handle_render_document(h, cr, &viewport, &err);
    // The context and the handle are finished with whether or not rendering worked; the surface
    // lives on because it holds the pixels.
    cairo_destroy(cr);
    g_object_unref(h);
    if (!ok) {
        if (err) g_error_free(err);
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    // Cairo may still hold back drawing, so it is flushed before the pixels are read directly.
    cairo_surface_flush(s);
    RasterImage img;
    img.width = width;
    img.height = height;
    img.rgba.resize(static_cast<size_t>(width) * height * 4);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Cairo may pad its rows, so they are stepped by the stride and not by width * 4. Each pixel
    // is one native-endian 32-bit word with alpha in its top byte.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            std::uint32_t a = p >> 24;
            std::uint8_t* o = &img.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Fully transparent pixels have no colour to recover, and the divisions below need a
            // non-zero alpha.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Back from premultiplied to straight alpha.
            o[0] = static_cast<std::uint8_t>(
                std::min<std::uint32_t>(255, (((p >> 16) & 255) * 255 + a / 2) / a));
            // Adding a / 2 rounds to the nearest value: a stored 64 at alpha 128 gives (64 * 255 +
            // 64) / 128 = 128.
            o[1] =
                static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (((p >> 8) & 255) * 255 + a / 2) / a));
            o[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, ((p & 255) * 255 + a / 2) / a));
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(s);
    return img;
}

// Failed loads are stored as well, with ok left unset, so a bad name is read and logged once.
const ArtLibrary::Source& ArtLibrary::Load(const std::string& name) {
    auto it = _sources.find(name);
    if (it != _sources.end()) return it->second;
    Source src;
    // Names are relative to content/art; refuse anything that climbs out of it.
    bool safe = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    fs::path path = Paths::Content("art") / (name + ".svg");
    std::ifstream in(path, std::ios::binary);
    if (safe && in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        src.bytes = ss.str();
        GError* err = nullptr;
        RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(src.bytes.data()),
                                                  src.bytes.size(), &err);
        if (h) {
            gdouble w = 0, hh = 0;
            // An SVG sized in percentages has no pixel size of its own; the logical rectangle of
            // the whole document (null id) is used then.
            if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh) || w <= 0 || hh <= 0) {
                RsvgRectangle ink{}, logical{};
                if (rsvg_handle_get_geometry_for_element(h, nullptr, &ink, &logical, nullptr)) {
                    w = logical.width;
                    hh = logical.height;
                }
            }
            g_object_unref(h);
            if (w > 0 && hh > 0) {
                src.ok = true;
                src.nativeW = static_cast<float>(w);
                src.nativeH = static_cast<float>(hh);
                src.hash = ContentHash(src.bytes.data(), src.bytes.size());
            }
        }
        if (err) g_error_free(err);
    }
    if (!src.ok) Log::Error("Art could not be loaded: " + name);
    return _sources.emplace(name, std::move(src)).first->second;
}

namespace {

constexpr std::uint32_t kCacheMagic = 0x53434152;  // "SCAR"

// Hash 0x1f at 64 by 32 gives "000000000000001f-64x32.rgba", so each size of a picture has a file
// of its own.
fs::path CacheFile(std::uint64_t hash, int w, int h) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(hash), w, h);
    return Paths::CacheDir() / "art" / buf;
}

std::optional<RasterImage> ReadCache(const fs::path& file, int w, int h) {
    // Only a regular file is opened: a FIFO or a device in the cache would block or worse.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint32_t header[3] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A stale or damaged cache file is just ignored and rebuilt.
    if (!in || header[0] != kCacheMagic || header[1] != static_cast<std::uint32_t>(w) ||
        header[2] != static_cast<std::uint32_t>(h))
        return std::nullopt;
    RasterImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    in.read(reinterpret_cast<char*>(img.rgba.data()), static_cast<std::streamsize>(img.rgba.size()));
    // A file cut short is refused here, so it cannot show up as a half-empty picture.
    if (in.gcount() != static_cast<std::streamsize>(img.rgba.size())) return std::nullopt;
    return img;
}

// The file is 12 header bytes and then the rows: 64 by 32 takes 12 + 8192 = 8204 bytes. Failures
// are dropped, as the picture is already in memory and can be rasterised again.
void WriteCache(const fs::path& file, const RasterImage& img) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return;
    // Through a fresh temporary of its own, so two games starting together never write one
    // file and nothing planted in the cache is followed. Rebuildable: not flushed to disk.
    std::vector<std::uint8_t> bytes(sizeof(std::uint32_t) * 3 + img.rgba.size());
    const std::uint32_t header[3] = {kCacheMagic, static_cast<std::uint32_t>(img.width),
                                     static_cast<std::uint32_t>(img.height)};
    std::memcpy(bytes.data(), header, sizeof header);
    std::copy(img.rgba.begin(), img.rgba.end(), bytes.begin() + sizeof header);
    std::string error;
    FileService::WriteFile(file, bytes, error, false);
}

}  // namespace

// _rasterized counts attempts, failed ones included; a failed one leaves nothing in the cache.
std::optional<RasterImage> ArtLibrary::Produce(const Source& src, int width, int height, const std::string&) {
    const fs::path file = CacheFile(src.hash, width, height);
    std::optional<RasterImage> img = ReadCache(file, width, height);
    if (img) {
        ++_diskHits;
        return img;
    }
    img = Rasterize(src.bytes, width, height);
    ++_rasterized;
    if (img) WriteCache(file, *img);
    return img;
}

}  // namespace sc
