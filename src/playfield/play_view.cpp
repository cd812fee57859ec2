/*
 * Gives the world heights that bound the play view, trying each source in turn and falling back to
 * huge values when there is no camera.
 */
#include "playfield/play_view.h"

#include "platform/render/camera.h"
#include "widgets/camera_controller.h"

namespace sc {

namespace {
// Held as a handle so that a destroyed border reads as null and the camera is asked instead.
Handle<Transform> g_border;
}

float PlayView::TopY() {
    Camera* cam = Camera::main();
    return cam ? cam->TopY() : 1e9f;
}

float PlayView::BottomBorderY() {
    if (Transform* b = g_border.Get()) return b->position().y;
    Camera* cam = Camera::main();
    if (cam)
        if (auto* rig = cam->GetComponentInParent<CameraController>(); rig && rig->canvasBorder)
            return rig->canvasBorder->position().y;
    return cam ? cam->transform()->position().y - cam->orthographicSize : -1e9f;
}

void PlayView::SetBottomBorder(Transform* border) { g_border = border; }

}  // namespace sc
