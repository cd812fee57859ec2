#include "playfield/play_view.h"

#include "platform/render/camera.h"

namespace sc {

namespace {
Handle<Transform> g_border;
}

float PlayView::TopY() {
    Camera* cam = Camera::main();
    return cam ? cam->TopY() : 1e9f;
}

float PlayView::BottomBorderY() {
    if (Transform* b = g_border.Get()) return b->position().y;
    Camera* cam = Camera::main();
    return cam ? cam->transform()->position().y - cam->orthographicSize : -1e9f;
}

void PlayView::SetBottomBorder(Transform* border) { g_border = border; }

}  // namespace sc
