/*
 * Maps a 0 to 1 viewport point to an offset from the canvas centre: (0.75, 0.5) on a 1080 by 1920
 * canvas gives (270, 0). A screen without size yields the centre.
 */
#include "widgets/canvas_positioning_extensions.h"

#include "platform/input/input.h"

namespace sc {

Vector2 CanvasPositioningExtensions::ViewportToCanvasPosition(const RectTransform& canvas, Vector2 viewport) {
    const Vector2 size = canvas.rect().size();
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y};
}

Vector2 CanvasPositioningExtensions::ScreenToCanvasPosition(const RectTransform& canvas, Vector2 screen) {
    const float w = static_cast<float>(Input::ScreenWidth()), h = static_cast<float>(Input::ScreenHeight());
    if (w <= 0 || h <= 0) return {};
    return ViewportToCanvasPosition(canvas, {screen.x / w, screen.y / h});
}

}  // namespace sc
