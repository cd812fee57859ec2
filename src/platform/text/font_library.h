#pragma once
// Fonts by asset name and a glyph cache. The assets are "latin" (Latin and Cyrillic),
// "chinese", "japanese" and "korean" (CJK fonts that also carry Latin letters and digits) and
// "cyrillic" (Russian and Ukrainian: the same body face, a display face with print Cyrillic),
// found through fontconfig or the usual Debian font folders. A character a font lacks is
// taken from the next asset that has it, so a mixed string never shows empty boxes. Each asset
// also has a display face ("latin-display", ...), which falls back to the other display faces
// and then to the plain ones.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/draw_types.h"

namespace sc {

struct GlyphMetrics {
    bool provided = false;  // false: no font has it (drawn as nothing, advances like a space)
    float advance = 0;      // pen advance at the requested size
    int fontIndex = 0;      // which loaded face drew it (for kerning between equals)
};

struct GlyphImage {
    TextureHandle texture;
    // Placement of the bitmap relative to the pen on the baseline, pixels, y down.
    float offsetX = 0, offsetY = 0;
    int width = 0, height = 0;  // zero for blank glyphs such as spaces
};

// A glyph's ink as the backend draws it.
struct GlyphCoverage;

struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;  // descent positive (below the baseline)
};

class FontLibrary {
public:
    static FontLibrary& Instance();

    static const std::vector<std::string>& AssetNames();
    static bool IsKnownAsset(const std::string& asset);
    // File behind an asset ("" when none was found).
    std::string FontFile(const std::string& asset);

    FontMetrics Metrics(const std::string& asset, int size);
    GlyphMetrics Glyph(const std::string& asset, int size, std::uint32_t codepoint);
    float Kerning(const std::string& asset, int size, std::uint32_t left, std::uint32_t right);
    // The glyph's bitmap at `size` pixels, white with coverage in alpha, packed in the atlas.
    GlyphImage Image(const std::string& asset, int size, std::uint32_t codepoint);
    // The glyph's ink grown by `radius` pixels (the outline drawn under it), and that shape
    // blurred by about `blur` pixels (a soft shadow). Made once and kept like the glyphs.
    GlyphImage OutlineImage(const std::string& asset, int size, std::uint32_t codepoint, int radius);
    GlyphImage ShadowImage(const std::string& asset, int size, std::uint32_t codepoint, int radius, int blur);

    // The display face of an asset (titles, counters, button labels): a rounded face for Latin
    // and Cyrillic, bold faces for Chinese, Japanese and Korean. Every call above takes it as
    // an asset name.
    static std::string DisplayFace(const std::string& asset);

    // Glyph, outline and shadow images made so far (each kept once made).
    int ImageCount() const;

    // False when no font at all could be opened (text then draws nothing and measures zero).
    bool Available();

    ~FontLibrary();

private:
    FontLibrary();
    GlyphImage EffectImage(const std::string& asset, int size, std::uint32_t codepoint, int effect,
                           int radius, int blur);
    // The glyph's ink with its effect, as EffectImage draws it (again, for a page whose pixels went).
    bool EffectCoverage(const std::string& asset, int size, std::uint32_t codepoint, int effect, int radius,
                        int blur, GlyphCoverage& coverage);
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// UTF-8 to code points; malformed bytes become U+FFFD instead of stopping the text.
std::vector<std::uint32_t> DecodeUtf8(const std::string& s);

}  // namespace sc
