#include "platform/render/draw_culler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/render/software_renderer.h"
#include "platform/render/texture_store.h"

namespace sc {
namespace {

// A picture of w x h texels whose alpha (and colour) come from a function of the texel.
TextureHandle Picture(int w, int h, std::uint8_t (*alpha)(int x, int y, int w, int h), bool ownPage = true) {
    std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x + y) * 3);
            p[3] = alpha(x, y, w, h);
        }
    return TextureStore::Instance().Create(w, h, px.data(), ownPage);
}

// Transparent above the middle, opaque in the lower left, a soft ramp in the lower right.
std::uint8_t Scenery(int x, int y, int w, int h) {
    if (y < h / 2) return 0;
    if (x < w / 2) return 255;
    return static_cast<std::uint8_t>(std::min(255, (x - w / 2) * 3));
}
std::uint8_t Solid(int, int, int, int) { return 255; }
// A few thin streaks on nothing, as a rain layer is.
std::uint8_t Streaks(int x, int y, int, int) { return (x + 2 * y) % 97 < 2 ? 200 : 0; }

void SubmitQuad(DrawList& list, const TextureHandle& tex, const DrawVertex (&corners)[4], int order,
                float alpha = 1, const ClipRect& clip = {}, bool flipX = false) {
    DrawVertex v[4];
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        v[i] = corners[i];
        v[i].u = flipX ? 1 - us[i] : us[i];
        v[i].v = vs[i];
        v[i].a = alpha;
    }
    static const std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawCommand cmd;
    cmd.texture = tex;
    cmd.vertices = v;
    cmd.vertexCount = 4;
    cmd.indices = kQuad;
    cmd.indexCount = 6;
    cmd.key = SortKey::Of(0, order);
    cmd.clip = clip;
    list.Submit(cmd);
}

void Rect(DrawVertex (&c)[4], float x0, float y0, float x1, float y1) {
    c[0] = {x0, y0}, c[1] = {x1, y0}, c[2] = {x1, y1}, c[3] = {x0, y1};
}

// The frame drawn as it came and as the culler leaves it: how many channel values differ and
// by how much at most.
struct Compared {
    long differing = 0;
    int largest = 0;
};
Compared DrawBothWays(const DrawList& list, DrawCuller& culler, int w, int h) {
    SoftwareRenderer full(w, h), culled(w, h);
    full.BeginFrame({0.2f, 0.4f, 0.6f, 1});
    full.Draw(list);
    culler.Cull(list, w, h);
    culled.BeginFrame({0.2f, 0.4f, 0.6f, 1});
    culled.DrawGeometry(culler.Vertices(), culler.Indices(), culler.Batches());
    Compared c;
    for (size_t i = 0; i < full.Pixels().size(); ++i) {
        const int d = std::abs(int(full.Pixels()[i]) - int(culled.Pixels()[i]));
        if (d == 0) continue;
        ++c.differing;
        c.largest = std::max(c.largest, d);
    }
    return c;
}

TEST(DrawCullerTest, LeavesOutOnlyWhatWouldNotChangeAPixel) {
    const TextureHandle scenery = Picture(600, 600, Scenery);
    const TextureHandle rain = Picture(600, 600, Streaks);
    const TextureHandle solid = Picture(64, 64, Solid, false);
    DrawList list;
    DrawVertex c[4];
    // A screen-sized picture with an empty half, scaled up past the target's edges.
    Rect(c, -20, -30, 340, 510);
    SubmitQuad(list, scenery, c, 0);
    // Mirrored, half transparent, over it.
    Rect(c, 10, 200, 300, 470);
    SubmitQuad(list, scenery, c, 1, 0.5f, {}, true);
    // Streaks on nothing, clipped.
    Rect(c, 0, 0, 320, 480);
    SubmitQuad(list, rain, c, 2, 1, ClipRect::Of(40, 60, 250, 400));
    // Turned a little: kept whole.
    c[0] = {150, 20}, c[1] = {290, 60}, c[2] = {250, 200}, c[3] = {110, 160};
    SubmitQuad(list, scenery, c, 3);
    // Invisible, and wholly off the target.
    Rect(c, 0, 0, 320, 480);
    SubmitQuad(list, solid, c, 4, 0);
    Rect(c, 400, 10, 500, 90);
    SubmitQuad(list, solid, c, 5);
    // An opaque band on top that hides the middle of everything under it.
    Rect(c, -5, 300, 330, 420);
    SubmitQuad(list, solid, c, 6);
    // A plain triangle list stays as it is.
    DrawVertex tri[3] = {
        {30, 440, 0, 0, 1, 0, 0, 1}, {90, 470, 0, 0, 0, 1, 0, 1}, {20, 475, 0, 0, 0, 0, 1, 0.7f}};
    DrawCommand cmd;
    cmd.vertices = tri;
    cmd.vertexCount = 3;
    cmd.key = SortKey::Of(0, 7);
    list.Submit(cmd);
    list.Finish();

    DrawCuller culler;
    culler.SetMeasureArea(true);
    const Compared diff = DrawBothWays(list, culler, 320, 480);
    // The same frame, but for a level of rounding here and there: a cell's corner is computed,
    // not interpolated, so a sample may land a hair away (this picture changes colour sharply).
    EXPECT_LE(diff.largest, 1);
    EXPECT_LT(diff.differing, 320 * 480 * 4 / 40);
    const DrawCuller::Stats& s = culler.LastStats();
    EXPECT_GT(s.cellsEmpty, 0u);
    EXPECT_GT(s.cellsCovered, 0u);
    EXPECT_LT(s.pixelsOut, s.pixelsIn * 0.6);
}

TEST(DrawCullerTest, AQuadIsCutOnlyWhereItsCellsAreEmptyOrCovered) {
    const TextureHandle scenery = Picture(600, 600, Scenery);
    DrawList list;
    DrawVertex c[4];
    Rect(c, 0, 0, 600, 600);  // one texel per pixel
    SubmitQuad(list, scenery, c, 0);
    list.Finish();
    DrawCuller culler;
    culler.SetMeasureArea(true);
    culler.Cull(list, 600, 600);
    // The empty upper half goes (all but the row of cells on its edge, whose rim reaches the
    // picture's lower half); the rest stays.
    const double expected = 600.0 * (300 + DrawCuller::kCell - 300 % DrawCuller::kCell);
    EXPECT_NEAR(culler.LastStats().pixelsOut, expected, 600.0 * DrawCuller::kCell);
    EXPECT_GE(culler.LastStats().pixelsOut, 600.0 * 300);

    // Seen through a clip that shows only the empty part, nothing is left.
    DrawList clipped;
    SubmitQuad(clipped, scenery, c, 0, 1, ClipRect::Of(0, 0, 600, 200));
    clipped.Finish();
    culler.Cull(clipped, 600, 600);
    EXPECT_TRUE(culler.Indices().empty());
}

// A flat backdrop (a plain triangle mesh, not a quad) wholly under an opaque picture goes, also
// when the picture's cell rows fall across the screen tiles the culler counts cover in.
TEST(DrawCullerTest, ABackdropUnderAnOpaquePictureGoesWhateverItsScale) {
    const TextureHandle solid = Picture(256, 256, Solid);
    for (const float size : {256.0f, 300.0f, 333.3f}) {
        SCOPED_TRACE(size);
        DrawList list;
        DrawVertex backdrop[6] = {{-50, -50, 0, 0, 0.2f, 0.6f, 0.9f, 1}, {900, -50, 0, 0, 0.2f, 0.6f, 0.9f, 1},
                                  {900, 900, 0, 0, 0.2f, 0.6f, 0.9f, 1}, {-50, -50, 0, 0, 0.2f, 0.6f, 0.9f, 1},
                                  {900, 900, 0, 0, 0.2f, 0.6f, 0.9f, 1}, {-50, 900, 0, 0, 0.2f, 0.6f, 0.9f, 1}};
        DrawCommand cmd;
        cmd.vertices = backdrop;
        cmd.vertexCount = 6;
        cmd.key = SortKey::Of(0, 0);
        list.Submit(cmd);
        DrawVertex c[4];
        Rect(c, 0, 0, size, size);
        SubmitQuad(list, solid, c, 1);
        list.Finish();
        DrawCuller culler;
        const int target = static_cast<int>(size);
        culler.Cull(list, target, target);
        for (const DrawBatch& b : culler.Batches()) EXPECT_NE(b.page, 0u) << "the backdrop was kept";
        const Compared diff = DrawBothWays(list, culler, target, target);
        EXPECT_EQ(diff.differing, 0);
    }
}

TEST(DrawCullerTest, CellsCountTheirRimAndFollowAtlasChanges) {
    // One opaque texel right on a cell's edge makes its neighbour not empty either (bilinear
    // sampling there reads it).
    std::vector<std::uint8_t> px(128 * 128 * 4, 0);
    const int edge = DrawCuller::kCell - 1;
    px[(static_cast<size_t>(10) * 128 + edge) * 4 + 3] = 255;
    const TextureHandle h = TextureStore::Instance().Create(128, 128, px.data(), true);
    DrawCuller culler;
    const DrawCuller::PageCells* cells = culler.CellsOf(h.page);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->At(0, 0), DrawCuller::Cell::Mixed);
    EXPECT_EQ(cells->At(1, 0), DrawCuller::Cell::Mixed);
    EXPECT_EQ(cells->At(2, 0), DrawCuller::Cell::Empty);
    EXPECT_EQ(cells->At(0, 1), DrawCuller::Cell::Empty);

    // Pictures added to an atlas page one by one: the cells kept up to date part by part equal
    // the cells of the finished page computed afresh.
    TextureHandle first = Picture(100, 60, Scenery, false);
    DrawCuller following;
    ASSERT_NE(following.CellsOf(first.page), nullptr);
    for (int i = 0; i < 12; ++i) Picture(40 + i * 13, 30 + i * 7, i % 2 ? Solid : Streaks, false);
    const DrawCuller::PageCells* updated = following.CellsOf(first.page);
    DrawCuller fresh;
    const DrawCuller::PageCells* whole = fresh.CellsOf(first.page);
    ASSERT_NE(updated, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(updated->cells, whole->cells);
}

TEST(TexturePageTest, ChangesAreKnownWhileTheyAreKept) {
    std::vector<std::uint8_t> px(8 * 8 * 4, 255);
    const TextureHandle a = TextureStore::Instance().Create(8, 8, px.data());
    const TexturePage* page = TextureStore::Instance().Page(a.page);
    ASSERT_NE(page, nullptr);
    const std::uint64_t seen = page->version;
    ASSERT_EQ(TextureStore::Instance().Create(8, 8, px.data()).page, a.page);
    ASSERT_EQ(TextureStore::Instance().Create(8, 8, px.data()).page, a.page);
    int x0, y0, x1, y1;
    ASSERT_TRUE(page->ChangedSince(seen, x0, y0, x1, y1));
    // The two new pictures and their one-texel borders, nothing of the first.
    EXPECT_GT(x1 - x0, 0);
    EXPECT_GT(y1 - y0, 0);
    EXPECT_LE((x1 - x0) * (y1 - y0), 2 * 10 * 10 * 2);
    ASSERT_TRUE(page->ChangedSince(page->version, x0, y0, x1, y1));
    EXPECT_EQ(x1 - x0, 0);
    // Older than what is kept: not known.
    for (std::size_t i = 0; i < TexturePage::kKeptChanges + 1; ++i)
        ASSERT_EQ(TextureStore::Instance().Create(8, 8, px.data()).page, a.page);
    EXPECT_FALSE(page->ChangedSince(seen, x0, y0, x1, y1));
    EXPECT_FALSE(page->ChangedSince(0, x0, y0, x1, y1));
}

}  // namespace
}  // namespace sc
