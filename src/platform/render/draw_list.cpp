/*
 * Gathers triangles as commands, then orders and merges them for a backend. Submit cuts up
 * triangles whose texture coordinates leave 0..1, copies the corners in target pixels and page
 * coordinates, and records a command that points at its run of indices. Finish sorts the commands,
 * not the vertices, and lays their indices out again in drawing order, so batches and sorted
 * indices lag behind any Submit made after it. Clear starts the next frame and also resets the
 * transform, which therefore has to be set after it.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sc {

// A disabled clip covers the whole target, so the other one is the overlap.
ClipRect ClipRect::Intersect(const ClipRect& o) const {
    if (!enabled) return o;
    if (!o.enabled) return *this;
    ClipRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1), true};
    // Clips that do not meet would come out inverted: x 0..10 with 20..30 gives x0 = 20, x1 = 10.
    // Pulling x1 up to 20 leaves zero width, which IsEmpty recognises and Submit drops.
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

// Compares level by level; the first difference decides.
bool SortKey::operator<(const SortKey& o) const {
    int n = std::min(count, o.count);
    for (int i = 0; i < n; ++i) {
        const Level& a = levels[i];
        const Level& b = o.levels[i];
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.seq != b.seq) return a.seq < b.seq;
    }
    // All shared levels are equal, so the shorter key goes first: a key that is a prefix of
    // another draws beneath it.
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

namespace {

// A picture's coordinates past 0..1 mean it repeats (a tiled, drifting line). Neither a picture
// in an atlas nor the window's renderer can wrap them (the window refuses the whole call), so the
// triangles are cut where the picture repeats and every piece is drawn from the one picture.
constexpr float kUvSlack = 1e-4f;
// Counted over the triangle's bounding box in texture space, including repeats the triangle itself
// misses: 16 x 16 repeats are still cut, 17 x 16 are not.
constexpr int kMaxTilesPerTriangle = 256;

bool LeavesThePicture(const DrawVertex& v) {
    return v.u < -kUvSlack || v.u > 1 + kUvSlack || v.v < -kUvSlack || v.v > 1 + kUvSlack;
}

// Position, texture place and colour all move by the same t, so a corner made by a cut has the
// values the uncut triangle had at that point.
DrawVertex Between(const DrawVertex& a, const DrawVertex& b, float t) {
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    return {mix(a.x, b.x), mix(a.y, b.y), mix(a.u, b.u), mix(a.v, b.v),
            mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// The part of a convex polygon on one side of the line u = k (or v = k).
void Cut(const std::vector<DrawVertex>& in, bool alongU, float k, bool keepAbove,
         std::vector<DrawVertex>& out) {
    // `out` is emptied before `in` is read, so the two must be different vectors.
    out.clear();
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& a = in[i];
        const DrawVertex& b = in[(i + 1) % n];
        const float da = (alongU ? a.u : a.v) - k, db = (alongU ? b.u : b.v) - k;
        // A corner exactly on the line counts as inside for either side, so neighbouring pieces
        // share their edge and leave no gap.
        const bool ina = keepAbove ? da >= 0 : da <= 0, inb = keepAbove ? db >= 0 : db <= 0;
        if (ina) out.push_back(a);
        // The edge crosses the line. One distance is then strictly negative or positive and the
        // other is not, so da - db cannot be zero. With da = 1 and db = -3, t is 0.25.
        if (ina != inb) out.push_back(Between(a, b, da / (da - db)));
    }
}

void TileTriangle(const DrawVertex tri[3], std::vector<DrawVertex>& verts, std::vector<std::uint32_t>& idx) {
    float u0 = tri[0].u, u1 = tri[0].u, v0 = tri[0].v, v1 = tri[0].v;
    for (int i = 1; i < 3; ++i) {
        u0 = std::min(u0, tri[i].u), u1 = std::max(u1, tri[i].u);
        v0 = std::min(v0, tri[i].v), v1 = std::max(v1, tri[i].v);
    }
    if (!std::isfinite(u0 + u1 + v0 + v1)) return;
    // First and last repeat touched. The slack keeps rounding at an edge from adding a sliver: u
    // from 0 to 1.00005 stays in repeat 0, while u from 0 to 2.5 gives repeats 0 to 2.
    const float iu0 = std::floor(u0 + kUvSlack), iu1 = std::ceil(u1 - kUvSlack) - 1;
    const float iv0 = std::floor(v0 + kUvSlack), iv1 = std::ceil(v1 - kUvSlack) - 1;
    const double tiles = (std::max(0.0f, iu1 - iu0) + 1.0) * (std::max(0.0f, iv1 - iv0) + 1.0);
    auto emit = [&](const std::vector<DrawVertex>& poly, float su, float sv) {
        const std::uint32_t base = static_cast<std::uint32_t>(verts.size());
        for (DrawVertex v : poly) {
            // Shifts the piece back into the one picture. The clamp removes leftover slack, so
            // finite coordinates pass LeavesThePicture when Submit sees them again.
            v.u = std::clamp(v.u - su, 0.0f, 1.0f);
            v.v = std::clamp(v.v - sv, 0.0f, 1.0f);
            verts.push_back(v);
        }
        // Cutting a convex polygon leaves it convex, so a fan from its first corner fills it: five
        // corners make three triangles.
        for (std::uint32_t i = 1; i + 1 < poly.size(); ++i)
            idx.insert(idx.end(), {base, base + i, base + i + 1});
    };
    std::vector<DrawVertex> poly(tri, tri + 3), a, b, c;
    if (tiles > kMaxTilesPerTriangle) {
        // Repeated too often to cut up: the picture's edge stretches instead.
        emit(poly, 0, 0);
        return;
    }
    for (float iu = iu0; iu <= iu1; ++iu) {
        Cut(poly, true, iu, true, a);
        Cut(a, true, iu + 1, false, b);
        if (b.size() < 3) continue;
        for (float iv = iv0; iv <= iv1; ++iv) {
            // `a` is scratch here, but `b` holds the whole column and has to survive for the next
            // row.
            Cut(b, false, iv, true, a);
            Cut(a, false, iv + 1, false, c);
            if (c.size() >= 3) emit(c, iu, iv);
        }
    }
}

}  // namespace

void DrawList::Submit(const DrawCommand& cmd) {
    if (cmd.vertices == nullptr || cmd.vertexCount == 0) return;
    if (cmd.clip.IsEmpty()) return;
    if (!cmd.texture.IsWhite() && std::any_of(cmd.vertices, cmd.vertices + cmd.vertexCount,
                                              [](const DrawVertex& v) { return LeavesThePicture(v); })) {
        std::vector<DrawVertex> verts;
        std::vector<std::uint32_t> idx;
        const std::size_t n =
            cmd.indices ? cmd.indexCount - cmd.indexCount % 3 : cmd.vertexCount - cmd.vertexCount % 3;
        for (std::size_t i = 0; i < n; i += 3) {
            DrawVertex tri[3];
            bool ok = true;
            for (int k = 0; k < 3; ++k) {
                const std::size_t at = cmd.indices ? cmd.indices[i + k] : i + k;
                if (at >= cmd.vertexCount)
                    ok = false;
                else
                    tri[k] = cmd.vertices[at];
            }
            if (!ok) break;  // as below: an index past the vertices ends the draw
            TileTriangle(tri, verts, idx);
        }
        if (idx.empty()) return;
        // Page rectangle, key and clip carry over, so the pieces remain one command. The cutting
        // worked on untransformed positions and handle coordinates; the inner call applies the
        // transform and the page mapping, once.
        DrawCommand tiled = cmd;
        tiled.vertices = verts.data();
        tiled.vertexCount = verts.size();
        tiled.indices = idx.data();
        tiled.indexCount = idx.size();
        Submit(tiled);
        return;
    }
    // Noted before anything is appended: `base` turns the command's own indices into list indices,
    // and both values mark where to roll back to.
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
                // Also removes the corners of this triangle already appended. A bad index at i = 7
                // leaves the first six indices, and later triangles of the draw are dropped too.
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
        // No whole triangle remained, so the copied corners go as well and no command is recorded.
        _vertices.resize(base);
        return;
    }
    // The submission number is the command's place in _commands. The tag stays in force for later
    // commands until it is set again or the list is cleared.
    _commands.push_back({cmd.key, cmd.texture.page, cmd.clip, first, count,
                         static_cast<std::uint32_t>(_commands.size()), _nextTag});
}

// Any u and v in `corners` are overwritten. The local arrays only need to last through Submit,
// which copies them.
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
    // Sorting positions instead of commands leaves _commands in submission order, and lets Finish
    // be run again from the same data.
    std::iota(_order.begin(), _order.end(), 0u);
    std::stable_sort(_order.begin(), _order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return _commands[a].key < _commands[b].key; });
    _sortedIndices.clear();
    _sortedIndices.reserve(_indices.size());
    _batches.clear();
    for (std::uint32_t ci : _order) {
        const Command& c = _commands[ci];
        // Only direct neighbours merge. Pages A, B, A give three batches, because joining both A
        // draws would move one across B and change what is painted over what.
        if (_batches.empty() || _batches.back().page != c.page || !(_batches.back().clip == c.clip)) {
            _batches.push_back({c.page, c.clip, static_cast<std::uint32_t>(_sortedIndices.size()), 0, false});
        }
        _sortedIndices.insert(_sortedIndices.end(), _indices.begin() + c.firstIndex,
                              _indices.begin() + c.firstIndex + c.indexCount);
        _batches.back().indexCount += c.indexCount;
    }
}

// Empty until Finish has filled _order.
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
