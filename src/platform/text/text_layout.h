#pragma once
// Laying out a string: colour tags, line breaking within a width, measuring, and turning the
// result into glyph quads. Units are those of the font size (a 36-size text is 36 units from
// line to line at line spacing 1 before the font's own gap), so layout does not depend on the
// screen's resolution; glyph bitmaps are rasterised at the size they show on screen.
//
// Colour tags: "<#397CAE>blue</color>", "<#397CAE80>" with alpha, "<color=#397CAE>" and
// "<color=red>" (a few names); tags nest; an unknown or broken tag is shown as written.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/draw_types.h"

namespace sc {

struct TextTint {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const TextTint&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// How display text is dressed: drawn in the asset's display face, over an outline of the
// glyphs grown by `outlineWidth`, over a soft shadow (the outlined shape blurred by
// `shadowSoftness`, moved by the offset). Widths, softness and offset are in font units, so
// they scale with the text; the drawn pieces are rasterised once per size and kept.
struct TextEffects {
    bool displayFace = false;
    float outlineWidth = 0;
    TextTint outlineColor{0.24f, 0.13f, 0.07f, 1};
    bool shadow = false;
    float shadowOffsetX = 0, shadowOffsetY = -3;  // y up
    float shadowSoftness = 3;
    TextTint shadowColor{0.15f, 0.07f, 0.03f, 0.45f};
    bool operator==(const TextEffects&) const = default;
};

struct TextSettings {
    std::string fontAsset = "latin";
    float fontSize = 36;
    float lineSpacing = 1;
    bool richText = true;
    TextEffects effects;
};

struct RichChar {
    std::uint32_t codepoint;
    int tint;  // index into the tints, -1 for the text's own colour
};

struct RichText {
    std::vector<RichChar> chars;
    std::vector<TextTint> tints;
};
RichText ParseRichText(const std::string& utf8, bool tags = true);
// The text without its tags (what a reader sees).
std::string StripTags(const std::string& utf8);

struct PlacedGlyph {
    std::uint32_t codepoint;
    float x;  // pen position from the line's start
    int line;
    int tint;
};

struct TextLine {
    float width = 0;     // without trailing spaces
    float baseline = 0;  // from the top of the text, downwards
    int first = 0, count = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    std::vector<TextTint> tints;
    float width = 0;        // widest line
    float height = 0;       // all lines
    std::string fontAsset;  // the face drawn: an asset or its display face
    float fontSize = 0;
    TextEffects effects;
};

// maxWidth <= 0 lays the text out on its explicit lines only.
TextLayout LayoutText(const std::string& utf8, const TextSettings& settings, float maxWidth);
// Width of the text on its explicit lines (no wrapping): what a layout group would give it.
float PreferredWidth(const std::string& utf8, const TextSettings& settings);

// The glyph size a text draws from while its size on screen changes. A text popping in or
// growing passes through a new pixel size every frame; it draws from glyphs of a nearby size it
// already drew (scaled, within a factor of two) and rasterises its own size once it has shown
// at that size for kSettleFrames frames running. A text first drawn, or drawn again after a
// pause, draws at its own size, and so does a text at rest: what it shows then is exact.
class TextSizing {
public:
    static constexpr int kSettleFrames = 6;
    // The pixel size to draw glyphs at for a text shown at `wanted` pixels in frame `frame`.
    int SizeToDraw(int wanted, int frame);

private:
    static constexpr int kNever = -1000000;
    static constexpr int kKept = 8;  // sizes remembered
    int _asked = 0, _since = kNever, _frame = kNever, _choice = 0;
    int _made[kKept] = {};
    int _next = 0;
};

// Glyph quads of a layout inside a box given in local units with y up (left, top, width,
// height). pixelsPerUnit: how many screen pixels one local unit covers, which sets the size
// the glyphs are rasterised at. Each quad arrives with corners top-left, top-right,
// bottom-right, bottom-left, coloured with the base tint or the tag's. With effects, every
// shadow comes first, then every outline, then the glyphs, so neighbours never cut each other.
using GlyphQuadSink = std::function<void(const TextureHandle&, const DrawVertex (&)[4])>;
// With `sizing`, the text's glyph size follows it (above) in frame `frame`.
void BuildTextQuads(const TextLayout& layout, float left, float top, float width, float height,
                    TextAlign align, TextVAlign valign, const TextTint& base, float pixelsPerUnit,
                    const GlyphQuadSink& sink, TextSizing* sizing = nullptr, int frame = 0);

}  // namespace sc
