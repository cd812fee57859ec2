/*
 * Sets the line's texture offset to speed times the current time at each update: speed 0.5 at 4 s
 * gives 2.
 */
#include "widgets/texture_offsetter.h"

#include "platform/core/time.h"
#include "platform/render/line_renderer.h"

namespace sc {

void TextureOffsetter::Update() {
    auto* line = GetComponent<LineRenderer>();
    if (!line) return;
    const float t = Time::time();
    line->textureOffset = {speed.x * t, speed.y * t};
    line->textureScale = {scale.x, scale.y};
}

}  // namespace sc
