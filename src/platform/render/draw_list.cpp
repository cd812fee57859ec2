/*
 * Gathers a frame's triangles in submission order, then sorts and merges them for a backend.
 * Submit copies each draw's vertices, already transformed and mapped into the page, and records a
 * command pointing at its range of indices. Finish orders the commands by key and rewrites their
 * indices into a second array that the batches refer to, leaving the vertices where they are.
 * Transform and tag are read at Submit, so they must be set before it, and batches reflect only
 * what was submitted before the last Finish.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <numeric>

namespace sc {

ClipRect ClipRect::Intersect(const ClipRect& o) const {
    if (!enabled) return o;
    if (!o.enabled) return *this;
    // Clips that do not meet collapse to zero size but stay enabled: x ranges 0..10 and 20..30
    // give x0 = 20, x1 = 10, raised to 20, which IsEmpty reports.
    ClipRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1), true};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

bool SortKey::operator<(const SortKey& o) const {
    int n = std::min(count, o.count);
    for (int i = 0; i < n; ++i) {
        const Level& a = levels[i];
        const Level& b = o.levels[i];
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.seq != b.seq) return a.seq < b.seq;
    }
    // When all shared levels are equal, the shorter key sorts first, so a key draws before those
    // that extend it.
    return count < o.count;
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _sortedIndices.clear();
    _commands.clear();
    _order.clear();
    _batches.clear();
    _transform = {};
    _nextTag = 0;
}

void DrawList::Submit(const DrawCommand& cmd) {
    if (cmd.vertices == nullptr || cmd.vertexCount == 0) return;
    if (cmd.clip.IsEmpty()) return;
    const std::uint32_t base = static_cast<std::uint32_t>(_vertices.size());
    const std::uint32_t first = static_cast<std::uint32_t>(_indices.size());
    const float du = cmd.texture.u1 - cmd.texture.u0, dv = cmd.texture.v1 - cmd.texture.v0;
    const bool identity = _transform.IsIdentity();
    for (std::size_t i = 0; i < cmd.vertexCount; ++i) {
        DrawVertex v = cmd.vertices[i];
        if (!identity) _transform.Apply(v.x, v.y);
        v.u = cmd.texture.u0 + v.u * du;
        v.v = cmd.texture.v0 + v.v * dv;
        _vertices.push_back(v);
    }
    if (cmd.indices) {
        std::size_t n = cmd.indexCount - cmd.indexCount % 3;
        for (std::size_t i = 0; i < n; ++i) {
            // An index past the vertices would read another draw's corners: drop the triangle.
            if (cmd.indices[i] >= cmd.vertexCount) {
                // A bad index at i = 7 gives i / 3 = 2, so the first 6 indices stay; the loop ends
                // here, leaving out later triangles too.
                _indices.resize(first + (i / 3) * 3);
                n = (i / 3) * 3;
                break;
            }
            _indices.push_back(base + cmd.indices[i]);
        }
    } else {
        std::size_t n = cmd.vertexCount - cmd.vertexCount % 3;
        for (std::size_t i = 0; i < n; ++i) _indices.push_back(base + static_cast<std::uint32_t>(i));
    }
    const std::uint32_t count = static_cast<std::uint32_t>(_indices.size()) - first;
    if (count == 0) {
        // Takes back the vertices appended above, so a draw without a whole triangle leaves
        // nothing behind.
        _vertices.resize(base);
        return;
    }
    _commands.push_back({cmd.key, cmd.texture.page, cmd.clip, first, count,
                         static_cast<std::uint32_t>(_commands.size()), _nextTag});
}

void DrawList::SubmitQuad(const TextureHandle& tex, const DrawVertex corners[4], const SortKey& key,
                          const ClipRect& clip) {
    static const std::uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawVertex v[4];
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        v[i] = corners[i];
        v[i].u = uv[i][0];
        v[i].v = uv[i][1];
    }
    DrawCommand cmd;
    cmd.texture = tex;
    // Pointing at a local array works because Submit copies the vertices before returning.
    cmd.vertices = v;
    cmd.vertexCount = 4;
    cmd.indices = kQuad;
    cmd.indexCount = 6;
    cmd.key = key;
    cmd.clip = clip;
    Submit(cmd);
}

void DrawList::Finish() {
    _order.resize(_commands.size());
    std::iota(_order.begin(), _order.end(), 0u);
    std::stable_sort(_order.begin(), _order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return _commands[a].key < _commands[b].key; });
    _sortedIndices.clear();
    _sortedIndices.reserve(_indices.size());
    _batches.clear();
    for (std::uint32_t ci : _order) {
        const Command& c = _commands[ci];
        // Only the last batch can grow: pages A, B, A make three batches, since joining both A
        // draws would change what is painted over what.
        if (_batches.empty() || _batches.back().page != c.page || !(_batches.back().clip == c.clip)) {
            _batches.push_back({c.page, c.clip, static_cast<std::uint32_t>(_sortedIndices.size()), 0, false});
        }
        _sortedIndices.insert(_sortedIndices.end(), _indices.begin() + c.firstIndex,
                              _indices.begin() + c.firstIndex + c.indexCount);
        _batches.back().indexCount += c.indexCount;
    }
}

// Follows the order from the last Finish; empty before it.
std::vector<std::uint32_t> DrawList::DrawOrder() const {
    std::vector<std::uint32_t> out;
    for (auto i : _order) out.push_back(_commands[i].submission);
    return out;
}

std::vector<std::uint64_t> DrawList::DrawnTags() const {
    std::vector<std::uint64_t> out;
    for (auto i : _order) out.push_back(_commands[i].tag);
    return out;
}

}  // namespace sc
