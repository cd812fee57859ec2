// Display text: the display faces, and the outline and shadow drawn under the glyphs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"

namespace sc {
namespace {

// Goes through the samples one code point at a time, so a failure names the face and the exact
// character it lacks. The Latin sample mixes Latin, Cyrillic and Polish letters because one face
// has to serve all of them.
TEST(TextEffects, EveryLanguageHasADisplayFaceThatDrawsItsText) {
    FontLibrary& fl = FontLibrary::Instance();
    ASSERT_TRUE(fl.Available());
    const std::pair<const char*, const char*> samples[] = {
        {"latin", "Level 12 — Уровень 12 — Poziom żółty"},
        {"chinese", "第12关 兔子厨师"},
        {"japanese", "レベル12 うさぎ"},
        {"korean", "레벨 12 토끼"},
    };
    for (const auto& [asset, text] : samples) {
        const std::string face = FontLibrary::DisplayFace(asset);
        EXPECT_FALSE(fl.FontFile(face).empty()) << face;
        for (std::uint32_t cp : DecodeUtf8(text)) {
            // Spaces are passed over; only characters with something to draw are asked for.
            if (cp == ' ') continue;
            EXPECT_TRUE(fl.Glyph(face, 48, cp).provided) << face << " U+" << std::hex << cp;
        }
    }
    // The Latin display face is a different, bolder one than the plain text face.
    EXPECT_NE(fl.FontFile("latin-display"), fl.FontFile("latin"));
}

// An outline of 4 adds 4 on every side: width and height grow by 8, and the offset moves back by 4
// so that the letter stays centred inside its outline. The shadow is made with the same 4 and must
// come out wider still.
TEST(TextEffects, OutlineAndShadowGrowTheGlyphAndAreMadeOnce) {
    FontLibrary& fl = FontLibrary::Instance();
    const std::string face = FontLibrary::DisplayFace("latin");
    GlyphImage glyph = fl.Image(face, 64, 'O');
    GlyphImage outline = fl.OutlineImage(face, 64, 'O', 4);
    GlyphImage shadow = fl.ShadowImage(face, 64, 'O', 4, 3);
    ASSERT_GT(glyph.width, 0);
    EXPECT_EQ(outline.width, glyph.width + 8);
    EXPECT_EQ(outline.height, glyph.height + 8);
    EXPECT_FLOAT_EQ(outline.offsetX, glyph.offsetX - 4);
    EXPECT_FLOAT_EQ(outline.offsetY, glyph.offsetY - 4);
    EXPECT_GT(shadow.width, outline.width);
    // Asked again, the same images come back (kept with the glyphs, not drawn anew).
    EXPECT_EQ(fl.OutlineImage(face, 64, 'O', 4).texture, outline.texture);
    EXPECT_EQ(fl.ShadowImage(face, 64, 'O', 4, 3).texture, shadow.texture);
    // The outline width is part of what identifies a kept image: 5 must not return the texture
    // made for 4.
    EXPECT_FALSE(fl.OutlineImage(face, 64, 'O', 5).texture == outline.texture);
}

// For three letters the quads come in three full passes and not letter by letter, so no letter's
// shadow or outline covers a neighbour's glyph.
TEST(TextEffects, ShadowsThenOutlinesThenGlyphsInTheirColours) {
    TextSettings st;
    st.fontSize = 40;
    st.effects.displayFace = true;
    st.effects.outlineWidth = 3;
    st.effects.outlineColor = {0, 0, 1, 1};
    st.effects.shadow = true;
    st.effects.shadowColor = {0, 0, 0, 0.5f};
    TextLayout layout = LayoutText("Hi!", st, 0);
    EXPECT_EQ(layout.fontAsset, "latin-display");
    std::vector<std::string> kinds;
    BuildTextQuads(layout, 0, 0, 300, 60, TextAlign::Left, TextVAlign::Top, {1, 0, 0, 1}, 1,
                   [&](const TextureHandle&, const DrawVertex(&q)[4]) {
                       // The three colours are chosen so that one channel tells them apart: only
                       // the outline has blue at 1, only the glyph has red at 1, and the black
                       // shadow has neither.
                       kinds.push_back(q[0].b == 1 ? "outline" : q[0].r == 1 ? "glyph" : "shadow");
                       if (kinds.back() == "shadow") {
                           EXPECT_FLOAT_EQ(q[0].a, 0.5f);
                       }
                   });
    const std::vector<std::string> expected = {"shadow",  "shadow", "shadow", "outline", "outline",
                                               "outline", "glyph",  "glyph",  "glyph"};
    EXPECT_EQ(kinds, expected);

    // Plain text draws only its glyphs.
    TextLayout plain = LayoutText("Hi!", TextSettings{}, 0);
    // With default settings there is no outline or shadow pass, which leaves one quad for each of
    // the three characters.
    int quads = 0;
    BuildTextQuads(plain, 0, 0, 300, 60, TextAlign::Left, TextVAlign::Top, {1, 1, 1, 1}, 1,
                   [&](const TextureHandle&, const DrawVertex(&)[4]) { ++quads; });
    EXPECT_EQ(quads, 3);
}

}  // namespace
}  // namespace sc
