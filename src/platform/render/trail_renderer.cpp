/*
 * Keeps a time-limited list of world positions and turns it into a ribbon mesh. LateUpdate ages
 * the list at its old end and appends at its new end, so birth times stay in order; the drawing
 * code relies on that order to find each point's age. Draw works from the newest point back, adds
 * the object's present position as a temporary head, and submits one strip, or three lanes side by
 * side when the edge is soft.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/render/line_renderer.h"

namespace sc {

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Drop expired points from the tail.
    size_t drop = 0;
    while (drop < _points.size() && now - _points[drop].born > time) ++drop;
    if (drop) _points.erase(_points.begin(), _points.begin() + drop);
    // Expiry has already run, so a trail that stopped emitting still fades away.
    if (!emitting) return;
    Vector3 p = transform()->position();
    if (_points.empty() || Vector3::Distance(_points.back().position, p) >= minVertexDistance) {
        _points.push_back({p, now});
    }
}

Bounds TrailRenderer::LocalBounds() const {
    // The trail lives in world space: report the local box of its points.
    if (_points.empty()) return {};
    Vector3 first = transform()->InverseTransformPoint(_points[0].position);
    // Starting from the first point rather than a default box keeps the object's own origin from
    // being counted.
    Bounds b{first, {}};
    for (auto& p : _points) b.Encapsulate(transform()->InverseTransformPoint(p.position));
    return b;
}

void TrailRenderer::Draw(RenderContext& ctx) {
    std::vector<Vector3> pts;
    pts.reserve(_points.size() + 1);
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) pts.push_back(it->position);
    // The head follows the object between added points.
    Vector3 head = transform()->position();
    // A head lying on the newest point would add a segment of no length, so it is left out.
    if (emitting && (pts.empty() || Vector3::Distance(pts.front(), head) > 1e-4f))
        pts.insert(pts.begin(), head);
    if (pts.size() < 2) return;
    const float now = Time::time();
    std::vector<float> widths(pts.size());
    std::vector<Color> colors(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // Age of the point (the head is new).
        size_t src = emitting && pts.size() > _points.size() ? i : i + 1;
        float age = src == 0 ? 0.0f : now - _points[_points.size() - src].born;
        // A lifetime of zero or less counts as fully aged, which avoids the division.
        float t = time > 0 ? std::min(1.0f, age / time) : 1.0f;
        widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        colors[i] = colorGradient.Evaluate(t);
    }
    std::vector<DrawVertex> v;
    std::vector<std::uint32_t> idx;
    BuildStrip(pts, false, widths, colors, v, idx);
    const float soft = std::clamp(softEdge, 0.0f, 1.0f);
    // The lanes index two vertices per point, so a strip of another size keeps its hard edge.
    if (soft > 0 && v.size() == 2 * pts.size()) {
        // Four lanes' edges a point: the outer ones clear, the inner ones (the core) coloured.
        std::vector<DrawVertex> outer = v;
        std::vector<float> coreWidths(widths);
        for (float& w : coreWidths) w *= 1.0f - soft;
        BuildStrip(pts, false, coreWidths, colors, v, idx);
        std::vector<DrawVertex> lanes;
        lanes.reserve(4 * pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            DrawVertex l = outer[2 * i], r = outer[2 * i + 1];
            // Only alpha is cleared; the edge keeps its colour, so the blend towards it changes
            // opacity alone.
            l.a = r.a = 0;
            lanes.insert(lanes.end(), {l, v[2 * i], v[2 * i + 1], r});
        }
        idx.clear();
        for (std::uint32_t i = 0; i + 1 < pts.size(); ++i)
            for (std::uint32_t k = 0; k < 3; ++k) {
                // Vertex a is on lane edge k of point i, and b is the same edge at the next point.
                // For i = 1, k = 2 that is 6 and 10, giving triangles 6, 7, 11 and 6, 11, 10.
                std::uint32_t a = 4 * i + k, b = a + 4;
                idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
            }
        v.swap(lanes);
    }
    // The vertices are already in world space, so the object's transform is not passed.
    ctx.SubmitWorld({}, v.data(), v.size(), idx.data(), idx.size(), color);
}

}  // namespace sc
