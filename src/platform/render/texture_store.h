#pragma once
// Owns every image the game draws, as RGBA pages in memory. Small images are packed into
// shared atlas pages; big or frequently updated ones get a page of their own. Backends read
// the pages (the accelerated one uploads a page again when its version changes).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/draw_types.h"

namespace sc {

struct TexturePage {
    int width = 0, height = 0;
    // Straight alpha, rows top to bottom. Empty once a renderer that keeps its own copy has it
    // and every picture on the page can be drawn again (TextureStore::Uploaded); a reader that
    // needs them back asks TextureStore::PageWithPixels.
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 1;  // bumped on every change
    bool linear = true;         // bilinear sampling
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

    // Pictures added to an atlas page after its pixels went, each with its rim, until the
    // renderer has taken them (w * h * 4 bytes at x, y).
    struct Piece {
        std::uint64_t version;
        int x, y, w, h;
        std::vector<std::uint8_t> rgba;
    };
    std::vector<Piece> pieces;
    // Whether the pieces hold every change after `seen`.
    bool PiecesSince(std::uint64_t seen) const;

    // A coarse alpha mask that stays when the pixels go: per cell of kMaskCell texels a side,
    // its one-texel rim included (bilinear sampling reads it), whether some texel is not clear
    // and how many are opaque.
    static constexpr int kMaskCell = 16;
    int maskCols = 0, maskRows = 0;
    std::vector<std::uint8_t> inked;
    std::vector<std::uint16_t> opaque;
    enum class Cover : std::uint8_t { Clear = 0, Opaque = 1, Mixed = 2 };
    Cover CellCover(int col, int row) const;
};

class TextureStore {
public:
    static TextureStore& Instance();

    // Draws an image's pixels again (width * height * 4 bytes), for a page whose pixels went.
    using Redraw = std::function<bool(std::vector<std::uint8_t>& rgba)>;

    // An image from straight-alpha RGBA pixels (width * height * 4 bytes). Images up to
    // kAtlasMaxSide on both sides go into a shared atlas page unless ownPage is set.
    // Returns the white handle (and logs) when the size or the pixel count is wrong. With
    // `redraw`, the page's pixels may go once a renderer holds a copy (Uploaded).
    TextureHandle Create(int width, int height, const std::uint8_t* rgba, bool ownPage = false,
                         Redraw redraw = {});
    // Replaces the pixels of an own-page image of the same size (video frames, render targets).
    bool Update(const TextureHandle& handle, const std::uint8_t* rgba);

    // A renderer that keeps its own copy of the page has it as of `version`: the pieces it took
    // go, and the pixels too when every picture on the page can be drawn again.
    void Uploaded(std::uint32_t page, std::uint64_t version);
    // The page with its pixels, drawn again if they went (a renderer that lost its copy, the
    // software renderer, a screenshot).
    const TexturePage* PageWithPixels(std::uint32_t page);
    // Whether a renderer's copy may stand in for the pixels (off: they always stay).
    void SetPixelsGoAfterUpload(bool on) { _pixelsGo = on; }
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
    // What is on a page, to draw it again: each image at x, y (inside its rim on an atlas).
    struct Image {
        int x, y, w, h;
        bool rim;
        Redraw redraw;
    };
    struct Contents {
        std::vector<Image> images;
        bool redrawable = true;
    };
    std::vector<TexturePage> _pages;
    std::vector<Contents> _contents;
    std::vector<std::unique_ptr<Atlas>> _atlases;
    bool _pixelsGo = true;
};

}  // namespace sc
