/*
 * Sizes the uv rectangle on enable and keeps its offset: 200 by 100 units over a texture 50 wide
 * give 4 by 2.
 */
#include "widgets/uv_rest_setter.h"

namespace sc {

void UVRestSetter::OnEnable() {
    auto* image = GetComponent<RawImage>();
    auto* rect = gameObject()->transformAs<RectTransform>();
    if (!image || !rect || image->texture.size.x <= 0) return;
    const float tw = image->texture.size.x;
    const Vector2 own = rect->rect().size();
    image->uvRect = {image->uvRect.x, image->uvRect.y, own.x / tw, own.y / tw};
}

}  // namespace sc
