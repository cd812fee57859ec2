/*
 * Turns a UTF-8 string into positioned glyphs and then into textured quads. Parsing gives code
 * points, each with an index into a list of tints; LayoutText measures and wraps them into a
 * TextLayout in font-size units, and BuildTextQuads places that layout in a box at a given pixel
 * scale. The layout carries its own tints, face and effects, so drawing needs neither the source
 * string nor the settings. Lines are broken before the pixel scale is known, so one layout can be
 * drawn at several scales. A caller that wants steady glyph sizes during an animation passes the
 * same TextSizing object every frame.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/text/font_library.h"

namespace sc {

namespace {

// Takes the digits without the '#'. The length check keeps s[i + k] in range, and out is written
// only on success. "397CAE80" gives 57, 124, 174 and 128, so alpha is about 0.5; with six digits
// v[3] keeps its 255 and the colour is opaque.
bool ParseHex(const std::string& s, TextTint& out) {
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char c = s[i + k];
            byte <<= 4;
            if (c >= '0' && c <= '9')
                byte |= c - '0';
            else if (c >= 'a' && c <= 'f')
                byte |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                byte |= c - 'A' + 10;
            else
                return false;
        }
        v[i / 2] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Names must match exactly, including case. On failure out is left as it was, and the caller then
// shows the tag as text.
bool ParseColorValue(const std::string& s, TextTint& out) {
    if (!s.empty() && s[0] == '#') return ParseHex(s.substr(1), out);
    static const struct {
        const char* name;
        TextTint tint;
    } kNames[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                  {"red", {1, 0, 0, 1}},        {"green", {0, 1, 0, 1}},
                  {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                  {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (auto& n : kNames)
        if (s == n.name) {
            out = n.tint;
            return true;
        }
    return false;
}

// Besides blank and tab this takes the ideographic space U+3000, so full-width text wraps at its
// spaces too.
bool IsSpace(std::uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Deliberately broad: it also takes in Hangul, full-width forms and punctuation. BreaksAnywhere
// removes Hangul again, and the line-start and line-end lists restrict the punctuation.
bool IsCjk(std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

// Hangul syllables and letters: Korean is written with spaces between its words and breaks
// only there, like Latin.
bool IsHangul(std::uint32_t c) {
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

// Chinese and Japanese may break between any two of their characters.
bool BreaksAnywhere(std::uint32_t c) { return IsCjk(c) && !IsHangul(c); }

// Characters that must not begin a line (closing marks, small kana, the long vowel mark).
bool NoLineStart(std::uint32_t c) {
    static const std::uint32_t k[] = {
        0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09, 0x300D, 0x300F, 0x3011, 0x3009, 0x300B,
        0x3015, 0x30FC, 0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E,
        0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30FB, 0xFF1A,
        0xFF1B, 0x00BB, '.',    ',',    '!',    '?',    ')',    ']',    ':',    ';'};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}

// Characters that must not end a line (opening marks).
bool NoLineEnd(std::uint32_t c) {
    static const std::uint32_t k[] = {0x300C, 0x300E, 0x3010, 0x3008, 0x300A, 0x3014,
                                      0xFF08, 0xFF3B, 0x00AB, '(',    '['};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}

// Whether a line may be cut between a and b: after a space; between Chinese or Japanese
// characters (and where one meets another script), unless b may not begin a line or a may
// not end one.
bool MayBreakBetween(std::uint32_t a, std::uint32_t b) {
    // Tested first, so a space allows a cut even before a mark that may not begin a line.
    if (IsSpace(a)) return true;
    // Refusing a cut before a space keeps the space at the end of the upper line, where it does
    // not count towards the visible width.
    if (IsSpace(b) || NoLineStart(b) || NoLineEnd(a)) return false;
    return BreaksAnywhere(a) || BreaksAnywhere(b);
}

}  // namespace

RichText ParseRichText(const std::string& utf8, bool tags) {
    RichText out;
    std::vector<std::uint32_t> cps = DecodeUtf8(utf8);
    // Indexes into out.tints of the colours still open, innermost last. Closing a tag pops only
    // this stack; the tint stays in the list because characters already written refer to it.
    std::vector<int> stack;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (tags && cps[i] == '<') {
            size_t j = i + 1;
            std::string body;
            // Reads at most 31 ASCII characters, so a lone '<' in ordinary text costs a short look
            // ahead and not a scan to the end.
            while (j < cps.size() && cps[j] != '>' && cps[j] < 128 && j - i < 32)
                body += static_cast<char>(cps[j++]);
            if (j < cps.size() && cps[j] == '>') {
                TextTint t;
                bool handled = false;
                if (body == "/color") {
                    // A closing tag with nothing open is still swallowed.
                    if (!stack.empty()) stack.pop_back();
                    handled = true;
                } else if ((!body.empty() && body[0] == '#' && ParseHex(body.substr(1), t)) ||
                           (body.rfind("color=", 0) == 0 && ParseColorValue(body.substr(6), t))) {
                    out.tints.push_back(t);
                    stack.push_back(static_cast<int>(out.tints.size() - 1));
                    handled = true;
                }
                if (handled) {
                    // Moves to the '>', and the loop's own step goes past it. When no tag was
                    // recognised i stays put, so the '<' is added as a character and the rest
                    // follows as plain text.
                    i = j;
                    continue;
                }
            }
        }
        out.chars.push_back({cps[i], stack.empty() ? -1 : stack.back()});
    }
    return out;
}

// Parses with tags on, then encodes each code point as UTF-8 again. U+3042, for example, takes the
// three-byte branch and becomes E3 81 82.
std::string StripTags(const std::string& utf8) {
    RichText r = ParseRichText(utf8);
    std::string s;
    for (const RichChar& c : r.chars) {
        std::uint32_t cp = c.codepoint;
        if (cp < 0x80)
            s += static_cast<char>(cp);
        else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return s;
}

TextLayout LayoutText(const std::string& utf8, const TextSettings& st, float maxWidth) {
    TextLayout out;
    out.fontAsset = FontLibrary::IsKnownAsset(st.fontAsset) ? st.fontAsset : "latin";
    if (st.effects.displayFace) out.fontAsset = FontLibrary::DisplayFace(out.fontAsset);
    out.effects = st.effects;
    out.fontSize = std::clamp(st.fontSize, 0.0f, 500.0f);
    // A size of zero or less gives a layout with no lines and no glyphs, which BuildTextQuads
    // skips; it also keeps the later divisions by the font size valid.
    if (!(out.fontSize > 0)) return out;
    RichText rich = ParseRichText(utf8, st.richText);
    out.tints = rich.tints;
    FontLibrary& fl = FontLibrary::Instance();
    // Metrics come from the nearest whole size, scaled to the exact one.
    const int size = std::max(1, static_cast<int>(std::lround(out.fontSize)));
    // A size of 20.5 is measured at 21 and scaled by 20.5 / 21, about 0.976. The lower limit of 1
    // on size keeps this division valid for sizes that round to 0.
    const float k = out.fontSize / size;
    FontMetrics fm = fl.Metrics(out.fontAsset, size);
    const float ascent = fm.ascent * k;
    const float lineHeight = (fm.lineHeight > 0 ? fm.lineHeight : size * 1.2f) * k * st.lineSpacing;

    struct Item {
        std::uint32_t cp;
        int tint;
        float advance;
    };
    // Starts with one line, so back() is valid from the first character and an empty string still
    // has the height of one line. lineWidths runs parallel to it and includes trailing spaces.
    std::vector<std::vector<Item>> lines(1);
    std::vector<float> lineWidths(1, 0.0f);
    // Greedy breaking: remember where the current line may be cut.
    int lastBreak = -1;  // index in the current line after which it may break
    std::uint32_t prev = 0;
    // Clearing prev stops kerning across a line break. Growing the vectors may move their
    // contents, so references taken to the current line or its width must not be used after this
    // call.
    auto newLine = [&]() {
        lines.emplace_back();
        lineWidths.push_back(0);
        lastBreak = -1;
        prev = 0;
    };
    for (const RichChar& rc : rich.chars) {
        std::uint32_t cp = rc.codepoint;
        if (cp == '\r') continue;
        if (cp == '\n') {
            newLine();
            continue;
        }
        float adv = fl.Glyph(out.fontAsset, size, cp).advance * k;
        if (prev) adv += fl.Kerning(out.fontAsset, size, prev, cp) * k;
        auto& line = lines.back();
        float& width = lineWidths.back();
        // Spaces may run past the edge without wrapping. A character wider than maxWidth is still
        // placed when its line is empty, so it does not leave a blank line above it.
        if (maxWidth > 0 && !IsSpace(cp) && width + adv > maxWidth && !line.empty()) {
            // Cut at the last opportunity, else before this character.
            int cut = lastBreak >= 0 ? lastBreak + 1 : static_cast<int>(line.size());
            // With no place to break, a mark that may not begin a line takes the character before
            // it along, provided at least one character stays behind.
            if (lastBreak < 0 && NoLineStart(cp) && line.size() > 1) cut = static_cast<int>(line.size()) - 1;
            // In "ab cd" the space at index 2 sets lastBreak to 2. If 'd' overflows, cut is 3, 'c'
            // is carried down and 'd' joins it. The copy must be made before the resize and before
            // newLine. The old entry in lineWidths is not reduced, since the final pass measures
            // each line again from its items.
            std::vector<Item> carry(line.begin() + cut, line.end());
            line.resize(cut);
            // Spaces at the cut vanish.
            while (!carry.empty() && IsSpace(carry.front().cp)) carry.erase(carry.begin());
            newLine();
            for (const Item& it : carry) {
                lines.back().push_back(it);
                lineWidths.back() += it.advance;
            }
            // Recompute the break opportunities of the carried part.
            const auto& carried = lines.back();
            for (size_t i = 0; i + 1 < carried.size(); ++i)
                if (MayBreakBetween(carried[i].cp, carried[i + 1].cp)) lastBreak = static_cast<int>(i);
            // newLine has cleared prev, so the advance is taken again without the kerning worked
            // out against it.
            adv = fl.Glyph(out.fontAsset, size, cp).advance * k;
        }
        auto& cur = lines.back();
        if (!cur.empty() && MayBreakBetween(cur.back().cp, cp)) lastBreak = static_cast<int>(cur.size()) - 1;
        cur.push_back({cp, rc.tint, adv});
        lineWidths.back() += adv;
        // The next character is tested for overflow before its own break is recorded, so a space
        // has to record its break at once.
        if (IsSpace(cp)) lastBreak = static_cast<int>(cur.size()) - 1;
        prev = cp;
    }
    for (size_t li = 0; li < lines.size(); ++li) {
        TextLine tl;
        tl.first = static_cast<int>(out.glyphs.size());
        tl.baseline = ascent + lineHeight * li;
        // x advances over everything, while visible stops after the last non-space. Alignment and
        // the layout's width therefore ignore trailing spaces.
        float x = 0, visible = 0;
        for (const Item& it : lines[li]) {
            out.glyphs.push_back({it.cp, x, static_cast<int>(li), it.tint});
            x += it.advance;
            if (!IsSpace(it.cp)) visible = x;
        }
        tl.count = static_cast<int>(out.glyphs.size()) - tl.first;
        tl.width = visible;
        out.width = std::max(out.width, visible);
        out.lines.push_back(tl);
    }
    // Line spacing applies only between baselines: three lines with a line height of 40 and an
    // ascent plus descent of 38 give 2 * 40 + 38 = 118. There is at least one line here, so the
    // subtraction cannot wrap round.
    out.height =
        lineHeight * (lines.size() - 1) + (fm.lineHeight > 0 ? (fm.ascent + fm.descent) * k : size * k);
    return out;
}

float PreferredWidth(const std::string& utf8, const TextSettings& settings) {
    return LayoutText(utf8, settings, 0).width;
}

// Expects wanted to be positive. The outcome depends on the calls of earlier frames, so one object
// should serve one text.
int TextSizing::SizeToDraw(int wanted, int frame) {
    // A repeat call in the same frame changes no state. The same request gets the same answer; a
    // different one is drawn at exactly its own size and is not remembered.
    if (frame == _frame) return wanted == _asked ? _choice : wanted;  // drawn twice in one frame
    // False on the first draw, after a gap of more than kSettleFrames, or when the frame number
    // goes backwards. It must be worked out before _frame is updated below.
    const bool continuing = _frame != kNever && frame > _frame && frame - _frame <= kSettleFrames;
    if (!continuing || wanted != _asked) {
        // _since marks the frame in which the present size was first asked for. A size first asked
        // for in frame 10 may borrow another through frame 15 and is drawn exactly from frame 16.
        _asked = wanted;
        _since = frame;
    }
    _frame = frame;
    int choice = wanted;
    if (continuing && frame - _since < kSettleFrames) {
        // On the move: the size already drawn nearest to this one, if within a factor of two.
        float best = 2.0f;
        for (int m : _made) {
            // Zero marks a slot not yet filled.
            if (m <= 0) continue;
            const float ratio = m > wanted ? float(m) / wanted : float(wanted) / m;
            // Ties go to the larger size, since shrinking a glyph loses less than enlarging it.
            // For 40 wanted, 50 (ratio 1.25) beats 30 (1.33). At the limit of 2, 80 is accepted
            // but 20 is not, because choice starts at 40.
            if (ratio < best || (ratio == best && m > choice)) {
                best = ratio;
                choice = m;
            }
        }
    }
    // The array is a ring: a new size overwrites the one added longest ago, even if that one was
    // used recently. Sizes already present are not added twice.
    if (std::find(std::begin(_made), std::end(_made), choice) == std::end(_made)) {
        _made[_next] = choice;
        _next = (_next + 1) % kKept;
    }
    _choice = choice;
    return choice;
}

void BuildTextQuads(const TextLayout& layout, float left, float top, float width, float height,
                    TextAlign align, TextVAlign valign, const TextTint& base, float pixelsPerUnit,
                    const GlyphQuadSink& sink, TextSizing* sizing, int frame) {
    if (layout.glyphs.empty() || !(pixelsPerUnit > 0)) return;
    FontLibrary& fl = FontLibrary::Instance();
    // Size 36 at 1.5 pixels per unit gives 54. Beyond 400 the glyph images stop growing and the
    // quads enlarge them.
    int px = std::clamp(static_cast<int>(std::lround(layout.fontSize * pixelsPerUnit)), 1, 400);
    if (sizing) px = sizing->SizeToDraw(px, frame);
    // Derived from the size actually drawn, so a borrowed size changes the sharpness of the glyphs
    // but not the space they fill.
    const float unitsPerPx = layout.fontSize / px;
    float y0 = top;  // y up: the text's top edge
    // With top 100, a box height of 100 and a text height of 40, the text starts at 70. Text
    // taller than its box sticks out equally above and below.
    if (valign == TextVAlign::Middle)
        y0 = top - (height - layout.height) * 0.5f;
    else if (valign == TextVAlign::Bottom)
        y0 = top - (height - layout.height);
    const TextEffects& fx = layout.effects;
    // An outline asked for is at least one pixel wide, so it does not vanish on small text. The
    // blur below may round to 0.
    const int outlinePx =
        fx.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(fx.outlineWidth / unitsPerPx))) : 0;
    const int blurPx =
        fx.shadow ? std::max(0, static_cast<int>(std::lround(fx.shadowSoftness / unitsPerPx))) : 0;
    // Pass 0 the shadows, 1 the outlines, 2 the glyphs.
    for (int pass = fx.shadow ? 0 : (outlinePx > 0 ? 1 : 2); pass < 3; ++pass) {
        // Reached when there is a shadow but no outline.
        if (pass == 1 && outlinePx == 0) continue;
        for (const TextLine& line : layout.lines) {
            float x0 = left;
            if (align == TextAlign::Center)
                x0 = left + (width - line.width) * 0.5f;
            else if (align == TextAlign::Right)
                x0 = left + width - line.width;
            // Baselines are measured downwards from the top of the text while y points up, hence
            // the subtraction.
            const float baseline = y0 - line.baseline;
            for (int i = line.first; i < line.first + line.count; ++i) {
                const PlacedGlyph& g = layout.glyphs[i];
                GlyphImage img = pass == 2 ? fl.Image(layout.fontAsset, px, g.codepoint)
                                 : pass == 1
                                     ? fl.OutlineImage(layout.fontAsset, px, g.codepoint, outlinePx)
                                     : fl.ShadowImage(layout.fontAsset, px, g.codepoint, outlinePx, blurPx);
                if (img.width == 0) continue;
                TextTint t = g.tint >= 0 && g.tint < static_cast<int>(layout.tints.size())
                                 ? layout.tints[g.tint]
                                 : base;
                // A tag replaces the base colour but is still multiplied by the base alpha, so
                // fading the text fades its tagged parts: 0.5 under 0.5 gives 0.25. Untagged
                // glyphs already carry the base alpha in t.a.
                float a = g.tint >= 0 ? t.a * base.a : t.a;
                float dx = 0, dy = 0;
                // Outlines and shadows ignore tag colours and follow only the base alpha, so they
                // fade together with the text.
                if (pass == 1) {
                    t = fx.outlineColor;
                    a = fx.outlineColor.a * base.a;
                } else if (pass == 0) {
                    t = fx.shadowColor;
                    a = fx.shadowColor.a * base.a;
                    dx = fx.shadowOffsetX;
                    dy = fx.shadowOffsetY;
                }
                // Snap the pen to whole pixels so glyphs stay crisp.
                float gx = x0 + g.x + dx + img.offsetX * unitsPerPx;
                // At 2 pixels per unit, 10.3 becomes 20.6, rounds to 21 and ends at 10.5. Each
                // glyph is snapped from its exact position, so rounding errors do not add up along
                // the line.
                gx = std::round(gx * pixelsPerUnit) / pixelsPerUnit;
                float gy =
                    std::round((baseline + dy - img.offsetY * unitsPerPx) * pixelsPerUnit) / pixelsPerUnit;
                const float w = img.width * unitsPerPx, h = img.height * unitsPerPx;
                DrawVertex q[4] = {{gx, gy, 0, 0, t.r, t.g, t.b, a},
                                   {gx + w, gy, 1, 0, t.r, t.g, t.b, a},
                                   {gx + w, gy - h, 1, 1, t.r, t.g, t.b, a},
                                   {gx, gy - h, 0, 1, t.r, t.g, t.b, a}};
                // q lives only for this turn of the loop, so a sink that keeps the vertices must
                // copy them.
                sink(img.texture, q);
            }
        }
    }
}

}  // namespace sc
