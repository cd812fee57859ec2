/*
 * Draws the simulator's days as three stacked panels on an in-memory RGBA canvas and writes it out
 * as a PNG. WriteSimPlot picks round axis steps with NiceStep, lays out a Panel for each chart,
 * and uses DrawFrame for the background, grid and labels before the curves go on top. Panel turns
 * days and values into pixels, and PixelCanvas does the drawing. Later calls cover earlier ones,
 * so the drawing order decides what stays visible.
 */
#include "app/headless/sim_plot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/render/render_backend.h"

namespace sc {

namespace {

// 5x7 dots per glyph, one row per byte, the leftmost dot in bit 4.
const std::map<char, std::array<std::uint8_t, 7>>& Font() {
    // Letters are keyed as capitals only, because Text upper-cases each character before looking
    // it up; a lower-case key would never be found.
    static const std::map<char, std::array<std::uint8_t, 7>> font{
        {' ', {0, 0, 0, 0, 0, 0, 0}},
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
        {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
        {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
        {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
        {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
        {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
        {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
        {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
        {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
        {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
        {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
        {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
        {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
        {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
        {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
        {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
        {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
        {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
        {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
        {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
        {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
        {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
        {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
        {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},
        {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
        {'.', {0, 0, 0, 0, 0, 0x0C, 0x0C}},
        {',', {0, 0, 0, 0, 0x0C, 0x04, 0x08}},
        {':', {0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0}},
        {';', {0, 0x0C, 0x0C, 0, 0x0C, 0x04, 0x08}},
        {'-', {0, 0, 0, 0x1F, 0, 0, 0}},
        {'+', {0, 0x04, 0x04, 0x1F, 0x04, 0x04, 0}},
        {'/', {0, 0x01, 0x02, 0x04, 0x08, 0x10, 0}},
        {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},
        {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
        {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
        {'=', {0, 0, 0x1F, 0, 0x1F, 0, 0}},
        {'#', {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}},
    };
    return font;
}

// Colours are packed as 0xRRGGBBAA, the order in which Fill and Blend take them apart. An alpha of
// FF makes Blend replace the pixel fully.
constexpr unsigned kBack = 0xFFFAF0FF, kPanel = 0xFFFFFFFF, kGrid = 0xE6DDD0FF, kInk = 0x4A2E1CFF;
constexpr unsigned kLevel = 0x3F8FD8FF, kGlobal = 0x8E5BC9FF, kCoins = 0xE0A020FF, kGems = 0x2EB39AFF;
constexpr unsigned kBossWon = 0x3CA03CFF, kBossLost = 0xD8463CFF;

// A round step for an axis that ends at or above `top`.
double NiceStep(double top, int lines) {
    // Raising `top` to at least 1 keeps the logarithm away from zero. For a top of 730 and 4
    // lines, `raw` is 182.5 and `p` is 100, so the step becomes 200.
    const double raw = std::max(top, 1.0) / lines;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    // `raw` lies below ten times `p`, so the loop normally returns first; this covers a rounding
    // slip in the logarithm.
    return 10 * p;
}

// Shortens axis labels: 2300000 becomes "2.3M", 12700 becomes "13K", and 9999 is still written in
// full.
std::string Short(double v) {
    char buf[32];
    if (std::fabs(v) >= 1e6)
        std::snprintf(buf, sizeof buf, "%.1fM", v / 1e6);
    else if (std::fabs(v) >= 1e4)
        std::snprintf(buf, sizeof buf, "%.0fK", v / 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// Maps days and values into a pixel box whose y grows downwards. With y0 90, y1 390 and a top of
// 10, the value 5 lands on 240. The lower bounds on the divisors keep zero days or a zero top from
// dividing by zero.
struct Panel {
    int x0, y0, x1, y1;  // pixel box of the plotting area
    double top;          // the value at y0
    int days;
    float X(double day) const { return x0 + static_cast<float>((x1 - x0) * (day / std::max(days, 1))); }
    float Y(double v) const { return y1 - static_cast<float>((y1 - y0) * (v / std::max(top, 1e-9))); }
};

void DrawFrame(PixelCanvas& c, const Panel& p, const std::string& title, double step, bool dayLabels) {
    c.Fill(p.x0, p.y0, p.x1, p.y1, kPanel);
    // The small allowance keeps the topmost line when repeated adding of `step` ends a hair above
    // `top`.
    for (double v = 0; v <= p.top + 1e-9; v += step) {
        const int y = static_cast<int>(std::lround(p.Y(v)));
        c.Fill(p.x0, y, p.x1, y + 1, kGrid);
        const std::string label = Short(v);
        // The label ends 8 pixels left of the panel. At the default scale the glyphs are 14 pixels
        // high, so moving up by 7 centres them on the line.
        c.Text(p.x0 - 8 - PixelCanvas::TextWidth(label), y - 7, label, kInk);
    }
    // Aims for about ten columns: 90 days give a grid line every 10 days. The lowest panel edge
    // gets the day labels.
    const double dayStep = NiceStep(p.days, 10);
    for (double d = 0; d <= p.days + 1e-9; d += dayStep) {
        const int x = static_cast<int>(std::lround(p.X(d)));
        c.Fill(x, p.y0, x + 1, p.y1, kGrid);
        if (dayLabels) {
            const std::string label = Short(d);
            c.Text(x - PixelCanvas::TextWidth(label) / 2, p.y1 + 8, label, kInk);
        }
    }
    c.Text(p.x0, p.y0 - 22, title, kInk);
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, unsigned rgba)
    : _w(width), _h(height), _px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Fill(0, 0, width, height, rgba);
}

// The right and lower edges are left out, so a box from 0 to 1 is one pixel wide. Corners are
// clamped to the canvas, which cuts a box that sticks out, and a reversed box draws nothing. The
// pixel is overwritten with its alpha, not blended.
void PixelCanvas::Fill(int x0, int y0, int x1, int y1, unsigned rgba) {
    x0 = std::clamp(x0, 0, _w);
    x1 = std::clamp(x1, 0, _w);
    y0 = std::clamp(y0, 0, _h);
    y1 = std::clamp(y1, 0, _h);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            unsigned char* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
            p[0] = static_cast<unsigned char>(rgba >> 24);
            p[1] = static_cast<unsigned char>(rgba >> 16);
            p[2] = static_cast<unsigned char>(rgba >> 8);
            p[3] = static_cast<unsigned char>(rgba);
        }
}

// Mixes by the colour's alpha and leaves the pixel opaque. A channel of 200 with alpha 0x80 over
// 100 gives 150. Points off the canvas are skipped, so Line needs no clipping of its own.
void PixelCanvas::Blend(int x, int y, unsigned rgba) {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return;
    unsigned char* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    const float a = static_cast<float>(rgba & 0xFF) / 255.0f;
    for (int i = 0; i < 3; ++i) {
        const float src = static_cast<float>((rgba >> (24 - 8 * i)) & 0xFF);
        p[i] = static_cast<unsigned char>(std::lround(src * a + p[i] * (1 - a)));
    }
    p[3] = 255;
}

// Stamps a square at every step along the longer axis, so no gaps appear at any slope. The squares
// overlap, so a colour that is not opaque would build up along the line.
void PixelCanvas::Line(float x0, float y0, float x1, float y1, unsigned rgba, int thickness) {
    const float len = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
    // At least one step, so a line of no length still leaves a dot and `t` is not divided by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(len)));
    // A thickness of 3 covers offsets -1 to 1; an even one of 2 covers -1 and 0, leaning up and to
    // the left.
    const int r0 = -(thickness / 2), r1 = r0 + thickness;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
        for (int dy = r0; dy < r1; ++dy)
            for (int dx = r0; dx < r1; ++dx) Blend(x + dx, y + dy, rgba);
    }
}

// Each character takes five dots and one of spacing, the last one too: "DAYS" at scale 2 is 48
// pixels. Bytes are counted, so a multi-byte UTF-8 character takes several cells.
int PixelCanvas::TextWidth(const std::string& text, int scale) {
    return static_cast<int>(text.size()) * 6 * scale;
}

int PixelCanvas::Text(int x, int y, const std::string& text, unsigned rgba, int scale) {
    const auto& font = Font();
    int cx = x;
    for (char ch : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char may hold.
        auto it = font.find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        if (it != font.end())
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (it->second[static_cast<size_t>(row)] & (0x10 >> col))
                        Fill(cx + col * scale, y + row * scale, cx + (col + 1) * scale, y + (row + 1) * scale,
                             rgba);
        // The pen moves on even when the font has no such glyph. This leaves a blank cell and
        // keeps the returned width equal to TextWidth.
        cx += 6 * scale;
    }
    return cx - x;
}

// Packs the pixel back into the form Fill takes. The point must lie on the canvas, as the index is
// used as it comes.
unsigned PixelCanvas::At(int x, int y) const {
    const unsigned char* p = &_px[(static_cast<size_t>(y) * _w + x) * 4];
    return (static_cast<unsigned>(p[0]) << 24) | (static_cast<unsigned>(p[1]) << 16) |
           (static_cast<unsigned>(p[2]) << 8) | p[3];
}

bool WriteSimPlot(const std::string& path, const std::vector<SimPlotDay>& days, const std::string& title) {
    const int w = 1400, h = 1000;
    PixelCanvas c(w, h, kBack);
    const int n = static_cast<int>(days.size());
    c.Text(90, 18, title, kInk, 3);

    // Levels (0-10 and 0-8) with the boss fights as ticks.
    Panel levels{90, 90, w - 40, 390, 10, n};
    DrawFrame(c, levels,
              "LEVEL OF THE PLACE (BLUE), GLOBAL LEVEL (VIOLET); BOSS FIGHTS WON (GREEN) AND LOST (RED)", 2,
              true);
    // Coins and gems.
    long long maxCoins = 0, maxGems = 0;
    // Both maxima start at 0, so an empty list still gives drawable axes.
    for (const auto& d : days) {
        maxCoins = std::max(maxCoins, d.coins);
        maxGems = std::max(maxGems, d.gems);
    }
    const double coinStep = NiceStep(static_cast<double>(maxCoins), 4);
    const double gemStep = NiceStep(static_cast<double>(maxGems), 4);
    // The top is rounded up to a whole number of steps, so the highest grid line falls on the
    // panel's edge: a maximum of 730 with a step of 200 gives 800. The lower bound of 1 keeps the
    // top above zero when there were no coins.
    Panel coins{90, 470, w - 40, 670, coinStep * std::ceil(std::max<double>(maxCoins, 1) / coinStep), n};
    Panel gems{90, 750, w - 40, 950, gemStep * std::ceil(std::max<double>(maxGems, 1) / gemStep), n};
    DrawFrame(c, coins, "COINS", coinStep, true);
    DrawFrame(c, gems, "GEMS", gemStep, true);
    c.Text(w / 2 - PixelCanvas::TextWidth("DAYS") / 2, h - 22, "DAYS", kInk);

    // A move to the next place: its level starts again from 1.
    for (int i = 1; i < n; ++i) {
        // Entry `i` covers the span from X(i) to X(i + 1), so a move is marked at the left edge of
        // the first day in the new place. Locations count from 0, the labels from 1.
        const auto& d = days[static_cast<size_t>(i)];
        if (d.location == days[static_cast<size_t>(i - 1)].location) continue;
        const float x = levels.X(i);
        c.Line(x, levels.y0, x, levels.y1, kInk, 2);
        c.Text(static_cast<int>(x) + 6, levels.y0 + 6, "PLACE " + std::to_string(d.location + 1), kInk);
    }
    for (int i = 0; i < n; ++i) {
        const auto& d = days[static_cast<size_t>(i)];
        if (d.boss) {
            // The fight is marked at the right edge of its day, so one on the last day sits on the
            // panel's border.
            const float x = levels.X(i + 1);
            c.Line(x, levels.y1 - 14, x, levels.y1 - 2, d.bossWon ? kBossWon : kBossLost, 2);
        }
    }
    // Step lines: each day's value holds until the next day.
    auto steps = [&](const Panel& p, auto value, unsigned color) {
        // Each day gets a riser from the day before and then a flat run. The first day has no
        // earlier value and uses its own, so its riser has no height.
        for (int i = 0; i < n; ++i) {
            const double v = value(days[static_cast<size_t>(i)]);
            const double prev = i > 0 ? value(days[static_cast<size_t>(i - 1)]) : v;
            c.Line(p.X(i), p.Y(prev), p.X(i), p.Y(v), color, 3);
            c.Line(p.X(i), p.Y(v), p.X(i + 1), p.Y(v), color, 3);
        }
    };
    // The global level goes first, so the place's level covers it wherever the two are equal.
    steps(
        levels, [](const SimPlotDay& d) { return static_cast<double>(d.globalLevel); }, kGlobal);
    steps(
        levels, [](const SimPlotDay& d) { return static_cast<double>(d.level); }, kLevel);
    steps(
        coins, [](const SimPlotDay& d) { return static_cast<double>(d.coins); }, kCoins);
    steps(
        gems, [](const SimPlotDay& d) { return static_cast<double>(d.gems); }, kGems);

    std::vector<std::uint8_t> rgba(c.pixels().begin(), c.pixels().end());
    return WritePng(path, w, h, rgba);
}

}  // namespace sc
