#pragma once
// Draws a sprite at its world size around its pivot, tinted by the material colour.
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace sc {

class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    bool flipX = false, flipY = false;

    void Draw(RenderContext& ctx) override;
    Bounds LocalBounds() const override;
};

}  // namespace sc
