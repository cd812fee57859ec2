/*
 * Counts corner presses on a clock and window size handed in by the caller.
 */
#include "screens/dev_panel/dev_panel_gesture.h"

#include <algorithm>

namespace sc {

bool DevPanelGesture::InCorner(float x, float y, int w, int h) const {
    if (w <= 0 || h <= 0) return false;
    // On a 1920 x 1080 window the side is 0.12 * 1080 = 129.6 pixels.
    const float side = cornerSize * static_cast<float>(std::min(w, h));
    return x >= 0 && y >= 0 && x < side && y < side;
}

bool DevPanelGesture::OnPress(float x, float y, int w, int h, double now) {
    if (!InCorner(x, y, w, h)) {
        _count = 0;
        return false;
    }
    if (_count > 0 && now - _last > maxInterval) _count = 0;
    _last = now;
    if (++_count < tapsNeeded) return false;
    _count = 0;
    return true;
}

}  // namespace sc
