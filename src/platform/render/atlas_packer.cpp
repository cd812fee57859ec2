/*
 * Fits rectangles onto a page by keeping a skyline: segments sorted by x that together span the
 * page's width, each with the y from which it is free. Insert finds the lowest resting place,
 * raises the skyline there and returns the corner. Gaps left below the skyline are not offered
 * again, and room comes back only through Reset, which drops all placements at once.
 */
#include "platform/render/atlas_packer.h"

#include <algorithm>
#include <climits>

namespace sc {

AtlasPacker::AtlasPacker(int width, int height) : _width(width), _height(height) { Reset(); }

void AtlasPacker::Reset() {
    _skyline.assign(1, Segment{0, 0, _width});
    _used = 0;
}

float AtlasPacker::Occupancy() const {
    return static_cast<float>(static_cast<double>(_used) / (static_cast<double>(_width) * _height));
}

std::optional<AtlasPacker::Spot> AtlasPacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > _width || h > _height) return std::nullopt;
    int bestY = INT_MAX, bestX = 0, bestIndex = -1, bestWidth = INT_MAX;
    for (size_t i = 0; i < _skyline.size(); ++i) {
        int x = _skyline[i].x;
        // Segments are sorted by x, so the ones after this would stick out as well.
        if (x + w > _width) break;
        // Lowest y at which the rectangle rests on the segments it spans.
        int y = 0, remaining = w;
        size_t j = i;
        while (remaining > 0 && j < _skyline.size()) {
            y = std::max(y, _skyline[j].y);
            remaining -= _skyline[j].w;
            ++j;
        }
        if (remaining > 0 || y + h > _height) continue;
        if (y < bestY || (y == bestY && _skyline[i].w < bestWidth)) {
            bestY = y;
            bestX = x;
            bestIndex = static_cast<int>(i);
            bestWidth = _skyline[i].w;
        }
    }
    if (bestIndex < 0) return std::nullopt;

    // On an empty page 100 wide, a 30 x 10 rectangle puts {0, 10, 30} in front of {0, 0, 100},
    // which the trim below cuts to {30, 0, 70}.
    Segment placed{bestX, bestY + h, w};
    _skyline.insert(_skyline.begin() + bestIndex, placed);
    // Trim the segments now covered by the new one.
    for (size_t i = bestIndex + 1; i < _skyline.size();) {
        Segment& s = _skyline[i];
        int end = placed.x + placed.w;
        if (s.x >= end) break;
        int shrink = end - s.x;
        if (shrink >= s.w) {
            _skyline.erase(_skyline.begin() + i);
            continue;
        }
        s.x += shrink;
        s.w -= shrink;
        break;
    }
    // Merge neighbours of equal height.
    for (size_t i = 0; i + 1 < _skyline.size();) {
        if (_skyline[i].y == _skyline[i + 1].y) {
            _skyline[i].w += _skyline[i + 1].w;
            _skyline.erase(_skyline.begin() + i + 1);
        } else {
            ++i;
        }
    }
    _used += static_cast<long long>(w) * h;
    return Spot{bestX, bestY};
}

}  // namespace sc
