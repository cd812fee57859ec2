/*
 * Provides what renderers share: box arithmetic, the ordered list of sorting layers, and the path
 * from vertices to draw commands. A layer's value is its distance from "Default" in one
 * process-wide list. SubmitLocal moves vertices into world space and hands them to SubmitWorld,
 * which applies camera, tint and opacity and submits them with the key and clip then in the
 * context, so those must be set before a renderer draws.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sc {

// Ignores z, and counts points on the edge as inside.
bool Bounds::Contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y;
}

bool Bounds::Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y;
}

// The box stores centre and extents, so it is rebuilt from its limits: -1..1 extended to 3 becomes
// centre 1, extent 2.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 mn = min(), mx = max();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    *this = FromMinMax(mn, mx);
}

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers = {"Default"};
    return layers;
}
}  // namespace

int SortingLayer::Add(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return static_cast<int>(it - l.begin()) - DefaultIndexOffset();
    l.push_back(name);
    return static_cast<int>(l.size() - 1) - DefaultIndexOffset();
}

int SortingLayer::NameToValue(const std::string& name) {
    auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    // The recursion ends because the list keeps "Default" through every method here.
    if (it == l.end()) return NameToValue("Default");
    return static_cast<int>(it - l.begin()) - DefaultIndexOffset();
}

std::string SortingLayer::ValueToName(int value) {
    auto& l = Layers();
    int i = value + DefaultIndexOffset();
    return i >= 0 && i < static_cast<int>(l.size()) ? l[i] : "Default";
}

void SortingLayer::ResetToDefaults() { Layers() = {"Default"}; }

// Counts the layers below "Default". For Back, Default, Front it is 1, which gives the values -1,
// 0, 1.
int SortingLayer::DefaultIndexOffset() {
    auto& l = Layers();
    return static_cast<int>(std::find(l.begin(), l.end(), "Default") - l.begin());
}

void SortingLayer::AddBelowDefault(const std::string& name) {
    auto& l = Layers();
    if (std::find(l.begin(), l.end(), name) != l.end()) return;
    // Indices and offset both shift by one, so values handed out earlier stay valid and the new
    // layer gets the lowest.
    l.insert(l.begin(), name);
}

Bounds Renderer::bounds() const {
    Bounds lb = LocalBounds();
    const Affine2D& m = transform()->localToWorldMatrix();
    Vector3 mn = lb.min(), mx = lb.max();
    // Rotation changes which corners are outermost, so all four are transformed: a unit square
    // turned 45 degrees needs a box about 1.41 wide.
    Vector3 corners[4] = {{mn.x, mn.y, mn.z}, {mx.x, mn.y, mn.z}, {mx.x, mx.y, mx.z}, {mn.x, mx.y, mx.z}};
    Bounds b{m.MultiplyPoint(corners[0]), {}};
    for (int i = 1; i < 4; ++i) b.Encapsulate(m.MultiplyPoint(corners[i]));
    return b;
}

void RenderContext::SubmitWorld(const TextureHandle& tex, const DrawVertex* v, std::size_t n,
                                const std::uint32_t* idx, std::size_t ni, const Color& tint) {
    if (n == 0) return;
    _scratch.assign(v, v + n);
    const float a = alpha;
    for (DrawVertex& d : _scratch) {
        worldToPixels.Apply(d.x, d.y);
        d.r *= tint.r;
        d.g *= tint.g;
        d.b *= tint.b;
        d.a *= tint.a * a;
    }
    DrawCommand cmd;
    cmd.texture = tex;
    cmd.vertices = _scratch.data();
    cmd.vertexCount = n;
    cmd.indices = idx;
    cmd.indexCount = ni;
    cmd.key = key;
    cmd.clip = clip;
    // The vertices are already in target pixels, so the list's own transform must not apply on
    // top. It is put back afterwards.
    DrawTransform saved = _list.Transform();
    _list.SetTransform({});
    _list.Submit(cmd);
    _list.SetTransform(saved);
}

void RenderContext::SubmitLocal(const Transform& t, const TextureHandle& tex, const DrawVertex* v,
                                std::size_t n, const std::uint32_t* idx, std::size_t ni, const Color& tint) {
    if (n == 0) return;
    const Affine2D& m = t.localToWorldMatrix();
    // This needs its own buffer, because SubmitWorld overwrites _scratch while reading its input.
    std::vector<DrawVertex> world(v, v + n);
    for (DrawVertex& d : world) {
        Vector3 p = m.MultiplyPoint({d.x, d.y, 0});
        d.x = p.x;
        d.y = p.y;
    }
    SubmitWorld(tex, world.data(), n, idx, ni, tint);
}

float RenderContext::PixelsPerLocalUnit(const Transform& t) const {
    const Affine2D& m = t.localToWorldMatrix();
    // The larger scale wins, so a stretched object gets enough pixels: scales 2 and 1 at 100
    // pixels per unit give 200.
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return std::max(sx, sy) * pixelsPerUnit;
}

}  // namespace sc
