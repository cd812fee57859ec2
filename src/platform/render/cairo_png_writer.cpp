/*
 * Converts between tightly packed RGBA bytes with straight alpha and PNG files, using a cairo
 * image surface as the go-between. Writing premultiplies each pixel into the surface, has cairo
 * encode it to memory and hands the bytes to FileService; reading lets cairo decode the file and
 * divides the alpha back out. Colours under partial alpha may therefore come back slightly
 * changed, and fully transparent pixels come back as black.
 */
#include <cairo.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/files/file_service.h"
#include "platform/render/render_backend.h"

namespace sc {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The pixel loop indexes rgba without further checks, so the exact size must hold here.
    // Widening before multiplying keeps a large picture from overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Screenshot has no pixels to write: " + path);
        return false;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        Log::Error("Screenshot surface could not be made: " + path);
        return false;
    }
    // cairo wants a flush before its pixels are touched directly, and a mark_dirty afterwards so
    // it notices the change.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const std::uint32_t a = p[3];
            // cairo keeps premultiplied native-endian ARGB.
            const std::uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255,
                                b = (p[2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    // Encoded in memory, then written through a fresh temporary: nothing at the path is
    // followed, and a picture is never left half written.
    std::vector<std::uint8_t> png;
    cairo_status_t st = cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), bytes, bytes + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    // Freed before the status is looked at, so both outcomes release the surface.
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        Log::Error("Could not write " + path + ": " + cairo_status_to_string(st));
        return false;
    }
    std::string error;
    if (!FileService::WriteFile(path, png, error, false)) {
        Log::Error("Could not write " + path + ": " + error);
        return false;
    }
    return true;
}

// On failure it returns false without logging and leaves width, height and rgba as they were.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    cairo_surface_flush(s);
    width = cairo_image_surface_get_width(s);
    height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const cairo_format_t format = cairo_image_surface_get_format(s);
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = row[x];
            // RGB24 leaves the top byte undefined, so such pixels are taken as opaque.
            const std::uint32_t a = format == CAIRO_FORMAT_RGB24 ? 255 : v >> 24;
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const std::uint32_t c[3] = {(v >> 16) & 255, (v >> 8) & 255, v & 255};
            // Undoes the premultiplying: 100 at alpha 128 gives (25500 + 64) / 128 = 199. Zero
            // alpha skips the division, and the cap holds a colour larger than its alpha to one
            // byte.
            for (int k = 0; k < 3; ++k)
                p[k] =
                    static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, (c[k] * 255 + a / 2) / a) : 0);
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(s);
    return true;
}

}  // namespace sc
