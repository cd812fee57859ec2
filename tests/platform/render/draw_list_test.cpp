/*
 * Submits quads and raw triangles to a DrawList, closes it with Finish, and only then reads the
 * result back as tags, vertices, indices or pixels. The ordering tests compare tags, and the
 * cutting test measures the triangles that come out. The SoftwareRenderer tests pass the finished
 * list through BeginFrame and Draw, then read pixels packed with red in the top byte and alpha in
 * the lowest. The last test exercises AtlasPacker alone, without a list or a renderer.
 */
#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/atlas_packer.h"
#include "platform/render/software_renderer.h"
#include "platform/render/texture_store.h"

namespace sc {
namespace {

// The corners run round the rectangle, and the texture handle stays empty so that only the vertex
// colour counts. The tag is set just before the submit because it belongs to the next draw;
// DrawnTags later reports it.
void Quad(DrawList& list, float x0, float y0, float x1, float y1, float r, float g, float b, float a,
          const SortKey& key, std::uint64_t tag = 0, const ClipRect& clip = {}) {
    DrawVertex v[4];
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], 0, 0, r, g, b, a};
    list.SetNextTag(tag);
    list.SubmitQuad({}, v, key, clip);
}

// Layer decides first: tag 5 has order 100 but sits on layer -1, so it comes before tag 3 on layer
// 0 with order -3. Tag 1 has order 0, yet layer 1 puts it last.
TEST(DrawListTest, SortsByLayerThenOrderAndKeepsSubmissionOrderForTies) {
    DrawList list;
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, SortKey::Of(1, 0), 1);
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, SortKey::Of(0, 5), 2);
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, SortKey::Of(0, -3), 3);
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, SortKey::Of(0, 5), 4);  // ties with 2: after it
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, SortKey::Of(-1, 100), 5);
    list.Finish();
    EXPECT_EQ(list.DrawnTags(), (std::vector<std::uint64_t>{5, 3, 2, 4, 1}));
}

TEST(DrawListTest, GroupedDrawsStayTogetherAtTheGroupsPlace) {
    // A group at order 5 holding an order -100 and an order 100 draw sits wholly between a
    // plain draw at order 4 and one at order 6.
    auto grouped = [](int order, std::uint32_t seq) {
        // Both grouped keys start with the same level (0, 5, 10), so against plain draws the group
        // compares as order 5, and only between its members does the pushed level decide. The
        // inner sequence numbers run against the orders on purpose: -100 has sequence 3 and still
        // goes before 100 with sequence 2.
        SortKey k = SortKey::Of(0, 5, 10);
        k.Push(0, order, seq);
        return k;
    };
    DrawList list;
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, SortKey::Of(0, 6, 1), 1);
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, grouped(100, 2), 2);
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, grouped(-100, 3), 3);
    Quad(list, 0, 0, 1, 1, 1, 1, 1, 1, SortKey::Of(0, 4, 4), 4);
    list.Finish();
    EXPECT_EQ(list.DrawnTags(), (std::vector<std::uint64_t>{4, 3, 2, 1}));
}

TEST(DrawListTest, IndicesOutsideTheirDrawAreDropped) {
    DrawList list;
    DrawVertex v[3] = {{0, 0}, {1, 0}, {0, 1}};
    // The second triangle names vertex 7 while the draw has vertices 0 to 2. Expecting 3 indices
    // means the whole triangle goes; dropping just the bad index would leave 5 and shift the
    // grouping into threes.
    const std::uint32_t bad[6] = {0, 1, 2, 0, 1, 7};
    DrawCommand cmd;
    cmd.vertices = v;
    cmd.vertexCount = 3;
    cmd.indices = bad;
    cmd.indexCount = 6;
    list.Submit(cmd);
    list.Finish();
    EXPECT_EQ(list.Indices().size(), 3u);
}

// A picture drawn past its 0..1 coordinates repeats: the draw is cut where it repeats and every
// piece reads the one picture (inside its atlas rectangle), covering the same area as before.
TEST(DrawListTest, ARepeatedPictureIsCutIntoPiecesThatStayInsideIt) {
    // The piece count is the number of whole-number cells the range touches: 0.5 to 2.5 touches
    // three, and -1 to 1 by 0.25 to 2.25 touches 2 x 3 = 6.
    struct Case {
        const char* what;
        float u0, u1, v0, v1;
        std::size_t pieces;
    };
    const Case cases[] = {
        {"inside the picture", 0, 1, 0, 1, 1},
        {"three times along", 0, 3, 0, 1, 3},
        {"drifted by half", 0.5f, 2.5f, 0, 1, 3},
        {"twice each way, drifted back", -1, 1, 0.25f, 2.25f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        TextureHandle tex;
        tex.page = 7;
        // The rectangle avoids 0 and 1 on both axes, so a coordinate left unmapped at either end
        // of the picture would fall outside it and fail the checks below.
        tex.u0 = 0.5f, tex.u1 = 0.75f, tex.v0 = 0.25f, tex.v1 = 0.5f;
        DrawVertex v[4] = {
            {0, 0, c.u0, c.v0}, {30, 0, c.u1, c.v0}, {30, 10, c.u1, c.v1}, {0, 10, c.u0, c.v1}};
        const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
        DrawCommand cmd;
        cmd.texture = tex;
        cmd.vertices = v;
        cmd.vertexCount = 4;
        cmd.indices = quad;
        cmd.indexCount = 6;
        list.Submit(cmd);
        list.Finish();
        double area = 0;
        const auto& vs = list.Vertices();
        const auto& is = list.Indices();
        for (const DrawVertex& x : vs) {
            EXPECT_GE(x.u, tex.u0 - 1e-5f);
            EXPECT_LE(x.u, tex.u1 + 1e-5f);
            EXPECT_GE(x.v, tex.v0 - 1e-5f);
            EXPECT_LE(x.v, tex.v1 + 1e-5f);
        }
        for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
            const DrawVertex &a = vs[is[i]], &b = vs[is[i + 1]], &d = vs[is[i + 2]];
            // Half the cross product is the triangle's area, and abs makes the winding irrelevant.
            // The draw is 30 x 10, so a gap pulls the sum below 300 and an overlap pushes it
            // above.
            area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        EXPECT_NEAR(area, 300.0, 1e-3) << "the pieces cover the draw exactly once";
        // Each piece is a rectangle of two triangles or more, so at least two per repeat.
        EXPECT_GE(is.size() / 3, 2 * c.pieces);
        // The upper limit catches needless splitting: three pieces may give 6 to 24 triangles.
        EXPECT_LE(is.size() / 3, 8 * c.pieces);
    }
}

TEST(SoftwareRendererTest, BlendsInSortOrderAndHonoursClip) {
    SoftwareRenderer r(8, 8);
    DrawList list;
    // Red drawn last (higher order) over blue; half-transparent green clipped to the left half.
    Quad(list, 0, 0, 8, 8, 1, 0, 0, 1, SortKey::Of(0, 2));
    Quad(list, 0, 0, 8, 8, 0, 0, 1, 1, SortKey::Of(0, 1));
    Quad(list, 0, 0, 8, 8, 0, 1, 0, 0.5f, SortKey::Of(0, 3), 0, ClipRect::Of(0, 0, 4, 8));
    list.Finish();
    r.BeginFrame({0, 0, 0, 1});
    r.Draw(list);
    // x = 6 lies right of the clip at 4, so the green never reaches it and the opaque red covers
    // the blue.
    EXPECT_EQ(r.PixelAt(6, 3), 0xff0000ffu);
    std::uint32_t left = r.PixelAt(1, 3);
    // Half green over full red leaves 255 * 0.5, about 128, in both channels.
    EXPECT_NEAR(static_cast<int>(left >> 24), 128, 2);
    EXPECT_NEAR(static_cast<int>((left >> 16) & 255), 128, 2);
}

TEST(SoftwareRendererTest, SharedEdgeOfTwoTrianglesIsBlendedOnce) {
    SoftwareRenderer r(16, 16);
    DrawList list;
    // The fractional corners keep the edges off the pixel grid. A pixel on the diagonal blended
    // twice would read about 191 instead of 128, and one missed would read 0.
    Quad(list, 0.3f, 0.7f, 15.6f, 15.2f, 1, 1, 1, 0.5f, SortKey::Of(0, 0));
    list.Finish();
    r.BeginFrame({0, 0, 0, 1});
    r.Draw(list);
    // The outermost pixels are skipped, since the quad's edges run through them.
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x)
            ASSERT_NEAR(static_cast<int>(r.PixelAt(x, y) >> 24), 128, 2) << x << "," << y;
}

TEST(SoftwareRendererTest, SamplesTheHandlesRectangleOfAnAtlasPage) {
    std::vector<std::uint8_t> green(4 * 4 * 4), red(2 * 2 * 4);
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    TextureHandle g = TextureStore::Instance().Create(4, 4, green.data());
    TextureHandle rd = TextureStore::Instance().Create(2, 2, red.data());
    ASSERT_EQ(g.page, rd.page);  // both in the shared atlas
    SoftwareRenderer r(10, 10);
    DrawList list;
    // Only positions are given, so the other members take their defaults. The picture is plain
    // red, so a sample that strays into the green neighbour shows up.
    DrawVertex v[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    list.SubmitQuad(rd, v, SortKey::Of(0, 0));
    list.Finish();
    r.BeginFrame({0, 0, 0, 1});
    r.Draw(list);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(r.PixelAt(x, y), 0xff0000ffu) << x << "," << y;
}

TEST(AtlasPackerTest, PackedRectanglesNeverOverlapAndStayInside) {
    AtlasPacker p(64, 64);
    struct R {
        int x, y, w, h;
    };
    std::vector<R> placed;
    const int sizes[][2] = {{10, 12}, {30, 5},  {7, 7},  {20, 20}, {64, 3},
                            {5, 30},  {12, 12}, {9, 14}, {16, 8}};
    for (auto& s : sizes) {
        auto spot = p.Insert(s[0], s[1]);
        ASSERT_TRUE(spot);
        R r{spot->x, spot->y, s[0], s[1]};
        EXPECT_LE(r.x + r.w, 64);
        EXPECT_LE(r.y + r.h, 64);
        // Rectangles are half-open, so two that merely share an edge do not count as overlapping.
        for (const R& o : placed)
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h);
        placed.push_back(r);
    }
    // One pixel too wide and zero width are both refused, even on a page that still has room.
    EXPECT_FALSE(p.Insert(65, 1));
    EXPECT_FALSE(p.Insert(0, 5));
}

}  // namespace
}  // namespace sc
