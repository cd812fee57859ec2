#pragma once
// The simulator's chart: level and global level, coins and gems over the days played, drawn
// into a PNG with our own lines and a small built-in pixel font (no plotting program needed).
#include <string>
#include <vector>

namespace sc {

struct SimPlotDay {
    int level = 0, globalLevel = 0, location = 0;
    long long coins = 0, gems = 0;
    bool boss = false, bossWon = false;
};

// Writes the chart; false when the file cannot be written.
bool WriteSimPlot(const std::string& path, const std::vector<SimPlotDay>& days, const std::string& title);

// An RGBA canvas with the few drawing steps the chart needs (public for tests).
class PixelCanvas {
public:
    PixelCanvas(int width, int height, unsigned rgba);
    void Fill(int x0, int y0, int x1, int y1, unsigned rgba);
    void Line(float x0, float y0, float x1, float y1, unsigned rgba, int thickness = 2);
    // Text in the built-in 5x7 font at `scale` pixels per dot; returns the width drawn.
    int Text(int x, int y, const std::string& text, unsigned rgba, int scale = 2);
    static int TextWidth(const std::string& text, int scale = 2);
    unsigned At(int x, int y) const;
    int width() const { return _w; }
    int height() const { return _h; }
    const std::vector<unsigned char>& pixels() const { return _px; }

private:
    void Blend(int x, int y, unsigned rgba);
    int _w, _h;
    std::vector<unsigned char> _px;
};

}  // namespace sc
