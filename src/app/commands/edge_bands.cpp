/*
 * Measures how far a single colour runs in from each edge of a picture, and which of these bands
 * is the widest for its side. The four edges share one scan, which walks lines inward and stops at
 * the first that differs.
 */
#include "app/commands/edge_bands.h"

#include <cstdlib>

namespace sc {

namespace {

// Compares red, green and blue only; alpha is ignored.
bool Near(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(static_cast<int>(a[k]) - static_cast<int>(b[k])) > tolerance) return false;
    return true;
}

}  // namespace

std::vector<EdgeBand> FlatEdgeBands(int width, int height, const std::vector<std::uint8_t>& rgba,
                                    int tolerance) {
    std::vector<EdgeBand> bands;
    // The size_t cast keeps the product from overflowing int. Bad sizes or too few bytes give an
    // empty list, not four zero bands.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return bands;
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; };
    // Lines run across the edge; `line(i, j)` is pixel j of the i-th line in from the edge.
    struct Edge {
        const char* name;
        int lines, length;
        bool rows, fromEnd;
    };
    for (const Edge& e :
         {Edge{"top", height, width, true, false}, Edge{"bottom", height, width, true, true},
          Edge{"left", width, height, false, false}, Edge{"right", width, height, false, true}}) {
        auto pixel = [&](int i, int j) {
            const int line = e.fromEnd ? e.lines - 1 - i : i;
            return e.rows ? at(j, line) : at(line, j);
        };
        // Each line is compared with this one pixel and not with its neighbour, so a slow gradient
        // cannot pass as flat. In a picture of one colour all four bands span it whole.
        const std::uint8_t* corner = pixel(0, 0);
        int flat = 0;
        for (; flat < e.lines; ++flat) {
            bool same = true;
            for (int j = 0; j < e.length && same; ++j) same = Near(pixel(flat, j), corner, tolerance);
            if (!same) break;
        }
        bands.push_back({e.name, flat});
    }
    return bands;
}

EdgeBand WidestFlatEdgeBand(int width, int height, const std::vector<std::uint8_t>& rgba, float* share) {
    EdgeBand widest{"top", 0};
    float best = 0;
    for (const EdgeBand& b : FlatEdgeBands(width, height, rgba)) {
        const int side = b.edge == "top" || b.edge == "bottom" ? height : width;
        const float s = side > 0 ? static_cast<float>(b.width) / side : 0;
        // Shares decide, not pixels: in a 100x200 picture 20 columns (0.2) beat 30 rows (0.15). A
        // tie keeps the earlier edge.
        if (s > best) best = s, widest = b;
    }
    if (share) *share = best;
    return widest;
}

}  // namespace sc
