/*
 * Fits an orthographic camera to the window's shape and shifts canvas elements to match, both
 * through HalfHeightFor, so the two agree only while they see the same pixel size and reference
 * halves.
 */
#include "widgets/view_width_keeper.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace sc {

float ViewWidthKeeper::HalfHeightFor(int width, int height, float referenceHalfHeight,
                                     float referenceHalfWidth) {
    // Avoids dividing by a zero width; the raise then comes out as 0.
    if (width <= 0 || height <= 0) return referenceHalfHeight;
    // At 1080 x 2400 this gives 5.4 * 2400 / 1080 = 12, a raise of 2.4; wider windows stay at 9.6.
    return std::max(referenceHalfHeight,
                    referenceHalfWidth * static_cast<float>(height) / static_cast<float>(width));
}

void ViewWidthKeeper::Apply() {
    auto* camera = GetComponent<Camera>();
    if (!camera) return;
    const float half =
        HalfHeightFor(camera->pixelWidth(), camera->pixelHeight(), referenceHalfHeight, referenceHalfWidth);
    camera->orthographicSize = half;
    Vector3 p = transform()->localPosition();
    // Assigned, not added, so repeated frames cannot accumulate.
    p.y = half - referenceHalfHeight;
    transform()->SetLocalPosition(p);
}

void SceneryAnchored::Apply() {
    auto* rt = gameObject()->transformAs<RectTransform>();
    if (!rt) return;
    // The view's top stands higher by twice the raise: the camera rose by it and so did the half
    // height above the camera.
    const float offset =
        -2 * ViewWidthKeeper::RaiseFor(Input::ScreenWidth(), Input::ScreenHeight()) * pixelsPerUnit;
    // Only the difference from the offset already applied is added below, so other moves of the
    // element survive; a raise of 2.4 gives -480.
    if (offset == _applied) return;
    Vector2 p = rt->anchoredPosition();
    p.y += offset - _applied;
    rt->SetAnchoredPosition(p);
    _applied = offset;
}

}  // namespace sc
