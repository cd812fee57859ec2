/*
 * Turns a sprite into one textured quad in the object's local space, with LocalBounds supplying
 * the corners that Draw submits.
 */
#include "platform/render/sprite_renderer.h"

namespace sc {

Bounds SpriteRenderer::LocalBounds() const {
    Vector2 s = sprite.WorldSize();
    // Puts the pivot on the local origin: a 2 x 1 sprite with pivot 0.5, 0.5 spans -1 to 1 and
    // -0.5 to 0.5.
    Vector3 mn{-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, 0};
    return Bounds::FromMinMax(mn, mn + Vector3{s.x, s.y, 0});
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (sprite.IsEmpty()) return;
    Bounds b = LocalBounds();
    Vector3 mn = b.min(), mx = b.max();
    float ppl = ctx.PixelsPerLocalUnit(*transform());
    TextureHandle tex = sprite.TextureFor((mx.x - mn.x) * ppl, (mx.y - mn.y) * ppl);
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    DrawVertex v[4] = {
        {mn.x, mx.y, u0, v0}, {mx.x, mx.y, u1, v0}, {mx.x, mn.y, u1, v1}, {mn.x, mn.y, u0, v1}};
    static const std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    ctx.SubmitLocal(*transform(), tex, v, 4, kQuad, 6, color);
}

}  // namespace sc
