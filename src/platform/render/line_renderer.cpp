/*
 * Turns a list of points into a ribbon of triangles and submits it. LineRenderer::Draw works out
 * widths, colours and a texture, lets BuildStrip fill the vertex and index arrays, and sends them
 * on as world or local coordinates. BuildStrip uses only x and y, and gives a closed line's first
 * point a second pair of vertices so the seam can have its own texture coordinate and colour.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

namespace sc {

void BuildStrip(const std::vector<Vector3>& pts, bool closed, const std::vector<float>& widths,
                const std::vector<Color>& colors, std::vector<DrawVertex>& verts,
                std::vector<std::uint32_t>& idx, Vector2 uvOffset, Vector2 uvScale) {
    verts.clear();
    idx.clear();
    const size_t n = pts.size();
    if (n < 2) return;
    const size_t count = closed ? n + 1 : n;  // a closed line repeats its first point
    float total = 0;
    std::vector<float> dist(count, 0);
    // The modulo wraps the last step of a closed line to point 0, so the closing segment counts
    // too: a square of side 2 gives distances 0, 2, 4, 6, 8.
    for (size_t i = 1; i < count; ++i) {
        Vector2 a = pts[(i - 1) % n].xy(), b = pts[i % n].xy();
        total += (b - a).magnitude();
        dist[i] = total;
    }
    for (size_t i = 0; i < count; ++i) {
        size_t pi = i % n;
        Vector2 p = pts[pi].xy();
        // Directions of the segments before and after the point.
        Vector2 prev, next;
        bool hasPrev = i > 0 || closed, hasNext = i + 1 < count || closed;
        if (hasPrev) prev = (p - pts[(i + n - 1) % n].xy()).normalized();
        if (hasNext) next = (pts[(i + 1) % n].xy() - p).normalized();
        if (closed && i == count - 1) next = (pts[1 % n].xy() - p).normalized();
        Vector2 dir = hasPrev && hasNext ? (prev + next).normalized() : (hasPrev ? prev : next);
        // Where the line turns straight back the two directions cancel, so the next segment's
        // direction stands in.
        if (dir.sqrMagnitude() == 0) dir = hasNext ? next : prev;
        Vector2 normal{-dir.y, dir.x};
        float miter = 1.0f;
        if (hasPrev && hasNext) {
            Vector2 nPrev{-prev.y, prev.x};
            float d = Vector2::Dot(normal, nPrev);
            // The offset at a joint must grow by 1/d to keep the segments' width: a 90 degree turn
            // has d of about 0.71 and a factor of about 1.41. The factor stops at 4.
            miter = d > 0.25f ? 1.0f / d : 4.0f;
        }
        // Widths are full widths, hence the half. Points past the end of the list take its last
        // width.
        float w = (pi < widths.size() ? widths[pi] : (widths.empty() ? 0.1f : widths.back())) * 0.5f * miter;
        if (closed && i == count - 1) w = (widths.empty() ? 0.1f : widths[0]) * 0.5f * miter;
        // Indexed by i and not pi, so the repeated point of a closed line can have a colour of its
        // own.
        Color c = colors.empty() ? Color::white() : colors[std::min(i, colors.size() - 1)];
        float u = (total > 0 ? dist[i] / total : 0) * uvScale.x + uvOffset.x;
        Vector2 l = p + normal * w, r = p - normal * w;
        verts.push_back({l.x, l.y, u, uvOffset.y, c.r, c.g, c.b, c.a});
        verts.push_back({r.x, r.y, u, uvOffset.y + uvScale.y, c.r, c.g, c.b, c.a});
    }
    // Each point owns two vertices, so the first segment yields triangles (0, 1, 3) and (0, 3, 2).
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        std::uint32_t a = i * 2;
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index >= 0 && index < static_cast<int>(positions.size())) positions[index] = p;
}

Bounds LineRenderer::LocalBounds() const {
    if (positions.empty()) return {};
    // Starting at the first point keeps the origin out of the box unless the line reaches it.
    Bounds b{positions[0], {}};
    for (auto& p : positions) b.Encapsulate(p);
    float w = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    b.extents = b.extents + Vector3{w, w, 0};
    return b;
}

void LineRenderer::Draw(RenderContext& ctx) {
    const size_t n = positions.size();
    if (n < 2) return;
    std::vector<float> widths(n);
    // A loop has one colour more than it has points, so endColor falls on the return to the start.
    // With 4 points, colours use t = 0, 0.25, 0.5, 0.75, 1, while widths use 0, 1/3, 2/3, 1.
    std::vector<Color> colors(loop ? n + 1 : n);
    for (size_t i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
        widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        float t = colors.size() > 1 ? static_cast<float>(i) / (colors.size() - 1) : 0;
        colors[i] = Color::Lerp(startColor, endColor, t);
    }
    std::vector<DrawVertex> v;
    std::vector<std::uint32_t> idx;
    TextureHandle tex;
    if (!sprite.IsEmpty()) tex = sprite.TextureFor(sprite.size.x, sprite.size.y);
    if (useWorldSpace) {
        BuildStrip(positions, loop, widths, colors, v, idx, textureOffset, textureScale);
        ctx.SubmitWorld(tex, v.data(), v.size(), idx.data(), idx.size(), color);
    } else {
        BuildStrip(positions, loop, widths, colors, v, idx, textureOffset, textureScale);
        ctx.SubmitLocal(*transform(), tex, v.data(), v.size(), idx.data(), idx.size(), color);
    }
}

}  // namespace sc
