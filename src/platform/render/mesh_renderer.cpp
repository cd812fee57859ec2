/*
 * Converts a mesh into vertex and index buffers that are kept between frames, then submits them
 * through the object's transform. Draw fills in missing texture coordinates and colours, and
 * passes on only triangles whose indices lie within the vertex list.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

namespace sc {

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    Bounds b{vertices[0], {}};
    for (const Vector3& v : vertices) b.Encapsulate(v);
    return b;
}

void MeshRenderer::Draw(RenderContext& ctx) {
    if (!mesh || mesh->vertices.empty()) return;
    const Mesh& m = *mesh;
    _verts.resize(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        DrawVertex& d = _verts[i];
        d.x = m.vertices[i].x;
        d.y = m.vertices[i].y;
        Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{};
        d.u = uv.x;
        d.v = uv.y;
        Color c = i < m.colors.size() ? m.colors[i] : Color::white();
        d.r = c.r;
        d.g = c.g;
        d.b = c.b;
        d.a = c.a;
    }
    _indices.clear();
    const int n = static_cast<int>(m.vertices.size());
    // An incomplete triple at the end is ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        // One bad index costs only its own triangle.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        _indices.insert(_indices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                         static_cast<std::uint32_t>(c)});
    }
    if (_indices.empty()) return;
    TextureHandle tex;
    if (!sprite.IsEmpty()) {
        Bounds b = m.bounds();
        // The raster follows the size on screen: a mesh 2 units wide at 50 pixels per unit asks
        // for 100 pixels.
        float ppl = ctx.PixelsPerLocalUnit(*transform());
        tex = sprite.TextureFor(b.size().x * ppl, b.size().y * ppl);
    }
    ctx.SubmitLocal(*transform(), tex, _verts.data(), _verts.size(), _indices.data(), _indices.size(), color);
}

}  // namespace sc
