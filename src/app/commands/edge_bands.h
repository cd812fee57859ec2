#pragma once
// Flat bands at a picture's edges: rows or columns of one single colour running in from an edge,
// the mark of a view that shows past the end of its scenery (bare sky above it, empty columns
// beside it).
#include <cstdint>
#include <string>
#include <vector>

namespace sc {

struct EdgeBand {
    std::string edge;  // "top", "bottom", "left" or "right"
    int width = 0;     // rows (top, bottom) or columns (left, right) of the one colour
};

// The flat band at each of the four edges of straight RGBA rows (top first). A line belongs to
// the band when every pixel of it is within `tolerance` of the edge's corner colour per channel.
std::vector<EdgeBand> FlatEdgeBands(int width, int height, const std::vector<std::uint8_t>& rgba,
                                    int tolerance = 0);

// The widest of them as a share of the picture's side it runs across (0 to 1), and its edge.
EdgeBand WidestFlatEdgeBand(int width, int height, const std::vector<std::uint8_t>& rgba, float* share);

}  // namespace sc
