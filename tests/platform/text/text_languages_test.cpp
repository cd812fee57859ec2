/*
 * Checks fonts and text layout on a sample sentence for each shipped language, then line breaking
 * rules, title fonts, colour tags and malformed input. Text is decoded from UTF-8 into code
 * points, the shared font library gives metrics for each of them, and the layout returns lines
 * together with placed glyphs that carry a line number. The tests regroup those glyphs and compare
 * them with the decoded source, so a lost, doubled or wrongly broken character shows up. The glyph
 * tests need the platform's fonts to be available.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"

namespace sc {
namespace {

struct LanguageSample {
    const char* language;
    const char* fontAsset;
    const char* text;
};

// One sentence per language the game ships, each with digits, in the font asset that
// language uses.
const LanguageSample kSamples[] = {
    {"English", "latin", "The rabbit chef serves 12 burgers with extra cheese today"},
    {"French", "latin", "Le chef lapin sert 12 burgers au fromage fondu, très apprécié"},
    {"German", "latin", "Der Hasenkoch serviert 12 Burger mit Käse und Gurken, großartig"},
    {"Italian", "latin", "Il coniglio cuoco serve 12 panini con pomodoro, più buoni così"},
    {"Spanish", "latin", "El conejo cocinero sirve 12 hamburguesas con queso, ¡qué rico!"},
    {"Portuguese", "latin", "O coelho cozinheiro serve 12 hambúrgueres, não é ótimo?"},
    {"Polish", "latin", "Królik kucharz podaje 12 burgerów z serem, żółtą papryką i ogórkiem"},
    {"Russian", "cyrillic", "Кролик-повар подаёт 12 бургеров с сыром и огурцами"},
    {"Ukrainian", "cyrillic", "Кролик-кухар подає 12 бургерів із сиром, ґудзиками та їжею"},
    {"Chinese", "chinese", "兔子厨师今天为顾客端上12个加了奶酪的汉堡，真好吃！"},
    {"Japanese", "japanese", "うさぎのシェフが今日はチーズバーガーを12個出します。とてもおいしい！"},
    {"Korean", "korean", "토끼 요리사가 오늘 치즈 버거 12개를 손님에게 내어 줍니다"},
};

// Gives the position of an asset in the library's name list, the same numbering that a glyph's
// fontIndex uses, or -1 for a name not in the list.
int AssetNumber(const std::string& asset) {
    const auto& names = FontLibrary::AssetNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == asset) return static_cast<int>(i);
    return -1;
}

// U+3000 is the full-width space of Chinese and Japanese text.
bool IsSpace(std::uint32_t c) { return c == ' ' || c == 0x3000; }

// Drops the spaces so that wrapped text can be compared with its source, since a line break may
// swallow the space it falls on.
std::vector<std::uint32_t> Visible(const std::vector<std::uint32_t>& cps) {
    std::vector<std::uint32_t> out;
    for (auto c : cps)
        if (!IsSpace(c)) out.push_back(c);
    return out;
}

TEST(TextLanguages, EachLanguagesFontDrawsEveryCharacterOfItsSample) {
    FontLibrary& fl = FontLibrary::Instance();
    // Stops the test here if there are no fonts, because each check below would fail for that one
    // reason.
    ASSERT_TRUE(fl.Available());
    for (const LanguageSample& s : kSamples) {
        SCOPED_TRACE(s.language);
        EXPECT_FALSE(fl.FontFile(s.fontAsset).empty()) << "no font found for " << s.fontAsset;
        for (std::uint32_t cp : DecodeUtf8(s.text)) {
            GlyphMetrics g = fl.Glyph(s.fontAsset, 36, cp);
            EXPECT_TRUE(g.provided) << "U+" << std::hex << cp;
            // The language's own font has it (CJK fonts carry Latin digits too), not a fallback.
            EXPECT_EQ(g.fontIndex, AssetNumber(s.fontAsset)) << "U+" << std::hex << cp;
            EXPECT_GT(g.advance, 0) << "U+" << std::hex << cp;
        }
    }
}

TEST(TextLanguages, MeasuringAndWrappingKeepEveryCharacterWithinTheWidth) {
    for (const LanguageSample& s : kSamples) {
        SCOPED_TRACE(s.language);
        TextSettings st;
        st.fontAsset = s.fontAsset;
        st.fontSize = 40;
        const float preferred = PreferredWidth(s.text, st);
        // A width of 0 means no limit, so this gives the single line that the wrapped results are
        // measured against.
        const TextLayout one = LayoutText(s.text, st, 0);
        // Guards the steps below, which take fractions of this width and divide by it.
        ASSERT_GT(preferred, 100);
        EXPECT_EQ(one.lines.size(), 1u);
        EXPECT_FLOAT_EQ(one.width, preferred);
        // A box wider than the text keeps it on one line.
        EXPECT_EQ(LayoutText(s.text, st, preferred + 1).lines.size(), 1u);

        for (float fraction : {0.6f, 0.35f}) {
            const float maxWidth = preferred * fraction;
            const TextLayout wrapped = LayoutText(s.text, st, maxWidth);
            EXPECT_GE(wrapped.lines.size(), 2u) << "at " << fraction;
            for (const TextLine& line : wrapped.lines) {
                // The small allowance is for float rounding in the summed advances.
                EXPECT_LE(line.width, maxWidth + 0.01f) << "at " << fraction;
                EXPECT_GT(line.count, 0);
            }
            EXPECT_LE(wrapped.width, maxWidth + 0.01f);
            // Two or more lines must be clearly taller than one, without fixing the exact line
            // spacing.
            EXPECT_GT(wrapped.height, one.height * 1.5f);
            // Nothing lost or doubled at the breaks (only spaces at a cut may go).
            std::vector<std::uint32_t> laid;
            for (const PlacedGlyph& g : wrapped.glyphs) laid.push_back(g.codepoint);
            // Compares whole sequences, so characters in the wrong order are found as well as
            // missing or repeated ones.
            EXPECT_EQ(Visible(laid), Visible(DecodeUtf8(s.text))) << "at " << fraction;
        }
        // Bigger type is wider in proportion.
        TextSettings big = st;
        big.fontSize = 80;
        // Going from 40 to 80 should double the width. The tolerance leaves room for advances that
        // do not scale exactly with size.
        EXPECT_NEAR(PreferredWidth(s.text, big) / preferred, 2.0f, 0.08f);
    }
}

// Where lines may break: Korean between its words only, as Latin does; Chinese and Japanese
// between any two characters, but no line begins with a closing mark, a small kana or the long
// vowel mark, and none ends with an opening mark.
std::vector<std::vector<std::uint32_t>> LinesOf(const TextLayout& l) {
    std::vector<std::vector<std::uint32_t>> lines(l.lines.size());
    for (const PlacedGlyph& g : l.glyphs) lines[static_cast<size_t>(g.line)].push_back(g.codepoint);
    return lines;
}

TEST(TextLayoutBreaks, KoreanBreaksBetweenWordsAndChineseAndJapaneseKeepTheirMarks) {
    TextSettings st;
    st.fontSize = 40;
    st.fontAsset = "korean";
    const std::string korean = "토끼 요리사가 오늘 치즈 버거 12개를 손님에게 내어 줍니다";
    // Starts with one empty word, so that back() is valid before the first space has been met.
    std::vector<std::vector<std::uint32_t>> words(1);
    for (std::uint32_t c : DecodeUtf8(korean)) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back().push_back(c);
    }
    // The sweep begins just above the wider of these two four-syllable words. Every word then fits
    // on a line by itself, and there is no excuse for cutting one.
    float longest = 0;
    for (const std::string& w : {std::string("요리사가"), std::string("손님에게")})
        longest = std::max(longest, PreferredWidth(w, st));
    const float preferred = PreferredWidth(korean, st);
    // The widths stay below that of the whole sentence, so at least one break is needed each time.
    for (float width = longest + 1; width < preferred; width += 37) {
        SCOPED_TRACE(width);
        const auto lines = LinesOf(LayoutText(korean, st, width));
        EXPECT_GE(lines.size(), 2u);
        for (const auto& line : lines) {
            std::vector<std::uint32_t> word;
            // Runs one step past the end, so that the last word of a line is checked even though
            // no space follows it. The bound is tested before the character is read.
            for (size_t i = 0; i <= line.size(); ++i) {
                if (i < line.size() && line[i] != ' ') {
                    word.push_back(line[i]);
                    continue;
                }
                if (!word.empty()) {
                    // Half of a cut word would not be found among the words of the sentence.
                    EXPECT_NE(std::find(words.begin(), words.end(), word), words.end())
                        << "a word cut in two";
                }
                word.clear();
            }
        }
    }

    const std::uint32_t noStart[] = {0x3002, 0x3001, 0xFF01, 0x300D, 0x30FC, 0x3063, 0x30E3};
    for (const auto& [asset, text] :
         {std::pair<const char*, std::string>{
              "japanese",
              "うさぎのシェフが「今日は」チーズバーガーを12個出します。ちょっと、とてもおいしい！"},
          {"chinese", "兔子厨师今天为顾客端上「12个」加了奶酪的汉堡，真好吃！"}}) {
        SCOPED_TRACE(asset);
        st.fontAsset = asset;
        const float whole = PreferredWidth(text, st);
        int breaks = 0;
        // Starts at three times the type size, 120, which leaves room to move a mark to another
        // line along with its neighbour.
        for (float width = 3 * st.fontSize; width < whole; width += 11) {
            const auto lines = LinesOf(LayoutText(text, st, width));
            breaks += static_cast<int>(lines.size()) - 1;
            for (size_t i = 0; i < lines.size(); ++i) {
                // Must stop the test on failure, since front() and back() below are undefined for
                // an empty line.
                ASSERT_FALSE(lines[i].empty());
                // The first line begins where the text does, which is no choice of the layout, so
                // only later lines are tested. For the same reason the last line is left out of
                // the check on line ends.
                if (i > 0) {
                    EXPECT_EQ(std::find(std::begin(noStart), std::end(noStart), lines[i].front()),
                              std::end(noStart))
                        << "line " << i << " at " << width << " begins with a closing mark";
                }
                if (i + 1 < lines.size()) {
                    EXPECT_NE(lines[i].back(), 0x300Cu)
                        << "line " << i << " at " << width << " ends opening a quote";
                }
            }
        }
        // Summed over all the widths tried. Without this count the checks on marks would also pass
        // for a layout that hardly ever breaks a line.
        EXPECT_GT(breaks, 20);  // it does break between characters
    }
}

// Russian and Ukrainian titles have a display face of their own: the Latin one's Cyrillic is
// drawn in handwritten shapes.
TEST(TextLanguages, CyrillicTitlesDrawInAPrintFaceOfTheirOwn) {
    FontLibrary& fl = FontLibrary::Instance();
    const std::string cyrillic = fl.FontFile("cyrillic-display"), latin = fl.FontFile("latin-display");
    // An empty name means that no file was found. It has to stop the test, as it would also count
    // as different from the Latin face below.
    ASSERT_FALSE(cyrillic.empty());
    EXPECT_NE(cyrillic, latin);
    EXPECT_EQ(fl.FontFile("cyrillic"), fl.FontFile("latin")) << "the body text is the same face";
    // The two words are followed by letters that Ukrainian has and Russian lacks.
    for (std::uint32_t cp : DecodeUtf8("НастройкиНалаштуванняґєії")) {
        EXPECT_GT(fl.Glyph("cyrillic-display", 36, cp).advance, 0) << "U+" << std::hex << cp;
    }
}

TEST(TextLayoutTags, ColourTagsTintTheirCharactersAndDisappearFromTheText) {
    struct Case {
        const char* text;
        const char* stripped;
        int tinted;  // characters carrying a tag's colour
        TextTint tint;
    };
    // Each pair of hex digits is divided by 255, so 0x39 is 57 / 255, about 0.22. Six digits leave
    // alpha at 1 and eight set it, as 0x80 does here. A tag with a wrong number of digits stays in
    // the text as ordinary characters.
    const Case cases[] = {
        {"<#397CAE>blue</color> plate", "blue plate", 4, {0x39 / 255.f, 0x7C / 255.f, 0xAE / 255.f, 1}},
        {"a <#FF000080>red</color>", "a red", 3, {1, 0, 0, 0x80 / 255.f}},
        {"<color=#00FF00>go</color>!", "go!", 2, {0, 1, 0, 1}},
        {"<#12>broken</color>", "<#12>broken", 0, {}},  // a stray closing tag is dropped
        {"no tags < here >", "no tags < here >", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StripTags(c.text), c.stripped);
        RichText r = ParseRichText(c.text);
        int tinted = 0;
        // The tint is an index into the parsed tints, and a negative one marks a character outside
        // any colour tag.
        for (const RichChar& ch : r.chars)
            if (ch.tint >= 0) {
                ++tinted;
                const TextTint& t = r.tints[ch.tint];
                EXPECT_NEAR(t.r, c.tint.r, 1e-3f);
                EXPECT_NEAR(t.g, c.tint.g, 1e-3f);
                EXPECT_NEAR(t.b, c.tint.b, 1e-3f);
                EXPECT_NEAR(t.a, c.tint.a, 1e-3f);
            }
        EXPECT_EQ(tinted, c.tinted);
    }
    TextSettings st;
    // Tags must add no width, or tinted text would wrap differently from the same plain text.
    EXPECT_FLOAT_EQ(PreferredWidth("<#397CAE>blue</color> plate", st), PreferredWidth("blue plate", st));
}

TEST(TextLayoutTags, MalformedBytesAndEmptyTextAreHarmless) {
    TextSettings st;
    EXPECT_EQ(LayoutText("", st, 100).width, 0);
    // 0xC3 opens a two-byte sequence, but 0x28 is a plain "(" and cannot continue it, so only the
    // first byte is replaced and the bracket is kept. 0xFF occurs nowhere in valid UTF-8.
    const std::string bad = std::string("ok") + char(0xC3) + char(0x28) + char(0xFF) + "!";
    TextLayout l = LayoutText(bad, st, 0);
    EXPECT_GT(l.width, 0);
    // o, k, U+FFFD for the cut sequence, "(", U+FFFD for the stray byte, "!".
    EXPECT_EQ(DecodeUtf8(bad), (std::vector<std::uint32_t>{'o', 'k', 0xFFFD, '(', 0xFFFD, '!'}));
    // A negative size lays the text out with no width, rather than with a negative one.
    st.fontSize = -5;
    EXPECT_EQ(LayoutText("hello", st, 0).width, 0);
}

}  // namespace
}  // namespace sc
