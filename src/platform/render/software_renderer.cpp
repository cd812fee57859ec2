#include "platform/render/software_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/texture_store.h"

namespace sc {

SoftwareRenderer::SoftwareRenderer(int width, int height) { Resize(width, height); }

void SoftwareRenderer::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);
}

void SoftwareRenderer::BeginFrame(const ClearColor& c) {
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const std::uint8_t px[4] = {q(c.r), q(c.g), q(c.b), q(c.a)};
    // One pixel, then copies of what is already filled, doubling each time.
    const size_t n = _pixels.size();
    std::memcpy(_pixels.data(), px, 4);
    for (size_t filled = 4; filled < n;) {
        const size_t chunk = std::min(filled, n - filled);
        std::memcpy(_pixels.data() + filled, _pixels.data(), chunk);
        filled += chunk;
    }
}

std::uint32_t SoftwareRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void SoftwareRenderer::Draw(const DrawList& list) { DrawGeometry(list.Vertices(), list.Indices(), list.Batches()); }

void SoftwareRenderer::DrawGeometry(const std::vector<DrawVertex>& verts, const std::vector<std::uint32_t>& idx,
                                    const std::vector<DrawBatch>& batches) {
    // This renderer samples the pages itself: pages whose pixels went to a window are drawn again.
    TextureStore& store = TextureStore::Instance();
    for (const DrawBatch& b : batches) {
        const TexturePage* page = store.PageWithPixels(b.page);
        if (!page) page = store.Page(0);
        int cx0 = 0, cy0 = 0, cx1 = _width, cy1 = _height;
        if (b.clip.enabled) {
            cx0 = std::max(cx0, static_cast<int>(std::ceil(b.clip.x0 - 0.5f)));
            cy0 = std::max(cy0, static_cast<int>(std::ceil(b.clip.y0 - 0.5f)));
            cx1 = std::min(cx1, static_cast<int>(std::ceil(b.clip.x1 - 0.5f)));
            cy1 = std::min(cy1, static_cast<int>(std::ceil(b.clip.y1 - 0.5f)));
        }
        if (cx0 >= cx1 || cy0 >= cy1) continue;
        for (std::uint32_t i = b.firstIndex; i + 3 <= b.firstIndex + b.indexCount; i += 3) {
            Triangle(verts[idx[i]], verts[idx[i + 1]], verts[idx[i + 2]], page, cx0, cy0, cx1, cy1, b.opaque);
        }
    }
}

namespace {

inline void Sample(const TexturePage* p, float u, float v, float out[4]) {
    const int w = p->width, h = p->height;
    const std::uint8_t* px = p->rgba.data();
    if (!p->linear || (w == 1 && h == 1)) {
        int x = std::clamp(static_cast<int>(u * w), 0, w - 1);
        int y = std::clamp(static_cast<int>(v * h), 0, h - 1);
        const std::uint8_t* s = px + (static_cast<size_t>(y) * w + x) * 4;
        for (int k = 0; k < 4; ++k) out[k] = s[k];
        return;
    }
    float fx = u * w - 0.5f, fy = v * h - 0.5f;
    // fx, fy >= -0.5 for coordinates in 0..1: shifting by one lets truncation act as floor
    // (std::floor is a library call on the baseline instruction set).
    int x0 = static_cast<int>(fx + 1.0f) - 1, y0 = static_cast<int>(fy + 1.0f) - 1;
    float tx = fx - x0, ty = fy - y0;
    int x1 = std::clamp(x0 + 1, 0, w - 1), y1 = std::clamp(y0 + 1, 0, h - 1);
    x0 = std::clamp(x0, 0, w - 1);
    y0 = std::clamp(y0, 0, h - 1);
    const std::uint8_t* a = px + (static_cast<size_t>(y0) * w + x0) * 4;
    const std::uint8_t* b = px + (static_cast<size_t>(y0) * w + x1) * 4;
    const std::uint8_t* c = px + (static_cast<size_t>(y1) * w + x0) * 4;
    const std::uint8_t* d = px + (static_cast<size_t>(y1) * w + x1) * 4;
    float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
    // Most samples fall wholly inside or wholly outside a picture: no alpha weighting needed.
    const int alphaSum = a[3] + b[3] + c[3] + d[3];
    if (alphaSum == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    if (alphaSum == 4 * 255) {
        for (int k = 0; k < 3; ++k) out[k] = a[k] * wa + b[k] * wb + c[k] * wc + d[k] * wd;
        out[3] = 255;
        return;
    }
    // Weight colour by alpha so transparent texels do not darken the rim of an image.
    float alpha = a[3] * wa + b[3] * wb + c[3] * wc + d[3] * wd;
    out[3] = alpha;
    if (alpha <= 0.0f) {
        out[0] = out[1] = out[2] = 0;
        return;
    }
    const float inv = 1.0f / alpha;
    wa *= a[3] * inv, wb *= b[3] * inv, wc *= c[3] * inv, wd *= d[3] * inv;
    for (int k = 0; k < 3; ++k) out[k] = a[k] * wa + b[k] * wb + c[k] * wc + d[k] * wd;
}

inline bool TopLeft(float ex, float ey) {
    // Edge vector of a triangle wound so its area is positive in y-down pixels.
    return (ey < 0) || (ey == 0 && ex > 0);
}

}  // namespace

void SoftwareRenderer::Triangle(const DrawVertex& a0, const DrawVertex& b0, const DrawVertex& c0,
                                const TexturePage* page, int cx0, int cy0, int cx1, int cy1, bool replace) {
    const DrawVertex* a = &a0;
    const DrawVertex* b = &b0;
    const DrawVertex* c = &c0;
    float area = (b->x - a->x) * (c->y - a->y) - (b->y - a->y) * (c->x - a->x);
    if (area == 0.0f || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    float minx = std::min({a->x, b->x, c->x}), maxx = std::max({a->x, b->x, c->x});
    float miny = std::min({a->y, b->y, c->y}), maxy = std::max({a->y, b->y, c->y});
    int x0 = std::max(cx0, static_cast<int>(std::floor(minx)));
    int x1 = std::min(cx1 - 1, static_cast<int>(std::ceil(maxx)));
    int y0 = std::max(cy0, static_cast<int>(std::floor(miny)));
    int y1 = std::min(cy1 - 1, static_cast<int>(std::ceil(maxy)));
    if (x0 > x1 || y0 > y1) return;

    // Edge functions e(p) = (p - v0) x (v1 - v0) for each edge, positive inside.
    struct Edge {
        float ax, ay, ex, ey;
        bool tl;
        float At(float px, float py) const { return (px - ax) * ey - (py - ay) * ex; }
    };
    // Edge opposite a, b, c respectively (weights of a, b, c).
    Edge ea{b->x, b->y, c->x - b->x, c->y - b->y, false};
    Edge eb{c->x, c->y, a->x - c->x, a->y - c->y, false};
    Edge ec{a->x, a->y, b->x - a->x, b->y - a->y, false};
    // With positive area the inside is where (p - v0) x e is negative; flip signs.
    ea.tl = TopLeft(ea.ex, ea.ey);
    eb.tl = TopLeft(eb.ex, eb.ey);
    ec.tl = TopLeft(ec.ex, ec.ey);
    const float inv = 1.0f / area;
    const bool white = page->width == 1 && page->height == 1 && page->rgba[0] == 255 && page->rgba[1] == 255 &&
                       page->rgba[2] == 255 && page->rgba[3] == 255;
    const bool flat = a->r == b->r && a->r == c->r && a->g == b->g && a->g == c->g && a->b == b->b &&
                      a->b == c->b && a->a == b->a && a->a == c->a;

    // Each edge weight is linear along a row: w(x) = w(x0) + step * (x - x0). The span where
    // all three can be non-negative bounds the pixels worth testing (one pixel of slack keeps
    // the exact per-pixel test in charge of the edges).
    const Edge* edges[3] = {&ea, &eb, &ec};
    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        std::uint8_t* row = &_pixels[static_cast<size_t>(y) * _width * 4];
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1);
        for (const Edge* e : edges) {
            // -At(px, py) = -(px - ax) * ey + (py - ay) * ex
            const float step = -e->ey;
            const float at0 = -e->At(x0 + 0.5f, py);
            if (step == 0) {
                if (at0 < 0) lo = hi + 1;
                continue;
            }
            const float cross = x0 - at0 / step;  // where the weight is zero
            if (step > 0) lo = std::max(lo, std::floor(cross) - 1);
            else hi = std::min(hi, std::ceil(cross) + 1);
        }
        if (lo > hi) continue;
        const int sx0 = std::max(x0, static_cast<int>(lo)), sx1 = std::min(x1, static_cast<int>(hi));
        for (int x = sx0; x <= sx1; ++x) {
            const float px = x + 0.5f;
            float wa = -ea.At(px, py), wb = -eb.At(px, py), wc = -ec.At(px, py);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !ea.tl) || (wb == 0 && !eb.tl) || (wc == 0 && !ec.tl)) continue;
            wa *= inv;
            wb *= inv;
            wc *= inv;
            float cr, cg, cb, ca;
            if (flat) {
                cr = a->r, cg = a->g, cb = a->b, ca = a->a;
            } else {
                cr = a->r * wa + b->r * wb + c->r * wc;
                cg = a->g * wa + b->g * wb + c->g * wc;
                cb = a->b * wa + b->b * wb + c->b * wc;
                ca = a->a * wa + b->a * wb + c->a * wc;
            }
            float t[4] = {255, 255, 255, 255};
            if (!white) {
                float u = a->u * wa + b->u * wb + c->u * wc;
                float v = a->v * wa + b->v * wb + c->v * wc;
                Sample(page, u, v, t);
            }
            float sa = ca * t[3] * (1.0f / 255.0f);
            // A batch marked opaque is written without blending: what it draws replaces the target.
            if (sa <= 0.0f && !replace) continue;
            sa = std::clamp(sa, 0.0f, 1.0f);
            std::uint8_t* d = row + x * 4;
            if (replace) {
                d[0] = static_cast<std::uint8_t>(std::min(255.0f, cr * t[0] + 0.5f));
                d[1] = static_cast<std::uint8_t>(std::min(255.0f, cg * t[1] + 0.5f));
                d[2] = static_cast<std::uint8_t>(std::min(255.0f, cb * t[2] + 0.5f));
                d[3] = static_cast<std::uint8_t>(255.0f * sa + 0.5f);
                continue;
            }
            const float ia = 1.0f - sa;
            d[0] = static_cast<std::uint8_t>(std::min(255.0f, cr * t[0] * sa + d[0] * ia + 0.5f));
            d[1] = static_cast<std::uint8_t>(std::min(255.0f, cg * t[1] * sa + d[1] * ia + 0.5f));
            d[2] = static_cast<std::uint8_t>(std::min(255.0f, cb * t[2] * sa + d[2] * ia + 0.5f));
            d[3] = static_cast<std::uint8_t>(std::min(255.0f, 255.0f * sa + d[3] * ia + 0.5f));
        }
    }
}

}  // namespace sc
