#pragma once
// Screen and viewport points to canvas positions: the canvas centre is (0, 0).
#include "platform/ui/rect_transform.h"

namespace sc {

class CanvasPositioningExtensions {
public:
    static Vector2 ViewportToCanvasPosition(const RectTransform& canvas, Vector2 viewport);
    static Vector2 ScreenToCanvasPosition(const RectTransform& canvas, Vector2 screen);
};

}  // namespace sc
