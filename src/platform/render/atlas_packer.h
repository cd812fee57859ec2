#pragma once
// Packs rectangles into a fixed-size page (skyline, bottom-left). Used for art and glyphs so
// that many small images share one texture and batch into few draw calls.
#include <optional>
#include <vector>

namespace sc {

class AtlasPacker {
public:
    struct Spot {
        int x = 0, y = 0;
    };
    AtlasPacker(int width, int height);
    // A free spot for a w x h rectangle, or nothing when the page is full.
    std::optional<Spot> Insert(int w, int h);
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Share of the page's area handed out, 0..1.
    float Occupancy() const;
    void Reset();

private:
    struct Segment {
        int x, y, w;
    };
    int _width, _height;
    long long _used = 0;
    std::vector<Segment> _skyline;
};

}  // namespace sc
