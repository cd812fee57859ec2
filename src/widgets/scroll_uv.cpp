/*
 * Sets the image's UV window each frame from absolute game time, so the drift gathers no
 * frame-by-frame error.
 */
#include "widgets/scroll_uv.h"

#include "platform/core/time.h"

namespace sc {

void ScrollUV::Start() {
    _image = GetComponent<RawImage>();
    _rect = gameObject()->transformAs<RectTransform>();
    if (_image && _image->texture.size.y > 0) _textureSize = _image->texture.size.y;
}

void ScrollUV::Update() {
    if (!_image || !_rect || _textureSize <= 0 || scale == 0) return;
    const float t = Time::time();
    const Vector2 own = _rect->rect().size();
    // A 256-wide image with a texture 64 high and `scale` 2 shows two repeats across.
    _image->uvRect = {scrollX * t, scrollY * t, own.x / _textureSize / scale, own.y / _textureSize / scale};
}

}  // namespace sc
