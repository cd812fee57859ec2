/*
 * Turns interface images into textured triangles in the rectangle's local space (y up) and answers
 * pointer hits against that rectangle. A draw reads the rectangle, asks the sprite for a texture
 * suited to its size in pixels, collects vertices and indices in a QuadBuilder, and submits them
 * as one mesh in the graphic's draw colour. Uv runs the other way from y, with 0 at the top, so
 * the vertical uv values below are flipped. Shapes without area leave the index list empty and
 * nothing is submitted.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/ui/canvas.h"

namespace sc {

namespace {
const std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};

// Indices count from the start of v, so Add offsets them by the vertices already present. The
// radial fan writes v and idx directly and relies on v being empty when it starts.
struct QuadBuilder {
    std::vector<DrawVertex> v;
    std::vector<std::uint32_t> idx;
    // Local rectangle (x0,y0)-(x1,y1) y up; uv (u0,v0) at top-left to (u1,v1) bottom-right.
    void Add(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        // Callers lean on this: a zero border, a fill of 0 or a squeezed-out centre simply yields
        // no quad.
        if (x1 <= x0 || y1 <= y0) return;
        std::uint32_t b = static_cast<std::uint32_t>(v.size());
        v.push_back({x0, y1, u0, v0});
        v.push_back({x1, y1, u1, v0});
        v.push_back({x1, y0, u1, v1});
        v.push_back({x0, y0, u0, v1});
        for (auto i : kQuad) idx.push_back(b + i);
    }
};
}  // namespace

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Bounds Graphic::LocalBounds() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    return Bounds::FromMinMax({r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0});
}

bool Graphic::HitTest(Vector3 world) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // Testing in local space keeps the hit right for rotated or scaled elements; the local depth
    // is ignored.
    Vector3 local = rt->InverseTransformPoint(world);
    return rt->rect().Contains({local.x, local.y});
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite.IsEmpty()) return;
    // With a reference of 100 and a sprite of 50 pixels per unit, k is 2, so 30 sprite pixels
    // become 60 canvas units.
    float k = referencePixelsPerUnit / sprite.pixelsPerUnit;
    rt->SetSize({sprite.size.x * k, sprite.size.y * k});
}

void Image::Draw(RenderContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const float ppl = ctx.PixelsPerLocalUnit(*transform());
    const float k = referencePixelsPerUnit / sprite.pixelsPerUnit;  // canvas units per sprite pixel
    QuadBuilder q;
    TextureHandle tex;
    float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    // Without a sprite the whole rectangle is drawn with an empty texture handle, whatever the
    // type or fill amount.
    if (sprite.IsEmpty()) {
        q.Add(x0, y0, x1, y1, 0, 0, 1, 1);
    } else if (type == Type::Sliced && sprite.HasBorder()) {
        // The texture is requested for the sprite's own size, not the rectangle's, because the
        // corners don't stretch with the rectangle.
        tex = sprite.TextureFor(sprite.size.x * k * ppl, sprite.size.y * k * ppl);
        // Border widths in canvas units, shrunk when the rectangle is smaller than both together.
        float bl = sprite.borderLeft * k, br = sprite.borderRight * k;
        float bb = sprite.borderBottom * k, bt = sprite.borderTop * k;
        // Borders of 30 + 30 in a rectangle 40 wide give sx = 40 / 60, so both shrink to 20 and
        // the middle column vanishes. The 1e-4 floor avoids dividing by zero when an axis has no
        // border.
        float sx = std::min(1.0f, r.width / std::max(1e-4f, bl + br));
        float sy = std::min(1.0f, r.height / std::max(1e-4f, bb + bt));
        bl *= sx, br *= sx, bb *= sy, bt *= sy;
        const float xs[4] = {x0, x0 + bl, x1 - br, x1};
        const float ys[4] = {y1, y1 - bt, y0 + bb, y0};  // top to bottom
        // Uv cuts use the unshrunk borders, so a squeezed corner still shows its whole piece of
        // the sprite.
        const float us[4] = {0, sprite.borderLeft / sprite.size.x, 1 - sprite.borderRight / sprite.size.x, 1};
        const float vs[4] = {0, sprite.borderTop / sprite.size.y, 1 - sprite.borderBottom / sprite.size.y, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                q.Add(xs[i], ys[j + 1], xs[i + 1], ys[j], us[i], vs[j], us[i + 1], vs[j + 1]);
            }
    } else if (type == Type::Tiled) {
        // Tiles at the sprite's own size from the bottom-left corner; the last row and column
        // are cut.
        const float tw = std::max(1.0f, sprite.size.x * k), th = std::max(1.0f, sprite.size.y * k);
        tex = sprite.TextureFor(tw * ppl, th * ppl);
        // Tiles beyond this count are not drawn; as rows are laid from the bottom, the upper part
        // stays empty.
        const int maxTiles = 4096;
        int count = 0;
        for (float y = y0; y < y1 && count < maxTiles; y += th)
            for (float x = x0; x < x1 && count < maxTiles; x += tw, ++count) {
                // Uv is cut along with the tile: when 8 units remain of a 32 unit tile, v runs
                // from 0.75 to 1, the bottom quarter of the sprite.
                float xe = std::min(x + tw, x1), ye = std::min(y + th, y1);
                q.Add(x, y, xe, ye, 0, 1 - (ye - y) / th, (xe - x) / tw, 1);
            }
    } else {
        // Shrinks the longer side to the sprite's proportions and shares the spare room by the
        // pivot. A square sprite in 200 x 100 with pivot 0.5 becomes 100 wide with 50 free on
        // either side. Fills are then measured on the fitted rectangle.
        if (preserveAspect && sprite.size.x > 0 && sprite.size.y > 0) {
            float aspect = sprite.size.x / sprite.size.y;
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                x0 += (r.width - w) * rt->pivot().x;
                x1 = x0 + w;
            } else {
                float h = r.width / aspect;
                y0 += (r.height - h) * rt->pivot().y;
                y1 = y0 + h;
            }
        }
        tex = sprite.TextureFor((x1 - x0) * ppl, (y1 - y0) * ppl);
        // A sliced sprite without borders also lands here and is drawn as one stretched quad.
        if (type != Type::Filled) {
            q.Add(x0, y0, x1, y1, 0, 0, 1, 1);
        } else {
            const float f = std::clamp(fillAmount, 0.0f, 1.0f);
            // Position and uv are cut by the same fraction, so the sprite is uncovered rather than
            // squeezed.
            if (fillMethod == FillMethod::Horizontal) {
                if (fillOrigin == 0)
                    q.Add(x0, y0, x0 + (x1 - x0) * f, y1, 0, 0, f, 1);
                else
                    q.Add(x1 - (x1 - x0) * f, y0, x1, y1, 1 - f, 0, 1, 1);
            } else if (fillMethod == FillMethod::Vertical) {
                if (fillOrigin == 0)
                    q.Add(x0, y0, x1, y0 + (y1 - y0) * f, 0, 1 - f, 1, 1);
                else
                    q.Add(x0, y1 - (y1 - y0) * f, x1, y1, 0, 0, 1, f);
            } else if (f > 0) {
                // A fan from the centre sweeping f of a turn from the origin side.
                const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
                const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
                // Degrees with y up, indexed by fillOrigin: bottom, right, top, left. A clockwise
                // sweep is therefore negative.
                const float startDeg[4] = {-90, 0, 90, 180};
                float a0 = startDeg[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
                float sweep = f * 2 * Mathf::PI * (fillClockwise ? -1 : 1);
                // A full turn takes 64 steps, a quarter 16.
                const int steps = std::max(2, static_cast<int>(std::ceil(f * 64)));
                auto onRect = [&](float ang) {
                    float dx = std::cos(ang), dy = std::sin(ang);
                    // Stretches the direction until it meets the edge of a unit square, which is
                    // then scaled to the half sizes. At 45 degrees s is about 1.414, which lands
                    // exactly on the rectangle's corner whatever its proportions. The 1e9 lets the
                    // other axis decide when one component is nearly zero.
                    float s = std::min(std::fabs(dx) > 1e-6f ? 1 / std::fabs(dx) : 1e9f,
                                       std::fabs(dy) > 1e-6f ? 1 / std::fabs(dy) : 1e9f);
                    return Vector2{cx + dx * s * hw, cy + dy * s * hh};
                };
                q.v.push_back({cx, cy, 0.5f, 0.5f});
                for (int i = 0; i <= steps; ++i) {
                    Vector2 p = onRect(a0 + sweep * i / steps);
                    // Uv follows from the position, so the sprite stays still while the edge
                    // sweeps over it.
                    q.v.push_back({p.x, p.y, (p.x - x0) / (x1 - x0), 1 - (p.y - y0) / (y1 - y0)});
                    // Vertex 0 is the centre and step i has just added vertex i + 1, so a triangle
                    // needs the step before it.
                    if (i > 0)
                        q.idx.insert(q.idx.end(),
                                     {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
                }
            }
        }
    }
    if (q.idx.empty()) return;
    ctx.SubmitLocal(*transform(), tex, q.v.data(), q.v.size(), q.idx.data(), q.idx.size(), drawColor());
}

void RawImage::Draw(RenderContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // A zero uv extent would divide by zero in the texture size and in mapX / mapY.
    if (r.width <= 0 || r.height <= 0 || uvRect.width == 0 || uvRect.height == 0) return;
    const float ppl = ctx.PixelsPerLocalUnit(*transform());
    // Asks for the size of one full repeat: 200 pixels showing a uv width of 2 need a texture 100
    // wide, a width of 0.5 needs 400.
    TextureHandle tex = texture.IsEmpty() ? TextureHandle{}
                                          : texture.TextureFor(r.width * ppl / std::fabs(uvRect.width),
                                                               r.height * ppl / std::fabs(uvRect.height));
    QuadBuilder q;
    // Split the uv rectangle at whole texture repeats; uv y runs upwards like the rectangle.
    const float u0 = uvRect.x, u1 = uvRect.x + uvRect.width, v0 = uvRect.y, v1 = uvRect.y + uvRect.height;
    const float ulo = std::min(u0, u1), uhi = std::max(u0, u1), vlo = std::min(v0, v1),
                vhi = std::max(v0, v1);
    if ((uhi - ulo) * (vhi - vlo) > 4096) return;  // a runaway tiling would flood the frame
    // The signed extent keeps u0 at the left edge, so a negative uv width mirrors the image.
    auto mapX = [&](float u) { return r.xMin() + (u - u0) / (u1 - u0) * r.width; };
    auto mapY = [&](float v) { return r.yMin() + (v - v0) / (v1 - v0) * r.height; };
    // A uv range of 0.5..1.5 yields the pieces 0.5..1 and 0..0.5, so submitted coordinates stay
    // within 0..1.
    for (float ub = std::floor(ulo); ub < uhi; ub += 1)
        for (float vb = std::floor(vlo); vb < vhi; vb += 1) {
            float a0 = std::max(ulo, ub), a1 = std::min(uhi, ub + 1);
            float b0 = std::max(vlo, vb), b1 = std::min(vhi, vb + 1);
            if (a1 <= a0 || b1 <= b0) continue;
            float xa = mapX(a0), xb = mapX(a1), ya = mapY(b0), yb = mapY(b1);
            float fu0 = a0 - ub, fu1 = a1 - ub, fv0 = b0 - vb, fv1 = b1 - vb;
            // Mirrored pieces come out with their edges reversed, which Add would drop; swapping
            // the uv too keeps the mirroring.
            if (xa > xb) std::swap(xa, xb), std::swap(fu0, fu1);
            if (ya > yb) std::swap(ya, yb), std::swap(fv0, fv1);
            // Texture rows run downwards: v = 1 - fraction up.
            q.Add(xa, ya, xb, yb, fu0, 1 - fv1, fu1, 1 - fv0);
        }
    if (q.idx.empty()) return;
    ctx.SubmitLocal(*transform(), tex, q.v.data(), q.v.size(), q.idx.data(), q.idx.size(), drawColor());
}

}  // namespace sc
