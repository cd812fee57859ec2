#pragma once
// A picture as the scene uses it: SVG art by name (rasterised at the size it is shown) or a
// texture from pixels, with its size in pixels at the reference resolution, pixels per world
// unit, pivot and slicing border.
#include <string>

#include "platform/core/geometry.h"
#include "platform/render/draw_types.h"

namespace sc {

struct Sprite {
    std::string artName;     // content/art/<artName>.svg; empty when made from a texture
    TextureHandle texture;   // used when artName is empty
    Vector2 size{100, 100};  // pixels at the reference resolution
    float pixelsPerUnit = 100.0f;
    Vector2 pivot{0.5f, 0.5f};
    // Slicing border in reference pixels: left, bottom, right, top.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    bool IsEmpty() const { return artName.empty() && texture.IsWhite(); }
    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    // Size in world units.
    Vector2 WorldSize() const { return {size.x / pixelsPerUnit, size.y / pixelsPerUnit}; }

    // The art's own size; a missing picture gives an empty sprite (logged by the art library).
    static Sprite FromArt(const std::string& name, float pixelsPerUnit = 100.0f);
    static Sprite FromTexture(const TextureHandle& tex, float pixelsPerUnit = 100.0f);
    Sprite WithBorder(float left, float bottom, float right, float top) const;

    // The texture for showing it `pixelW` x `pixelH` screen pixels large.
    TextureHandle TextureFor(float pixelW, float pixelH) const;
    bool operator==(const Sprite& o) const {
        return artName == o.artName && texture == o.texture && size == o.size;
    }
};

}  // namespace sc
