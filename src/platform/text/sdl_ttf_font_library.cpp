/*
 * Turns text into code points and code points into measured glyphs and atlas images. The first use
 * of the shared library picks one font file per asset, plain faces first and display faces after
 * them, and the position in that list is the face number used from then on. Measuring walks a
 * chain of faces until one has the character; drawing uses the face that measuring found, renders
 * its ink, optionally grows and blurs it, and uploads it. Fonts, metrics and images are cached
 * until the library is destroyed. No lock guards these caches, so calls must not overlap between
 * threads.
 */
#include <SDL.h>
#include <SDL_ttf.h>
// The browser build has no fontconfig: it ships its faces at the Debian paths below.
#ifndef STACKCHEF_NO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/texture_store.h"
#include "platform/text/font_library.h"

namespace sc {

// Works out the sequence length from the lead byte, then folds in six bits per continuation byte.
// For E2 82 AC the lead leaves 2, the next byte makes 0x82 and the last makes 0x20AC. Empty input
// gives an empty list.
std::vector<std::uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    // One code point takes at least one byte, so the byte count is an upper bound and the list
    // never regrows.
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        std::uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or an impossible lead byte costs exactly one U+FFFD, and
            // decoding resumes at the next byte.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the string is
            // rejected without reading past it.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Smallest value each length may encode, indexed by the number of continuation bytes. It
        // rejects overlong forms: C0 80 decodes to 0, which is below 0x80.
        static const std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after a broken sequence is
            // still decoded. C0 80 therefore yields two U+FFFD, one for each byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

// The index selects a face inside a collection file: the three CJK assets share one .ttc path and
// differ only in this number. An empty file means no face was found.
struct FaceSource {
    std::string file;
    long index = 0;
};

// The face each asset asks fontconfig for, then known Debian paths if fontconfig has none.
struct AssetSpec {
    const char* name;
    const char* pattern;
    // Tried in order; the first file that exists wins.
    std::vector<FaceSource> fallbacks;
};

// The order must match AssetNames(), because the position here becomes the asset number that
// AssetIndex computes from the name.
const std::vector<AssetSpec>& Specs() {
    static const std::vector<AssetSpec> specs = {
        {"latin",
         "Noto Sans:style=Regular:lang=ru",
         {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}}},
        {"chinese",
         "Noto Sans CJK SC:style=Regular:lang=zh-cn",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}}},
        {"japanese",
         "Noto Sans CJK JP:style=Regular:lang=ja",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0}}},
        {"korean",
         "Noto Sans CJK KR:style=Regular:lang=ko",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1}}},
        {"cyrillic",
         "Noto Sans:style=Regular:lang=ru",
         {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}}},
    };
    return specs;
}

// The display faces of titles, counters and button labels, one per asset in the same order:
// a rounded face for Latin, the bold CJK faces for the three CJK languages, and for Russian and
// Ukrainian a geometric face whose Cyrillic has print shapes (the rounded one draws т like m
// and и like u, as handwriting does).
const std::vector<AssetSpec>& DisplaySpecs() {
    static const std::vector<AssetSpec> specs = {
        {"latin",
         "Comfortaa:style=Bold:lang=ru",
         {{"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 0},
          {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}}},
        {"chinese",
         "Noto Sans CJK SC:style=Bold:lang=zh-cn",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2}}},
        {"japanese",
         "Noto Sans CJK JP:style=Bold:lang=ja",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0}}},
        {"korean",
         "Noto Sans CJK KR:style=Bold:lang=ko",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1}}},
        {"cyrillic",
         "Manrope:style=ExtraBold:lang=ru",
         {{"/usr/share/fonts/truetype/manrope/Manrope-ExtraBold.ttf", 0},
          {"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}}},
    };
    return specs;
}

// Asks fontconfig for its best match to `pattern` and accepts it only if the family name begins
// with `wantFamily`. Returns nothing when the configuration, the match or its file name is
// unavailable, and the caller then tries fixed paths.
std::optional<FaceSource> FindWithFontconfig(const char* pattern, const char* wantFamily) {
#ifdef STACKCHEF_NO_FONTCONFIG
    (void)pattern;
    (void)wantFamily;
    // Without fontconfig each asset is resolved from its fallback paths alone.
    return std::nullopt;
#else
    FcConfig* cfg = FcInitLoadConfigAndFonts();
    if (!cfg) return std::nullopt;
    std::optional<FaceSource> result;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat) {
        // Substitution has to run before matching: FcFontMatch expects a pattern already completed
        // with the configuration's rules and the defaults.
        FcConfigSubstitute(cfg, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult r;
        FcPattern* match = FcFontMatch(cfg, pat, &r);
        if (match) {
            FcChar8* file = nullptr;
            FcChar8* family = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
                // The result is not checked: a pattern without an index leaves the 0 set above,
                // the first face of the file.
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // fontconfig always answers something; only take it when it is the family asked for.
                std::string fam(reinterpret_cast<char*>(family));
                // The file name is copied into a std::string here because `file` and `family`
                // point into `match`, which is destroyed just below.
                if (fam.rfind(wantFamily, 0) == 0) result = FaceSource{reinterpret_cast<char*>(file), index};
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(cfg);
    return result;
#endif
}

}  // namespace

// Holds the face list and the caches. With n assets, `sources` has 2n entries: 0 to n-1 are the
// plain faces and n to 2n-1 the display faces in the same order, so asset i has its display face
// at n + i.
struct FontLibrary::Impl {
    bool ttfReady = false;
    // Per asset: the primary face first, then the other assets' faces as fallbacks.
    std::vector<FaceSource> sources;                 // index = asset number
    std::map<std::pair<int, int>, TTF_Font*> fonts;  // (face, size)
    // One key type serves both caches; metrics leave `effect` at 0. The asset is the number of the
    // requested asset, not of the fallback face that finally supplied the glyph.
    struct GlyphKey {
        int asset, size;
        std::uint32_t cp;
        int effect = 0;  // 0 the glyph; else the outline or shadow with its radius and blur
        bool operator==(const GlyphKey& o) const {
            return asset == o.asset && size == o.size && cp == o.cp && effect == o.effect;
        }
    };
    struct GlyphKeyHash {
        size_t operator()(const GlyphKey& k) const {
            return (static_cast<size_t>(k.cp) * 1000003u) ^ (static_cast<size_t>(k.size) << 8) ^ k.asset ^
                   (static_cast<size_t>(k.effect) * 0x9e3779b9u);
        }
    };
    std::unordered_map<GlyphKey, GlyphMetrics, GlyphKeyHash> metrics;
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> images;

    // Fonts must be closed before TTF_Quit shuts the library down. Entries can be null, since
    // failed opens are cached too.
    ~Impl() {
        for (auto& [_, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (ttfReady) TTF_Quit();
    }

    // Opens a face at a size on first request and keeps it; the cache owns the pointer, so callers
    // must not close it. Returns null for an unknown face number, a slot without a file or a font
    // that would not open.
    TTF_Font* Font(int face, int size) {
        if (face < 0 || face >= static_cast<int>(sources.size()) || sources[face].file.empty())
            return nullptr;
        // Clamped before the key is built, so sizes 512 and 600 share one open font.
        size = std::clamp(size, 1, 512);
        auto key = std::make_pair(face, size);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFontIndex(sources[face].file.c_str(), size, sources[face].index);
        if (!f) Log::Error("Font could not be opened: " + sources[face].file);
        // A null is stored as well, so a broken file is tried and logged once per size instead of
        // at every glyph.
        fonts[key] = f;
        return f;
    }

    // The face order tried for an asset: itself, then the others.
    // Display faces try the other display faces, then the plain ones.
    std::vector<int> Chain(int asset) const {
        // With five assets, asset 1 gives 1, 0, 2, 3, 4, and its display face, number 6, gives 6,
        // 5, 7, 8, 9 and then 0 to 4.
        const int n = static_cast<int>(FontLibrary::AssetNames().size());
        std::vector<int> c{asset};
        const bool display = asset >= n;
        const int base = display ? n : 0;
        for (int i = base; i < base + n && i < static_cast<int>(sources.size()); ++i)
            if (i != asset) c.push_back(i);
        if (display)
            for (int i = 0; i < n; ++i) c.push_back(i);
        return c;
    }
};

FontLibrary& FontLibrary::Instance() {
    // Built on the first call, so the font search and SDL_ttf start-up happen then rather than at
    // program start.
    static FontLibrary lib;
    return lib;
}

FontLibrary::FontLibrary() : _impl(std::make_unique<Impl>()) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("Text renderer could not start: ") + TTF_GetError());
        } else {
            _impl->ttfReady = true;
        }
    }
    // Resolves one spec and appends exactly one entry to `sources`, even on failure, because later
    // lookups depend on position.
    auto load = [&](const AssetSpec& spec, bool display) {
        // The family is the part of the pattern before the first colon, such as "Noto Sans CJK
        // SC".
        std::string family(spec.pattern, std::string(spec.pattern).find(':'));
        std::optional<FaceSource> src = FindWithFontconfig(spec.pattern, family.c_str());
        // fontconfig answers the family even when the weight is missing; the file names say more.
        if (src && display && src->file.find("Bold") == std::string::npos) src.reset();
        if (!src) {
            for (const FaceSource& f : spec.fallbacks)
                if (std::filesystem::exists(f.file)) {
                    src = f;
                    break;
                }
        }
        // Last resort for the two alphabetic assets: any DejaVu Sans that fontconfig knows,
        // wherever it is installed.
        if (!src && !display && (std::string(spec.name) == "latin" || std::string(spec.name) == "cyrillic"))
            src = FindWithFontconfig("DejaVu Sans", "DejaVu Sans");
        if (!src) {
            // A missing display face draws with the plain one.
            if (!display) Log::Warning(std::string("No font found for ") + spec.name);
            src = FaceSource{};
        }
        _impl->sources.push_back(*src);
    };
    // Plain faces must be loaded before display faces, as AssetIndex adds the asset count to reach
    // a display entry.
    for (const AssetSpec& spec : Specs()) load(spec, false);
    for (const AssetSpec& spec : DisplaySpecs()) load(spec, true);
    // Display slots without a file use their plain face.
    const size_t n = Specs().size();
    // Runs after both loads, when the plain entries are final. If the plain face is missing too,
    // the slot stays empty and Font returns null for it.
    for (size_t i = 0; i < n; ++i)
        if (_impl->sources[n + i].file.empty()) _impl->sources[n + i] = _impl->sources[i];
}

// Defined here, where Impl is a complete type, since the unique_ptr member needs that to delete
// it.
FontLibrary::~FontLibrary() = default;

const std::vector<std::string>& FontLibrary::AssetNames() {
    static const std::vector<std::string> names = {"latin", "chinese", "japanese", "korean", "cyrillic"};
    return names;
}

// Accepts plain names only; a name carrying the display suffix gives false although the other
// calls take it.
bool FontLibrary::IsKnownAsset(const std::string& asset) {
    const auto& n = AssetNames();
    return std::find(n.begin(), n.end(), asset) != n.end();
}

namespace {
constexpr const char* kDisplaySuffix = "-display";

// Maps a name to its position in `sources`. "korean" is 3 and "korean-display" is 3 + 5 = 8. An
// unknown name falls back to latin, or to latin's display face if it has the suffix, so the result
// is always a valid index.
int AssetIndex(const std::string& asset) {
    const auto& n = FontLibrary::AssetNames();
    std::string base = asset;
    int offset = 0;
    const std::string suffix = kDisplaySuffix;
    // Strictly longer, so that a bare suffix is not stripped down to an empty name.
    if (base.size() > suffix.size() &&
        base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0) {
        base.resize(base.size() - suffix.size());
        offset = static_cast<int>(n.size());
    }
    auto it = std::find(n.begin(), n.end(), base);
    return (it == n.end() ? 0 : static_cast<int>(it - n.begin())) + offset;
}
}  // namespace

std::string FontLibrary::DisplayFace(const std::string& asset) { return asset + kDisplaySuffix; }

std::string FontLibrary::FontFile(const std::string& asset) { return _impl->sources[AssetIndex(asset)].file; }

bool FontLibrary::Available() {
    if (!_impl->ttfReady) return false;
    // Stops at the first face that opens at a sample size of 16; that font stays in the cache.
    for (int i = 0; i < static_cast<int>(_impl->sources.size()); ++i)
        if (_impl->Font(i, 16)) return true;
    return false;
}

FontMetrics FontLibrary::Metrics(const std::string& asset, int size) {
    FontMetrics m;
    if (!_impl->ttfReady) return m;
    // Uses the asset's own face and no fallback, so line height does not change with the
    // characters in the text. All values stay zero when that face cannot be opened.
    TTF_Font* f = _impl->Font(AssetIndex(asset), size);
    if (!f) return m;
    m.ascent = static_cast<float>(TTF_FontAscent(f));
    // SDL_ttf reports the descent as a negative number below the baseline; the sign is flipped to
    // keep FontMetrics positive.
    m.descent = static_cast<float>(-TTF_FontDescent(f));
    m.lineHeight = static_cast<float>(TTF_FontLineSkip(f));
    return m;
}

// Takes the first face in the asset's chain that has the character and can measure it, and records
// its number so that Kerning and EffectCoverage use the same face. Misses are cached like hits.
GlyphMetrics FontLibrary::Glyph(const std::string& asset, int size, std::uint32_t cp) {
    const int a = AssetIndex(asset);
    Impl::GlyphKey key{a, size, cp};
    auto it = _impl->metrics.find(key);
    if (it != _impl->metrics.end()) return it->second;
    GlyphMetrics g;
    if (_impl->ttfReady) {
        for (int face : _impl->Chain(a)) {
            TTF_Font* f = _impl->Font(face, size);
            if (!f || !TTF_GlyphIsProvided32(f, cp)) continue;
            int minx, maxx, miny, maxy, adv;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) continue;
            g.provided = true;
            g.advance = static_cast<float>(adv);
            g.fontIndex = face;
            break;
        }
        if (!g.provided) {
            // Unknown characters take the room of a space so the text keeps its shape.
            TTF_Font* f = _impl->Font(a, size);
            // A third of the size is the starting advance and stays when the asset's face cannot
            // be opened: 10 pixels at size 30. Otherwise the face's own space replaces it.
            int minx, maxx, miny, maxy, adv = size / 3;
            if (f) TTF_GlyphMetrics32(f, ' ', &minx, &maxx, &miny, &maxy, &adv);
            g.advance = static_cast<float>(adv);
            g.fontIndex = a;
        }
    }
    _impl->metrics.emplace(key, g);
    return g;
}

float FontLibrary::Kerning(const std::string& asset, int size, std::uint32_t left, std::uint32_t right) {
    GlyphMetrics l = Glyph(asset, size, left), r = Glyph(asset, size, right);
    // Kerning pairs exist only within one face, so two characters drawn from different fallbacks
    // get none.
    if (!l.provided || !r.provided || l.fontIndex != r.fontIndex) return 0;
    TTF_Font* f = _impl->Font(l.fontIndex, size);
    if (!f) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right));
}

// A glyph's ink: one alpha byte per pixel.
struct GlyphCoverage {
    // `alpha` holds w * h bytes, row by row without padding. The offsets run from the pen on the
    // baseline to the top left pixel, y down.
    int w = 0, h = 0;
    float offsetX = 0, offsetY = 0;
    std::vector<std::uint8_t> alpha;
};

namespace {

// A glyph's ink: coverage (0-255) cropped to the pixels that carry any, placed from the pen.
using Coverage = GlyphCoverage;

// Renders one glyph and crops it to its ink. Returns false and leaves `out` untouched when
// rendering fails or no pixel carries ink.
bool RenderCoverage(TTF_Font* f, std::uint32_t cp, Coverage& out) {
    int minx, maxx, miny, maxy, adv;
    TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return false;
    // RGBA32 names a byte order, not a packed integer, so alpha is the fourth byte of each pixel
    // on any platform.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    bool ok = false;
    if (conv && conv->w > 0 && conv->h > 0) {
        // The rendered surface spans the full line height with the glyph at minx from the
        // pen; crop to the rows and columns that carry ink.
        std::vector<std::uint8_t> a(static_cast<size_t>(conv->w) * conv->h);
        SDL_LockSurface(conv);
        for (int y = 0; y < conv->h; ++y) {
            // Rows are stepped by pitch, which may be larger than four bytes times the width.
            const auto* row = static_cast<const std::uint8_t*>(conv->pixels) + y * conv->pitch;
            for (int x = 0; x < conv->w; ++x) a[static_cast<size_t>(y) * conv->w + x] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(conv);
        // Starts as an inverted box; if no ink is found x1 stays -1 and the test below fails.
        int x0 = conv->w, y0 = conv->h, x1 = -1, y1 = -1;
        for (int y = 0; y < conv->h; ++y)
            for (int x = 0; x < conv->w; ++x)
                if (a[static_cast<size_t>(y) * conv->w + x] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            out.w = x1 - x0 + 1;
            out.h = y1 - y0 + 1;
            out.alpha.assign(static_cast<size_t>(out.w) * out.h, 0);
            for (int y = 0; y < out.h; ++y)
                std::copy(a.begin() + static_cast<long>((y0 + y) * conv->w + x0),
                          a.begin() + static_cast<long>((y0 + y) * conv->w + x0 + out.w),
                          out.alpha.begin() + static_cast<long>(y) * out.w);
            // Surface row 0 is the top of the line (ascent above the baseline).
            const int surfaceLeft = std::min(0, minx);
            // The surface begins at the pen, or further left when the glyph reaches behind it.
            // With minx -2 and ink in column 0 the offset is -2; with minx 3 and ink from column 3
            // it is 3.
            out.offsetX = static_cast<float>(surfaceLeft + x0);
            // With an ascent of 20 and ink starting in row 8 this gives -12, twelve pixels above
            // the baseline.
            out.offsetY = static_cast<float>(y0 - TTF_FontAscent(f));
            ok = true;
        }
    }
    if (conv) SDL_FreeSurface(conv);
    return ok;
}

// The ink grown by `radius` pixels with a soft rim: an outline's shape.
Coverage Dilate(const Coverage& c, int radius) {
    if (radius <= 0) return c;
    Coverage o;
    o.w = c.w + 2 * radius;
    o.h = c.h + 2 * radius;
    // The margin added on each side is taken off the offset, so the original ink stays in place
    // under the pen.
    o.offsetX = c.offsetX - static_cast<float>(radius);
    o.offsetY = c.offsetY - static_cast<float>(radius);
    o.alpha.assign(static_cast<size_t>(o.w) * o.h, 0);
    // Weights of the disc: full inside the radius, fading over the last half pixel.
    std::vector<std::pair<int, int>> offs;
    std::vector<float> weights;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            // For radius 2, the offset (1, 1) gets full weight, (2, 0) gets 0.5, (2, 1) about
            // 0.26, and (2, 2) falls outside and is skipped.
            const float w = std::clamp(
                static_cast<float>(radius) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (w <= 0) continue;
            offs.push_back({dx, dy});
            weights.push_back(w);
        }
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float a = c.alpha[static_cast<size_t>(y) * c.w + x];
            if (a == 0) continue;
            for (size_t k = 0; k < offs.size(); ++k) {
                // Adding `radius` moves into the enlarged image; offsets never exceed the radius,
                // so the index stays inside it.
                const int ox = x + radius + offs[k].first, oy = y + radius + offs[k].second;
                std::uint8_t& d = o.alpha[static_cast<size_t>(oy) * o.w + ox];
                const auto v = static_cast<std::uint8_t>(a * weights[k] + 0.5f);
                // Keeps the strongest contribution instead of adding them up, so overlapping discs
                // neither overflow a byte nor thicken the soft rim.
                if (v > d) d = v;
            }
        }
    return o;
}

// Three box passes each way: close to a Gaussian of about `blur` pixels.
Coverage Blur(const Coverage& c, int blur) {
    if (blur <= 0) return c;
    // Leaves room for the spread: three passes of radius r reach 3r pixels. For blur 4, r is 2,
    // the reach is 6 and the margin is 8.
    const int pad = blur * 2;
    Coverage o;
    o.w = c.w + 2 * pad;
    o.h = c.h + 2 * pad;
    o.offsetX = c.offsetX - static_cast<float>(pad);
    o.offsetY = c.offsetY - static_cast<float>(pad);
    // Work is done in floats and rounded once at the end, so the six sweeps do not pile up
    // rounding errors.
    std::vector<float> a(static_cast<size_t>(o.w) * o.h, 0), tmp(a.size(), 0);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            a[static_cast<size_t>(y + pad) * o.w + x + pad] = c.alpha[static_cast<size_t>(y) * c.w + x];
    const int r = std::max(1, (blur + 1) / 2);
    // The divisor stays the full window width at the borders, so pixels outside count as zero and
    // the shadow fades out there.
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        // Each pass sweeps rows from `a` into `tmp`, then columns from `tmp` back into `a`. A
        // sweep must not write into its own source, or later sums would include blurred values.
        for (int y = 0; y < o.h; ++y)
            for (int x = 0; x < o.w; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < o.w) sum += a[static_cast<size_t>(y) * o.w + xx];
                }
                tmp[static_cast<size_t>(y) * o.w + x] = sum * inv;
            }
        for (int y = 0; y < o.h; ++y)
            for (int x = 0; x < o.w; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < o.h) sum += tmp[static_cast<size_t>(yy) * o.w + x];
                }
                a[static_cast<size_t>(y) * o.w + x] = sum * inv;
            }
    }
    o.alpha.resize(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        o.alpha[i] = static_cast<std::uint8_t>(std::clamp(a[i] + 0.5f, 0.0f, 255.0f));
    return o;
}

// White with the coverage in alpha.
void ToRgba(const Coverage& c, std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<size_t>(c.w) * c.h * 4, 255);
    for (size_t i = 0; i < c.alpha.size(); ++i) rgba[i * 4 + 3] = c.alpha[i];
}

// Empty coverage returns an image without a texture and with zero size. `redraw` is handed to the
// texture store, which can call it to get the pixels again.
GlyphImage Upload(const Coverage& c, TextureStore::Redraw redraw) {
    GlyphImage img;
    if (c.w <= 0 || c.h <= 0) return img;
    std::vector<std::uint8_t> rgba;
    ToRgba(c, rgba);
    img.texture = TextureStore::Instance().Create(c.w, c.h, rgba.data(), false, std::move(redraw));
    img.width = c.w;
    img.height = c.h;
    img.offsetX = c.offsetX;
    img.offsetY = c.offsetY;
    return img;
}

}  // namespace

// Glyph chooses the face, which may be a fallback. Returns false for characters without a font,
// for spaces and for glyphs without ink.
bool FontLibrary::EffectCoverage(const std::string& asset, int size, std::uint32_t cp, int effect, int radius,
                                 int blur, GlyphCoverage& c) {
    GlyphMetrics gm = Glyph(asset, size, cp);
    TTF_Font* f = gm.provided ? _impl->Font(gm.fontIndex, size) : nullptr;
    if (!f || cp == ' ' || cp == '\t' || cp == 0x3000 || !RenderCoverage(f, cp, c)) return false;
    // Outline and shadow both grow the ink; only the shadow, effect 2, is then blurred, so its
    // softness starts from the outline's shape.
    if (effect != 0) c = Dilate(c, radius);
    if (effect == 2) c = Blur(c, blur);
    return true;
}

GlyphImage FontLibrary::EffectImage(const std::string& asset, int size, std::uint32_t cp, int effect,
                                    int radius, int blur) {
    const int a = AssetIndex(asset);
    // Clamping must come before the key: with blur and radius at most 64, the decimal fields below
    // cannot run into each other.
    radius = std::clamp(radius, 0, 64);
    blur = std::clamp(blur, 0, 64);
    // A shadow of radius 3 and blur 5 gives 200305, an outline of radius 3 gives 100300. The plain
    // glyph is 0 whatever radius and blur are.
    Impl::GlyphKey key{a, size, cp, effect == 0 ? 0 : effect * 100000 + radius * 100 + blur};
    auto it = _impl->images.find(key);
    if (it != _impl->images.end()) return it->second;
    GlyphImage img;
    Coverage c;
    if (EffectCoverage(asset, size, cp, effect, radius, blur, c)) {
        // Drawn again the same way when the page's pixels are needed back.
        img = Upload(
            c, [asset, size, cp, effect, radius, blur, w = c.w, h = c.h](std::vector<std::uint8_t>& rgba) {
                // Runs possibly much later, so it captures copies of its inputs and reaches the
                // library through Instance(). A result of another size is refused, because the
                // texture was created for w by h pixels.
                Coverage again;
                if (!Instance().EffectCoverage(asset, size, cp, effect, radius, blur, again) ||
                    again.w != w || again.h != h)
                    return false;
                ToRgba(again, rgba);
                return true;
            });
    }
    // Blank glyphs are stored too, so spaces and missing characters are not attempted again;
    // ImageCount therefore includes them.
    _impl->images.emplace(key, img);
    return img;
}

int FontLibrary::ImageCount() const { return static_cast<int>(_impl->images.size()); }

GlyphImage FontLibrary::Image(const std::string& asset, int size, std::uint32_t cp) {
    return EffectImage(asset, size, cp, 0, 0, 0);
}

GlyphImage FontLibrary::OutlineImage(const std::string& asset, int size, std::uint32_t cp, int radius) {
    return EffectImage(asset, size, cp, 1, radius, 0);
}

GlyphImage FontLibrary::ShadowImage(const std::string& asset, int size, std::uint32_t cp, int radius,
                                    int blur) {
    return EffectImage(asset, size, cp, 2, radius, blur);
}

}  // namespace sc
