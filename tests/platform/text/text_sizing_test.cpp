// Text whose size on screen changes (popping in, growing) draws from glyphs it already has and
// rasterises its own size once it rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"

namespace sc {
namespace {

struct Quad {
    TextureHandle texture;
    DrawVertex v[4];
};

std::vector<Quad> Quads(const TextLayout& layout, float ppu, TextSizing* sizing, int frame) {
    std::vector<Quad> out;
    BuildTextQuads(
        layout, -200, 50, 400, 100, TextAlign::Center, TextVAlign::Middle, {}, ppu,
        [&](const TextureHandle& t, const DrawVertex(&q)[4]) {
            Quad quad{t, {}};
            std::copy(q, q + 4, quad.v);
            out.push_back(quad);
        },
        sizing, frame);
    return out;
}

bool SameQuads(const std::vector<Quad>& a, const std::vector<Quad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].texture == b[i].texture)) return false;
        for (int k = 0; k < 4; ++k)
            if (a[i].v[k].x != b[i].v[k].x || a[i].v[k].y != b[i].v[k].y || a[i].v[k].a != b[i].v[k].a)
                return false;
    }
    return true;
}

// The pixel sizes a text shows at, frame by frame, and what it must draw from.
TEST(TextSizing, SizesOnTheMoveComeFromSizesAlreadyDrawnAndRestingOnesAreExact) {
    constexpr int kSettle = TextSizing::kSettleFrames;
    struct Case {
        const char* name;
        std::vector<int> frames;  // frame numbers drawn
        std::vector<int> wanted;  // the size shown in each
    };
    std::vector<Case> cases;
    {
        // A pop: from small up past the size it settles at, back, then resting.
        Case pop{"pop", {}, {}};
        const int sizes[] = {3, 5, 8, 12, 17, 23, 30, 37, 43, 47, 49, 48, 46, 45, 44};
        for (int s : sizes) pop.wanted.push_back(s);
        for (int i = 0; i < 3 * kSettle; ++i) pop.wanted.push_back(44);
        for (std::size_t i = 0; i < pop.wanted.size(); ++i) pop.frames.push_back(static_cast<int>(i));
        cases.push_back(pop);
    }
    {
        // Drawn every third frame (a recorder drawing one frame in three), growing then resting.
        Case sparse{"every third frame", {}, {}};
        const int sizes[] = {10, 14, 19, 25, 30, 33, 34, 34, 34, 34, 34, 34};
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            sparse.frames.push_back(static_cast<int>(3 * i));
            sparse.wanted.push_back(sizes[i]);
        }
        cases.push_back(sparse);
    }
    {
        // Pulsing for ever between two sizes: never rests, draws from what it has.
        Case pulse{"pulse", {}, {}};
        for (int i = 0; i < 40; ++i) {
            pulse.frames.push_back(i);
            pulse.wanted.push_back(i % 2 ? 31 : 33);
        }
        cases.push_back(pulse);
    }
    for (const Case& c : cases) {
        TextSizing sizing;
        std::set<int> drawn, wanted;
        int restingSince = 0;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const int w = c.wanted[i], frame = c.frames[i];
            if (i == 0 || w != c.wanted[i - 1]) restingSince = frame;
            const int d = sizing.SizeToDraw(w, frame);
            // Drawn twice in one frame: the same answer.
            EXPECT_EQ(sizing.SizeToDraw(w, frame), d) << c.name << " frame " << frame;
            if (i == 0) {
                EXPECT_EQ(d, w) << c.name << ": a text first drawn is drawn at its own size";
            } else if (frame - restingSince >= kSettle) {
                EXPECT_EQ(d, w) << c.name << " frame " << frame << ": at rest";
            } else if (d != w) {
                EXPECT_TRUE(drawn.count(d)) << c.name << " frame " << frame << ": drew from " << d;
                EXPECT_LE(std::max(d, w), 2 * std::min(d, w)) << c.name << " frame " << frame;
            }
            drawn.insert(d);
            wanted.insert(w);
        }
        EXPECT_LT(drawn.size(), wanted.size()) << c.name;
    }
}

TEST(TextSizing, ABreakOrASecondSizeInOneFrameDrawsAtItsOwnSize) {
    TextSizing sizing;
    EXPECT_EQ(sizing.SizeToDraw(40, 0), 40);
    EXPECT_EQ(sizing.SizeToDraw(44, 1), 40);  // on the move
    EXPECT_EQ(sizing.SizeToDraw(60, 1), 60);  // the same frame, another size: its own
    // Not drawn for a while, then shown at another size: nothing to be on the move from.
    EXPECT_EQ(sizing.SizeToDraw(46, 1 + TextSizing::kSettleFrames + 1), 46);
}

TEST(TextSizing, AGrowingTextRasterisesFewSizesAndAtRestDrawsAsAlways) {
    FontLibrary& fl = FontLibrary::Instance();
    ASSERT_TRUE(fl.Available());
    TextSettings st;
    st.fontSize = 41;  // a size no other test draws at
    st.effects.displayFace = true;
    st.effects.outlineWidth = 2;
    st.effects.shadow = true;
    const TextLayout layout = LayoutText("Pop!", st, 0);
    ASSERT_FALSE(layout.glyphs.empty());
    std::vector<float> scales;
    for (int i = 1; i <= 20; ++i) scales.push_back(0.05f * i * 1.1f);  // up to 1.1, an overshoot
    for (float s = 1.1f; s > 1.0f; s -= 0.02f) scales.push_back(s);
    for (int i = 0; i < 2 * TextSizing::kSettleFrames; ++i) scales.push_back(1.0f);

    TextSizing sizing;
    const int before = fl.ImageCount();
    int frame = 100;
    for (float s : scales) ASSERT_FALSE(Quads(layout, s, &sizing, frame++).empty());
    // Four characters, each with outline and shadow: twelve images per size drawn, for a few sizes.
    EXPECT_LE(fl.ImageCount() - before, 12 * 8);
    std::set<int> everySize;
    for (float s : scales) everySize.insert(static_cast<int>(std::lround(41 * s)));
    EXPECT_GE(everySize.size(), 20u);  // what drawing each size would have made

    // At rest: exactly the quads of a text drawn at that size from the start.
    EXPECT_TRUE(SameQuads(Quads(layout, 1.0f, &sizing, frame), Quads(layout, 1.0f, nullptr, 0)));
    const GlyphImage p = fl.Image(layout.fontAsset, 41, 'P');
    const std::vector<Quad> rest = Quads(layout, 1.0f, &sizing, frame);
    EXPECT_TRUE(std::any_of(rest.begin(), rest.end(), [&](const Quad& q) { return q.texture == p.texture; }));
}

}  // namespace
}  // namespace sc
