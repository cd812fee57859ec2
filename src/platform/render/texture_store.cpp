/*
 * Keeps images in a list of pages, where a handle's page number is the index into that list.
 * Create packs small images into shared atlas pages and gives the others a page of their own,
 * which Update and Release can then work on. Writing into an existing page raises its version and
 * records a rectangle, and ChangedSince merges those rectangles so that a reader with an older
 * copy can refresh one area.
 */
#include "platform/render/texture_store.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/render/atlas_packer.h"

namespace sc {

struct TextureStore::Atlas {
    std::uint32_t page;
    AtlasPacker packer{kAtlasSide, kAtlasSide};
};

bool TexturePage::ChangedSince(std::uint64_t seen, int& x0, int& y0, int& x1, int& y1) const {
    if (seen == version) {
        x0 = y0 = x1 = y1 = 0;
        return true;
    }
    // Every version after `seen` must be in the list.
    if (seen > version || changes.empty() || changes.front().version > seen + 1) return false;
    // Starts inside out so the first newer change sets all four sides. With seen = 3 and changes 2
    // to 5, only 4 and 5 are merged; their bounding box may also cover unchanged texels.
    x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (const Change& c : changes) {
        if (c.version <= seen) continue;
        x0 = std::min(x0, c.x0), y0 = std::min(y0, c.y0);
        x1 = std::max(x1, c.x1), y1 = std::max(y1, c.y1);
    }
    return true;
}

void TexturePage::NoteChange(int cx0, int cy0, int cx1, int cy1) {
    ++version;
    // At version 40 the list holds 9 to 40, so a reader at 8 can still refresh in part, while one
    // at 7 has to copy the whole page.
    if (changes.size() >= kKeptChanges) changes.erase(changes.begin());
    changes.push_back({version, cx0, cy0, cx1, cy1});
}

TextureStore& TextureStore::Instance() {
    static TextureStore store;
    return store;
}

TextureStore::TextureStore() { Clear(); }

void TextureStore::Clear() {
    _pages.clear();
    _atlases.clear();
    TexturePage white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white.linear = false;
    // Has to go in first: page 0 is what the software renderer falls back to, and Update and
    // Release refuse it.
    _pages.push_back(std::move(white));
}

const TexturePage* TextureStore::Page(std::uint32_t page) const {
    if (page >= _pages.size() || !_pages[page].alive) return nullptr;
    // Pages sit by value in a vector, so a later Create or Clear can invalidate this pointer.
    return &_pages[page];
}

TextureHandle TextureStore::Create(int width, int height, const std::uint8_t* rgba, bool ownPage) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rgba == nullptr) {
        Log::Error("Texture of size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused");
        return {};
    }
    TextureHandle h;
    h.width = width;
    h.height = height;
    if (!ownPage && width <= kAtlasMaxSide && height <= kAtlasMaxSide) {
        // One texel of border around each image, copied from its edge, so bilinear sampling at
        // the rim never reads a neighbour.
        const int pw = width + 2, ph = height + 2;
        Atlas* target = nullptr;
        std::optional<AtlasPacker::Spot> spot;
        for (auto& a : _atlases) {
            spot = a->packer.Insert(pw, ph);
            if (spot) {
                target = a.get();
                break;
            }
        }
        if (!target) {
            TexturePage page;
            page.width = page.height = kAtlasSide;
            page.rgba.assign(static_cast<size_t>(kAtlasSide) * kAtlasSide * 4, 0);
            _pages.push_back(std::move(page));
            _atlases.push_back(std::make_unique<Atlas>());
            target = _atlases.back().get();
            target->page = static_cast<std::uint32_t>(_pages.size() - 1);
            // An image at the 512 limit takes 514 x 514 with its border, well under the 2048 side
            // of the new page.
            spot = target->packer.Insert(pw, ph);
        }
        // Taken only now because the push_back above may have moved the pages.
        TexturePage& page = _pages[target->page];
        for (int y = -1; y <= height; ++y) {
            // Rows -1 and height are the border and repeat the nearest image row; the two 4-byte
            // copies below do the same for the left and right columns.
            int sy = y < 0 ? 0 : (y >= height ? height - 1 : y);
            std::uint8_t* dst = &page.rgba[((static_cast<size_t>(spot->y + 1 + y)) * page.width + spot->x) * 4];
            const std::uint8_t* src = rgba + static_cast<size_t>(sy) * width * 4;
            std::memcpy(dst, src, 4);
            std::memcpy(dst + 4, src, static_cast<size_t>(width) * 4);
            std::memcpy(dst + 4 + static_cast<size_t>(width) * 4, src + static_cast<size_t>(width - 1) * 4, 4);
        }
        page.NoteChange(spot->x, spot->y, spot->x + pw, spot->y + ph);
        h.page = target->page;
        // The coordinates leave the border out: a 30-wide image at spot x = 0 gets u0 = 1/2048 and
        // u1 = 31/2048.
        h.u0 = static_cast<float>(spot->x + 1) / page.width;
        h.v0 = static_cast<float>(spot->y + 1) / page.height;
        h.u1 = static_cast<float>(spot->x + 1 + width) / page.width;
        h.v1 = static_cast<float>(spot->y + 1 + height) / page.height;
        return h;
    }
    TexturePage page;
    page.width = width;
    page.height = height;
    page.rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    // Reuse a released slot so long runs of video frames do not grow the list.
    for (std::uint32_t i = 1; i < _pages.size(); ++i) {
        if (!_pages[i].alive) {
            // Continues the slot's numbering so that a copy of the released image cannot pass for
            // current. The new page has no recorded changes, so ChangedSince returns false for
            // older versions and the reader copies everything.
            page.version = _pages[i].version + 1;
            _pages[i] = std::move(page);
            h.page = i;
            return h;
        }
    }
    _pages.push_back(std::move(page));
    h.page = static_cast<std::uint32_t>(_pages.size() - 1);
    return h;
}

bool TextureStore::Update(const TextureHandle& handle, const std::uint8_t* rgba) {
    if (handle.page == 0 || handle.page >= _pages.size() || rgba == nullptr) return false;
    TexturePage& page = _pages[handle.page];
    // Atlas images fail here too, since their handles are at most 512 wide and the page is 2048.
    if (!page.alive || page.width != handle.width || page.height != handle.height) return false;
    std::memcpy(page.rgba.data(), rgba, page.rgba.size());
    page.NoteChange(0, 0, page.width, page.height);
    return true;
}

void TextureStore::Release(const TextureHandle& handle) {
    if (handle.page == 0 || handle.page >= _pages.size()) return;
    // An atlas page is shared, so freeing it for one image would take its neighbours along.
    for (auto& a : _atlases)
        if (a->page == handle.page) return;
    TexturePage& page = _pages[handle.page];
    page.alive = false;
    page.rgba.clear();
    page.rgba.shrink_to_fit();
    page.changes.clear();
    ++page.version;
}

}  // namespace sc
