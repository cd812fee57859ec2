#include "widgets/view_width_keeper.h"

#include <algorithm>

#include "platform/render/camera.h"

namespace sc {

float ViewWidthKeeper::HalfHeightFor(int width, int height, float referenceHalfHeight,
                                     float referenceHalfWidth) {
    if (width <= 0 || height <= 0) return referenceHalfHeight;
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
    p.y = half - referenceHalfHeight;
    transform()->SetLocalPosition(p);
}

}  // namespace sc
