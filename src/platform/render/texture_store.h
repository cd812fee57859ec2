#pragma once
// Owns every image the game draws, as RGBA pages in memory. Small images are packed into
// shared atlas pages; big or frequently updated ones get a page of their own. Backends read
// the pages (the accelerated one uploads a page again when its version changes).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/draw_types.h"

namespace sc {

struct TexturePage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
    std::uint64_t version = 1;       // bumped on every change
    bool linear = true;              // bilinear sampling
    bool alive = true;

    // The rectangle [x0, x1) x [y0, y1) that changed to make a version.
    struct Change {
        std::uint64_t version;
        int x0, y0, x1, y1;
    };
    static constexpr std::size_t kKeptChanges = 32;
    std::vector<Change> changes;  // the latest ones, oldest first
    // What changed after `seen` up to now, so a copy of the page (a GPU texture) can be brought up to
    // date part by part. False when that is not known any more: copy all of it.
    bool ChangedSince(std::uint64_t seen, int& x0, int& y0, int& x1, int& y1) const;
    void NoteChange(int x0, int y0, int x1, int y1);
};

class TextureStore {
public:
    static TextureStore& Instance();

    // An image from straight-alpha RGBA pixels (width * height * 4 bytes). Images up to
    // kAtlasMaxSide on both sides go into a shared atlas page unless ownPage is set.
    // Returns the white handle (and logs) when the size or the pixel count is wrong.
    TextureHandle Create(int width, int height, const std::uint8_t* rgba, bool ownPage = false);
    // Replaces the pixels of an own-page image of the same size (video frames, render targets).
    bool Update(const TextureHandle& handle, const std::uint8_t* rgba);
    // Frees an own-page image; atlas images stay until Clear.
    void Release(const TextureHandle& handle);

    const TexturePage* Page(std::uint32_t page) const;
    std::uint32_t PageCount() const { return static_cast<std::uint32_t>(_pages.size()); }
    // Drops every image (tests). The white page survives.
    void Clear();

    static constexpr int kAtlasSide = 2048;
    static constexpr int kAtlasMaxSide = 512;
    static constexpr int kMaxSide = 8192;

private:
    TextureStore();
    struct Atlas;
    std::vector<TexturePage> _pages;
    std::vector<std::unique_ptr<Atlas>> _atlases;
};

}  // namespace sc
