/*
 * Makes sprites from named art or from a ready texture; the art itself becomes a texture only in
 * TextureFor, which asks the art library on each call for the size being shown.
 */
#include "platform/render/sprite.h"

#include <cmath>

#include "platform/render/art_library.h"

namespace sc {

Sprite Sprite::FromArt(const std::string& name, float ppu) {
    Sprite s;
    auto native = ArtLibrary::Instance().NativeSize(name);
    if (!native) return s;
    s.artName = name;
    s.size = {native->first, native->second};
    s.pixelsPerUnit = ppu;
    return s;
}

Sprite Sprite::FromTexture(const TextureHandle& tex, float ppu) {
    Sprite s;
    s.texture = tex;
    s.size = {static_cast<float>(tex.width), static_cast<float>(tex.height)};
    s.pixelsPerUnit = ppu;
    return s;
}

Sprite Sprite::WithBorder(float l, float b, float r, float t) const {
    Sprite s = *this;
    s.borderLeft = l;
    s.borderBottom = b;
    s.borderRight = r;
    s.borderTop = t;
    return s;
}

TextureHandle Sprite::TextureFor(float pixelW, float pixelH) const {
    if (artName.empty()) return texture;
    // A mirrored object can give a negative size; only the magnitude matters when choosing a
    // texture.
    return ArtLibrary::Instance().GetForDisplay(artName, std::fabs(pixelW), std::fabs(pixelH));
}

}  // namespace sc
