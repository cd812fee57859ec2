/*
 * Lays out and draws a text label, putting the work off until a result is asked for. The setters
 * store a value, mark the layout dirty and, where the measures may change, reset the preferred
 * size to -1. Two caches are kept apart: the layout for the current rectangle, shared by Draw and
 * the rendered measures, and the preferred size, measured without a rectangle. A global scale
 * applies to both, and its generation number tells each text when its caches are out of date.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/text/font_library.h"

namespace sc {

void Text::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    _dirty = true;
    _prefWidth = _prefHeight = -1;
}

// The fallback is applied before the comparison, so an unknown name given to a text already on
// "latin" leaves its layout alone.
void Text::SetFont(const std::string& fontAsset) {
    std::string asset = fontAsset;
    if (!FontLibrary::IsKnownAsset(asset)) {
        Log::Warning("Unknown font asset: " + fontAsset);
        asset = "latin";
    }
    if (asset == _settings.fontAsset) return;
    _settings.fontAsset = asset;
    _dirty = true;
    _prefWidth = _prefHeight = -1;
}

// Clamping comes before the comparison, so asking for 600 on a text already at 500 changes
// nothing.
void Text::SetFontSize(float size) {
    size = std::clamp(size, 0.0f, 500.0f);
    if (size == _settings.fontSize) return;
    _settings.fontSize = size;
    _dirty = true;
    _prefWidth = _prefHeight = -1;
}

void Text::SetLineSpacing(float s) {
    _settings.lineSpacing = s;
    _dirty = true;
    _prefWidth = _prefHeight = -1;
}

void Text::SetRichText(bool rich) {
    _settings.richText = rich;
    _dirty = true;
    _prefWidth = _prefHeight = -1;
}

void Text::SetEffects(const TextEffects& effects) {
    if (effects == _settings.effects) return;
    // The face changes the measures, the dress only the drawing.
    const bool remeasure = effects.displayFace != _settings.effects.displayFace;
    _settings.effects = effects;
    _dirty = true;
    if (remeasure) _prefWidth = _prefHeight = -1;
}

namespace {
float g_globalScale = 1;
// A change of scale does not visit the texts. Each one compares this number with the generation
// its caches were built at, which starts at -1 and so never matches on first use.
int g_globalGeneration = 0;
}  // namespace

void Text::SetGlobalScale(float scale) {
    scale = std::clamp(scale, 0.5f, 3.0f);
    if (scale == g_globalScale) return;
    g_globalScale = scale;
    ++g_globalGeneration;
}

float Text::GlobalScale() { return g_globalScale; }

// Rebuilds the layout only when one of its inputs changed. The height of the rectangle matters
// only while fitting, so otherwise a change of it costs nothing. The reference is to a member that
// the next rebuild overwrites.
const TextLayout& Text::Layout() {
    const Rect box = rectTransform() ? rectTransform()->rect() : Rect{};
    const float width = wrap ? box.width : 0;
    const bool grown = g_globalScale > 1;
    // An empty rectangle turns fitting off; its zero side would make the ratio below zero and drop
    // the text straight to its smallest size.
    const bool fit = (bestFit || grown) && box.width > 0 && box.height > 0;
    if (_dirty || width != _layoutWidth || fit != _layoutFitted || _layoutGeneration != g_globalGeneration ||
        bestFit != _layoutBestFit ||
        (fit && (box.width != _layoutBoxWidth || box.height != _layoutBoxHeight))) {
        TextSettings scaled = _settings;
        scaled.fontSize = _settings.fontSize * g_globalScale;
        _layout = LayoutText(_text, scaled, width > 0 ? width : 0);
        auto tooBig = [&] { return wrap ? _layout.height > box.height : _layout.width > box.width; };
        if (fit && tooBig()) {
            // A few shrinking steps: the measures are not quite proportional to the size. A
            // text grown by the player's text size gives back the growth first; only a text
            // that fits itself shrinks below its own size.
            const float smallest =
                _settings.fontSize * (bestFit ? std::clamp(minFitScale, 0.1f, 1.0f) : 1.0f);
            TextSettings smaller = scaled;
            for (int step = 0; step < 8 && tooBig() && smaller.fontSize > smallest; ++step) {
                // Wrapped text gets both lower and fewer lines as it shrinks, so its height falls
                // roughly with the square of the size, hence the root: 200 high in a box of 100
                // takes size 40 to about 28.3. On explicit lines, 300 wide in 240 takes 40 to 32.
                // The 0.97 cap makes each step shrink by at least 3 percent unless the smallest
                // size stops it.
                const float ratio = wrap ? std::sqrt(box.height / _layout.height) : box.width / _layout.width;
                smaller.fontSize = std::max(smallest, smaller.fontSize * std::min(ratio, 0.97f));
                _layout = LayoutText(_text, smaller, width > 0 ? width : 0);
            }
        }
        _layoutWidth = width;
        _layoutBoxWidth = box.width;
        _layoutBoxHeight = box.height;
        _layoutFitted = fit;
        _layoutGeneration = g_globalGeneration;
        _layoutBestFit = bestFit;
        _dirty = false;
    }
    return _layout;
}

// Measures on explicit lines (width 0), with the global scale but without fitting. Width and
// height are filled together, which is why preferredHeight() calls this first and then reads its
// own field.
float Text::preferredWidth() {
    if (_prefWidth < 0 || _prefGeneration != g_globalGeneration) {
        TextSettings scaled = _settings;
        scaled.fontSize = _settings.fontSize * g_globalScale;
        TextLayout l = LayoutText(_text, scaled, 0);
        _prefGeneration = g_globalGeneration;
        _prefWidth = l.width;
        _prefHeight = l.height;
    }
    return _prefWidth;
}

float Text::preferredHeight() {
    preferredWidth();
    return _prefHeight;
}

float Text::renderedWidth() { return Layout().width; }
float Text::renderedHeight() { return Layout().height; }
int Text::lineCount() { return static_cast<int>(Layout().lines.size()); }

void Text::Draw(RenderContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) return;
    const TextLayout& l = Layout();
    Rect r = rt->rect();
    // The anchors run row by row, three to a row, so the remainder is the column and the quotient
    // the row: MiddleRight is 5, giving column 2 and row 1. Reordering TextAnchor would break
    // this.
    int a = static_cast<int>(alignment);
    TextAlign h = static_cast<TextAlign>(a % 3);
    TextVAlign v = static_cast<TextVAlign>(a / 3);
    const float ppl = ctx.PixelsPerLocalUnit(*transform());
    std::vector<DrawVertex> verts;
    std::vector<std::uint32_t> idx;
    TextureHandle page;
    bool havePage = false;
    // Submits what has been collected with the current page, so it has to run before page is
    // replaced. The tint is white because the text's colour already went into the quads through
    // base.
    auto flush = [&] {
        if (!idx.empty())
            ctx.SubmitLocal(*transform(), page, verts.data(), verts.size(), idx.data(), idx.size(),
                            Color::white());
        verts.clear();
        idx.clear();
    };
    const Color c = drawColor();
    const TextTint base{c.r, c.g, c.b, c.a};
    BuildTextQuads(
        l, r.xMin(), r.yMax(), r.width, r.height, h, v, base, ppl,
        [&](const TextureHandle& tex, const DrawVertex(&q)[4]) {
            // Quads of one atlas page share a draw.
            if (havePage && tex.page != page.page) flush();
            // The glyph's own corners go into the vertices while page is widened to the full 0 to
            // 1 range, so glyphs from different places on the page fit in one draw.
            TextureHandle whole = tex;
            page = {tex.page, 0, 0, 1, 1, 1, 1};
            havePage = true;
            std::uint32_t b = static_cast<std::uint32_t>(verts.size());
            const float us[4] = {whole.u0, whole.u1, whole.u1, whole.u0};
            const float vs[4] = {whole.v0, whole.v0, whole.v1, whole.v1};
            for (int i = 0; i < 4; ++i) {
                DrawVertex d = q[i];
                d.u = us[i];
                d.v = vs[i];
                verts.push_back(d);
            }
            // Two triangles per quad, offset by the vertices already collected: the second quad of
            // a batch starts at 4 and adds 4, 5, 6 and 4, 6, 7.
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        },
        &_sizing, Time::frameCount());
    // The callback flushes only on a change of page, so the last batch is still waiting here.
    flush();
}

}  // namespace sc
