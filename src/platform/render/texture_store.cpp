/*
 * Keeps pictures as texture pages: small ones are packed into shared atlas pages, larger ones and
 * those asking for it get a page of their own, and page 0 is a single white texel. The page list
 * and the contents list run in parallel by page index, so both must grow together. Create, Update
 * and Release raise a page's version, which lets a renderer work out what its copy lacks through
 * ChangedSince or PiecesSince and report back through Uploaded. Uploaded may then drop the pixels
 * of a page whose pictures can all be drawn again, and PageWithPixels rebuilds them when a reader
 * needs them.
 */
#include "platform/render/texture_store.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/render/atlas_packer.h"

namespace sc {

// Ties a packer to the index of the page it fills. Release leaves atlas pages alone, so the index
// holds until Clear.
struct TextureStore::Atlas {
    std::uint32_t page;
    AtlasPacker packer{kAtlasSide, kAtlasSide};
};

// Joins the rectangles of all changes after `seen` into one, with x1 and y1 exclusive. False means
// the history does not reach back that far and the rectangle is not set, so the caller has to take
// the whole page as changed. With changes 5 to 9 kept, `seen` 4 can be answered but 3 cannot.
bool TexturePage::ChangedSince(std::uint64_t seen, int& x0, int& y0, int& x1, int& y1) const {
    if (seen == version) {
        x0 = y0 = x1 = y1 = 0;
        return true;
    }
    // Every version after `seen` must be in the list.
    if (seen > version || changes.empty() || changes.front().version > seen + 1) return false;
    // Starts inside out, so the first change counted sets all four sides.
    x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (const Change& c : changes) {
        if (c.version <= seen) continue;
        x0 = std::min(x0, c.x0), y0 = std::min(y0, c.y0);
        x1 = std::max(x1, c.x1), y1 = std::max(y1, c.y1);
    }
    return true;
}

// The version is raised first, so the entry carries the number of the state it leads to. Dropping
// the oldest entry is what makes ChangedSince answer false to a reader too far behind.
void TexturePage::NoteChange(int cx0, int cy0, int cx1, int cy1) {
    ++version;
    if (changes.size() >= kKeptChanges) changes.erase(changes.begin());
    changes.push_back({version, cx0, cy0, cx1, cy1});
}

// Whether the waiting pieces alone bring a copy at `seen` up to date. At version 7 with pieces 6
// and 7, `seen` 5 gives true; `seen` 4 gives false, as version 5 has no piece.
bool TexturePage::PiecesSince(std::uint64_t seen) const {
    if (seen == version) return true;
    // Every version after `seen` is one piece, in order.
    if (seen > version || pieces.empty() || pieces.back().version != version) return false;
    std::uint64_t expect = seen + 1;
    for (const Piece& p : pieces) {
        if (p.version <= seen) continue;
        if (p.version != expect) return false;
        ++expect;
    }
    return expect == version + 1;
}

namespace {

constexpr int kC = TexturePage::kMaskCell;

// The texels of a cell's region: the cell and its one-texel rim, inside the page.
int RegionTexels(const TexturePage& page, int col, int row) {
    // The rim counts because bilinear sampling inside the cell can read one texel past it. At the
    // page's border there is less to count: a 1x1 page has a region of one texel.
    const int x0 = std::max(0, col * kC - 1), x1 = std::min(page.width, col * kC + kC + 1);
    const int y0 = std::max(0, row * kC - 1), y1 = std::min(page.height, row * kC + kC + 1);
    return (x1 - x0) * (y1 - y0);
}

// Rounds up, so a partial cell at the right or bottom edge still gets an entry. AddToMask only
// ever adds, so a page needs this before it is counted afresh.
void ResetMask(TexturePage& page) {
    page.maskCols = (page.width + kC - 1) / kC;
    page.maskRows = (page.height + kC - 1) / kC;
    const std::size_t cells = static_cast<std::size_t>(page.maskCols) * page.maskRows;
    page.inked.assign(cells, 0);
    page.opaque.assign(cells, 0);
}

// Counts texels written where the page was clear and never counted (an atlas's free space, a
// fresh mask) into every cell whose region holds them.
void AddToMask(TexturePage& page, int x0, int y0, int w, int h, const std::uint8_t* px, std::size_t pitch) {
    // Counting a texel twice would push a cell's opaque count past RegionTexels, and CellCover
    // would then call a solid cell Mixed.
    for (int y = 0; y < h; ++y) {
        const int py = y0 + y;
        // A texel on a cell's edge also lies in the rim of the neighbour: line kC - 1 counts for
        // rows 0 and 1, and so does line kC. With the same for columns, a corner texel reaches up
        // to four cells.
        int rows[2] = {py / kC, -1};
        if (py % kC == kC - 1 && rows[0] + 1 < page.maskRows) rows[1] = rows[0] + 1;
        if (py % kC == 0 && rows[0] > 0) rows[1] = rows[0] - 1;
        const std::uint8_t* row = px + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = row[static_cast<std::size_t>(x) * 4 + 3];
            if (a == 0) continue;
            const int pxl = x0 + x;
            int cols[2] = {pxl / kC, -1};
            if (pxl % kC == kC - 1 && cols[0] + 1 < page.maskCols) cols[1] = cols[0] + 1;
            if (pxl % kC == 0 && cols[0] > 0) cols[1] = cols[0] - 1;
            for (int r : rows) {
                if (r < 0) continue;
                for (int c : cols) {
                    if (c < 0) continue;
                    const std::size_t i = static_cast<std::size_t>(r) * page.maskCols + c;
                    page.inked[i] = 1;
                    if (a == 255) ++page.opaque[i];
                }
            }
        }
    }
}

}  // namespace

// Opaque needs every texel of the region, rim included, at alpha 255; one translucent texel makes
// it Mixed. The cell must lie within maskCols and maskRows.
TexturePage::Cover TexturePage::CellCover(int col, int row) const {
    const std::size_t i = static_cast<std::size_t>(row) * maskCols + col;
    if (!inked[i]) return Cover::Clear;
    return opaque[i] == RegionTexels(*this, col, row) ? Cover::Opaque : Cover::Mixed;
}

TextureStore& TextureStore::Instance() {
    static TextureStore store;
    return store;
}

TextureStore::TextureStore() { Clear(); }

// Page numbers are handed out anew afterwards, so handles made before this no longer name their
// pictures. The white page goes in first to get index 0, which Create does not reuse and Update
// and Release refuse.
void TextureStore::Clear() {
    _pages.clear();
    _contents.clear();
    _atlases.clear();
    TexturePage white;
    white.width = white.height = 1;
    white.rgba = {255, 255, 255, 255};
    white.linear = false;
    ResetMask(white);
    AddToMask(white, 0, 0, 1, 1, white.rgba.data(), 4);
    _pages.push_back(std::move(white));
    _contents.emplace_back().redrawable = false;
}

// Null for a released or unknown page. The page returned may have no pixels left; PageWithPixels
// is for callers that read them.
const TexturePage* TextureStore::Page(std::uint32_t page) const {
    if (page >= _pages.size() || !_pages[page].alive) return nullptr;
    return &_pages[page];
}

namespace {

// An image with a one-texel border copied from its edge, so bilinear sampling at the rim never
// reads a neighbour: (width + 2) x (height + 2) texels at dst.
void CopyWithRim(std::uint8_t* dst, std::size_t dstPitch, const std::uint8_t* rgba, int width, int height) {
    // Rows -1 and `height` repeat the nearest source row, and each row repeats its first and last
    // texel: a b c becomes a a b c c. The source has no padding between rows, and both sides must
    // be at least 1.
    for (int y = -1; y <= height; ++y) {
        const int sy = y < 0 ? 0 : (y >= height ? height - 1 : y);
        std::uint8_t* d = dst + static_cast<std::size_t>(y + 1) * dstPitch;
        const std::uint8_t* src = rgba + static_cast<std::size_t>(sy) * width * 4;
        std::memcpy(d, src, 4);
        std::memcpy(d + 4, src, static_cast<std::size_t>(width) * 4);
        std::memcpy(d + 4 + static_cast<std::size_t>(width) * 4,
                    src + static_cast<std::size_t>(width - 1) * 4, 4);
    }
}

}  // namespace

// Copies the pixels, so the caller's buffer is not needed afterwards; a refused picture gives an
// empty handle. `redraw` is kept to draw the picture again once the page's pixels have been
// dropped.
TextureHandle TextureStore::Create(int width, int height, const std::uint8_t* rgba, bool ownPage,
                                   Redraw redraw) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rgba == nullptr) {
        Log::Error("Texture of size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return {};
    }
    TextureHandle h;
    h.width = width;
    h.height = height;
    if (!ownPage && width <= kAtlasMaxSide && height <= kAtlasMaxSide) {
        // Room for the rim on both sides.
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
            ResetMask(page);
            _pages.push_back(std::move(page));
            _contents.emplace_back();
            _atlases.push_back(std::make_unique<Atlas>());
            target = _atlases.back().get();
            target->page = static_cast<std::uint32_t>(_pages.size() - 1);
            // The result is used unchecked below: a picture of kAtlasMaxSide plus its rim has to
            // fit an empty atlas.
            spot = target->packer.Insert(pw, ph);
        }
        TexturePage& page = _pages[target->page];
        Contents& contents = _contents[target->page];
        // One picture that cannot be drawn again makes the whole page keep its pixels.
        contents.redrawable = contents.redrawable && static_cast<bool>(redraw);
        contents.images.push_back({spot->x + 1, spot->y + 1, width, height, true, std::move(redraw)});
        // Comes before the piece is made, which takes the new version as its own; PiecesSince
        // relies on the two matching.
        page.NoteChange(spot->x, spot->y, spot->x + pw, spot->y + ph);
        if (page.rgba.empty()) {
            // The renderer has the page: the picture waits for it as a piece of its own.
            TexturePage::Piece piece{page.version, spot->x, spot->y, pw, ph, {}};
            piece.rgba.resize(static_cast<size_t>(pw) * ph * 4);
            CopyWithRim(piece.rgba.data(), static_cast<size_t>(pw) * 4, rgba, width, height);
            // The mask is kept up even while the page has no pixels, so CellCover still answers.
            AddToMask(page, spot->x, spot->y, pw, ph, piece.rgba.data(), static_cast<size_t>(pw) * 4);
            page.pieces.push_back(std::move(piece));
        } else {
            const std::size_t pitch = static_cast<size_t>(page.width) * 4;
            std::uint8_t* dst =
                &page.rgba[static_cast<size_t>(spot->y) * pitch + static_cast<size_t>(spot->x) * 4];
            CopyWithRim(dst, pitch, rgba, width, height);
            AddToMask(page, spot->x, spot->y, pw, ph, dst, pitch);
        }
        h.page = target->page;
        // The handle leaves out the rim: a picture 30 wide at spot 0 spans texels 1 to 31.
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
    ResetMask(page);
    AddToMask(page, 0, 0, width, height, rgba, static_cast<size_t>(width) * 4);
    Contents contents;
    contents.redrawable = static_cast<bool>(redraw);
    contents.images.push_back({0, 0, width, height, false, std::move(redraw)});
    // Reuse a released slot so long runs of video frames do not grow the list.
    for (std::uint32_t i = 1; i < _pages.size(); ++i) {
        if (!_pages[i].alive) {
            // Carries on from the old page's version, so a copy of the released picture is not
            // taken for current. The new page has no changes listed, so ChangedSince sends such a
            // reader to the whole page.
            page.version = _pages[i].version + 1;
            _pages[i] = std::move(page);
            _contents[i] = std::move(contents);
            h.page = i;
            return h;
        }
    }
    _pages.push_back(std::move(page));
    _contents.push_back(std::move(contents));
    h.page = static_cast<std::uint32_t>(_pages.size() - 1);
    return h;
}

// Works only on a page filled by one picture: an atlas picture is smaller than its page and fails
// the size test.
bool TextureStore::Update(const TextureHandle& handle, const std::uint8_t* rgba) {
    if (handle.page == 0 || handle.page >= _pages.size() || rgba == nullptr) return false;
    TexturePage& page = _pages[handle.page];
    if (!page.alive || page.width != handle.width || page.height != handle.height) return false;
    page.rgba.assign(rgba, rgba + static_cast<size_t>(page.width) * page.height * 4);
    // Waiting pieces hold older content that would overwrite the new picture.
    page.pieces.clear();
    ResetMask(page);
    AddToMask(page, 0, 0, page.width, page.height, rgba, static_cast<size_t>(page.width) * 4);
    // What it shows now is not what drawing the picture again would give.
    _contents[handle.page].redrawable = false;
    _contents[handle.page].images.clear();
    page.NoteChange(0, 0, page.width, page.height);
    return true;
}

// An atlas page is shared with other pictures, so it stays, and the spot stays taken. Other pages
// are emptied but keep their slot, so the indices in other handles still hold.
void TextureStore::Release(const TextureHandle& handle) {
    if (handle.page == 0 || handle.page >= _pages.size()) return;
    for (auto& a : _atlases)
        if (a->page == handle.page) return;
    TexturePage& page = _pages[handle.page];
    page.alive = false;
    page.rgba.clear();
    page.rgba.shrink_to_fit();
    page.pieces.clear();
    page.changes.clear();
    page.inked.clear();
    page.opaque.clear();
    page.maskCols = page.maskRows = 0;
    _contents[handle.page] = {};
    ++page.version;
}

void TextureStore::Uploaded(std::uint32_t pageId, std::uint64_t version) {
    if (pageId == 0 || pageId >= _pages.size()) return;
    TexturePage& page = _pages[pageId];
    if (!page.alive) return;
    // Pieces newer than the uploaded version stay, as the renderer has not had them yet.
    std::erase_if(page.pieces, [&](const TexturePage::Piece& p) { return p.version <= version; });
    // Pixels go only if the upload was of the latest version: with 7 uploaded and the page at 8,
    // they are still needed.
    if (_pixelsGo && _contents[pageId].redrawable && version == page.version && !page.rgba.empty()) {
        page.rgba.clear();
        page.rgba.shrink_to_fit();
    }
}

// The version stays as it is and the mask is not counted again, since the rebuilt page is meant to
// show what it showed before. The pixels then stay until a later Uploaded call lets them go.
const TexturePage* TextureStore::PageWithPixels(std::uint32_t pageId) {
    if (pageId >= _pages.size() || !_pages[pageId].alive) return nullptr;
    TexturePage& page = _pages[pageId];
    if (!page.rgba.empty()) return &page;
    // Drawn again, picture by picture; what cannot be drawn stays clear (and is logged).
    page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
    const std::size_t pitch = static_cast<size_t>(page.width) * 4;
    std::vector<std::uint8_t> px;
    for (const Image& img : _contents[pageId].images) {
        px.clear();
        // A redraw has to give exactly w x h RGBA texels, or the copy below would read past the
        // end.
        if (!img.redraw || !img.redraw(px) || px.size() != static_cast<size_t>(img.w) * img.h * 4) {
            Log::Error("A picture could not be drawn again (" + std::to_string(img.w) + "x" +
                       std::to_string(img.h) + ")");
            continue;
        }
        std::uint8_t* at = &page.rgba[static_cast<size_t>(img.y) * pitch + static_cast<size_t>(img.x) * 4];
        // Create stored the picture's own corner, so the rim starts one row up and one texel to
        // the left; that corner is at least (1, 1), which keeps the address inside the page.
        if (img.rim)
            CopyWithRim(at - pitch - 4, pitch, px.data(), img.w, img.h);
        else
            for (int y = 0; y < img.h; ++y)
                std::memcpy(at + y * pitch, px.data() + static_cast<size_t>(y) * img.w * 4,
                            static_cast<size_t>(img.w) * 4);
    }
    // The pieces are in the pixels now.
    page.pieces.clear();
    return &page;
}

}  // namespace sc
