#include "platform/render/texture_store.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/window.h"

namespace sc {
namespace {

// A picture of its own pattern: colour from the position, some clear and half-clear texels.
std::vector<std::uint8_t> Pattern(int w, int h, int seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 3 + seed);
            p[1] = static_cast<std::uint8_t>(y * 5 + seed);
            p[2] = static_cast<std::uint8_t>(seed * 40);
            const int k = (x + 2 * y + seed) % 11;
            p[3] = static_cast<std::uint8_t>(x < w / 4 ? 0 : k == 0 ? 90 : 255);
        }
    return px;
}

TextureStore::Redraw RedrawOf(int w, int h, int seed) {
    return [w, h, seed](std::vector<std::uint8_t>& rgba) {
        rgba = Pattern(w, h, seed);
        return true;
    };
}

TextureHandle Picture(int w, int h, int seed, bool ownPage, bool redrawable = true) {
    const std::vector<std::uint8_t> px = Pattern(w, h, seed);
    return TextureStore::Instance().Create(w, h, px.data(), ownPage,
                                           redrawable ? RedrawOf(w, h, seed) : TextureStore::Redraw{});
}

// Atlas-sized pictures on a page of the test's own: the atlases there are have no room left for
// one of them once one lands on a new page, so the next ones go there too.
constexpr int kSide = TextureStore::kAtlasMaxSide;
TextureHandle OnFreshAtlas(int seed) {
    const std::uint32_t pagesBefore = TextureStore::Instance().PageCount();
    for (;;) {
        const TextureHandle h = Picture(kSide, kSide, seed, false);
        if (h.page >= pagesBefore || h.IsWhite()) return h;
    }
}

// The mask worked out from the pixels themselves.
TexturePage::Cover CoverFromPixels(const TexturePage& page, const std::vector<std::uint8_t>& rgba, int col,
                                   int row) {
    constexpr int C = TexturePage::kMaskCell;
    bool inked = false, allOpaque = true;
    for (int y = std::max(0, row * C - 1); y < std::min(page.height, row * C + C + 1); ++y)
        for (int x = std::max(0, col * C - 1); x < std::min(page.width, col * C + C + 1); ++x) {
            const std::uint8_t a = rgba[(static_cast<std::size_t>(y) * page.width + x) * 4 + 3];
            inked = inked || a != 0;
            allOpaque = allOpaque && a == 255;
        }
    return !inked      ? TexturePage::Cover::Clear
           : allOpaque ? TexturePage::Cover::Opaque
                       : TexturePage::Cover::Mixed;
}

// Once a renderer holds a page, the store lets the page's pixels go, but only when every
// picture on it can be drawn again and the renderer has the page as it is now; asked for them,
// it draws them again exactly.
TEST(TexturePixelsTest, PixelsGoToTheRendererOnlyWhenTheyCanBeDrawnAgain) {
    TextureStore& store = TextureStore::Instance();
    const struct {
        const char* label;
        bool redrawable, olderCopy, repainted, keptByChoice;
        bool gone;
    } cases[] = {
        {"a picture that can be drawn again", true, false, false, false, true},
        {"a picture that cannot (video frames, handed-in pixels)", false, false, false, false, false},
        {"the renderer's copy is older than the page", true, true, false, false, false},
        {"repainted in place, so no longer what drawing it again gives", true, false, true, false, false},
        {"the store told to keep pixels", true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const TextureHandle h = Picture(600, 520, 7, true, c.redrawable);
        if (c.repainted) {
            const std::vector<std::uint8_t> other = Pattern(600, 520, 9);
            ASSERT_TRUE(store.Update(h, other.data()));
        }
        const TexturePage* page = store.Page(h.page);
        ASSERT_NE(page, nullptr);
        const std::vector<std::uint8_t> before = page->rgba;
        store.SetPixelsGoAfterUpload(!c.keptByChoice);
        store.Uploaded(h.page, c.olderCopy ? page->version - 1 : page->version);
        store.SetPixelsGoAfterUpload(true);
        EXPECT_EQ(page->rgba.empty(), c.gone);
        const std::uint64_t version = page->version;
        const TexturePage* back = store.PageWithPixels(h.page);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->rgba, before);
        EXPECT_EQ(back->version, version) << "the same picture: nothing to send again";
        store.Release(h);
    }
}

// An atlas page whose pixels went takes new pictures as pieces for the renderer; its mask stays
// what its pixels say, and drawn again it is the page it would have been.
TEST(TexturePixelsTest, AnAtlasPageWithoutItsPixelsTakesPicturesAsPiecesAndKeepsItsMask) {
    TextureStore& store = TextureStore::Instance();
    const TextureHandle first = OnFreshAtlas(2);
    const TextureHandle second = Picture(kSide, kSide, 3, false);
    ASSERT_EQ(second.page, first.page);
    const TexturePage* page = store.Page(first.page);
    ASSERT_NE(page, nullptr);
    std::vector<std::uint8_t> expected = page->rgba;
    store.Uploaded(first.page, page->version);
    ASSERT_TRUE(page->rgba.empty());
    const std::uint64_t taken = page->version;

    std::vector<TextureHandle> later;
    for (int i = 0; i < 5; ++i) later.push_back(Picture(kSide, kSide, 4 + i, false));
    for (const TextureHandle& h : later) ASSERT_EQ(h.page, first.page);
    ASSERT_EQ(page->pieces.size(), later.size());
    EXPECT_TRUE(page->PiecesSince(taken));
    EXPECT_FALSE(page->PiecesSince(taken - 1)) << "what came before the pieces is not in them";
    for (const TexturePage::Piece& p : page->pieces)
        for (int y = 0; y < p.h; ++y)
            std::copy_n(&p.rgba[static_cast<std::size_t>(y) * p.w * 4], static_cast<std::size_t>(p.w) * 4,
                        &expected[(static_cast<std::size_t>(p.y + y) * page->width + p.x) * 4]);
    for (int r = 0; r < page->maskRows; ++r)
        for (int c = 0; c < page->maskCols; ++c)
            ASSERT_EQ(page->CellCover(c, r), CoverFromPixels(*page, expected, c, r))
                << "cell " << c << ", " << r;

    store.Uploaded(first.page, page->version);
    EXPECT_TRUE(page->pieces.empty()) << "the renderer took them";
    const TexturePage* back = store.PageWithPixels(first.page);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rgba, expected);
}

// A window (SDL's dummy driver) draws the same frames whether the store still has the pages'
// pixels, has let them go and sends new pictures as pieces, or the renderer lost its textures
// (a device reset) and every page is drawn again and sent whole.
TEST(TexturePixelsTest, AWindowDrawsTheSameWithoutThePixelsAndAfterLosingItsTextures) {
    WindowOptions o;
    o.hidden = true;
    o.vsync = false;
    o.width = 320;
    o.height = 240;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(o, &error);
    if (!window) GTEST_SKIP() << error;
    window->PollEvents();
    TextureStore& store = TextureStore::Instance();
    std::vector<TextureHandle> pictures = {OnFreshAtlas(5), Picture(kSide, kSide, 6, false),
                                           Picture(600, 530, 7, true)};
    auto draw = [&](const std::vector<TextureHandle>& shown) {
        DrawList list;
        float x = 0;
        for (const TextureHandle& t : shown) {
            const DrawVertex corners[4] = {{x, 10, 0, 0, 1, 1, 1, 1},
                                           {x + 70, 10, 1, 0, 1, 1, 1, 1},
                                           {x + 70, 90, 1, 1, 1, 1, 1, 1},
                                           {x, 90, 0, 1, 1, 1, 1, 1}};
            list.SubmitQuad(t, corners, SortKey{});
            x += 60;
        }
        list.Finish();
        window->BeginFrame(ClearColor{0.2f, 0.3f, 0.4f, 1});
        window->Draw(list);
        std::vector<std::uint8_t> px = window->ReadPixels();
        window->Present();
        return px;
    };
    store.SetPixelsGoAfterUpload(false);
    const std::vector<std::uint8_t> kept = draw(pictures);
    store.SetPixelsGoAfterUpload(true);
    EXPECT_EQ(draw(pictures), kept);
    for (const TextureHandle& t : pictures) EXPECT_TRUE(store.Page(t.page)->rgba.empty());

    pictures.push_back(Picture(kSide, kSide, 8, false));
    ASSERT_EQ(pictures.back().page, pictures.front().page);
    ASSERT_FALSE(store.Page(pictures.back().page)->pieces.empty());
    const std::vector<std::uint8_t> withPiece = draw(pictures);
    EXPECT_TRUE(store.Page(pictures.back().page)->pieces.empty());

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    window->PollEvents();
    EXPECT_EQ(window->TextureCount(), 0u);
    EXPECT_EQ(draw(pictures), withPiece);
    for (const TextureHandle& t : pictures)
        EXPECT_TRUE(store.Page(t.page)->rgba.empty()) << "gone again once sent";
    store.Release(pictures[2]);
}

}  // namespace
}  // namespace sc
